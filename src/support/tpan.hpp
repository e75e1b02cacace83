// A coloured panel, optionally with a background picture.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/platform.hpp"

class tpan {
public:
    tpan() = default;
    virtual ~tpan() = default;

    tgadget g = 0;
    int32_t col[3] = {0, 0, 0};  // background colour r, g, b
    int32_t x = 0, y = 0;        // creation position
    timage pix;                  // background picture

    void load(const tstreamref& s);        // the three colour bytes
    void save(const tstreamref& s) const;
    void reset();                          // applies col
    void setcolor(int32_t r, int32_t gg, int32_t b);
    void loadpix(const std::string& path, int32_t flags);
    int32_t upd(const tevent& e, int32_t flag = 0);  // 1 for a mouse release on it (flag 0)
};

std::shared_ptr<tpan> newpan(int32_t x, int32_t y, int32_t w, int32_t h, tgadget parent,
                             int32_t style, int32_t r, int32_t g, int32_t b);
