// A slider or scroll bar with its value range and current value.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/platform.hpp"

class tslide {
public:
    tslide() = default;
    virtual ~tslide() = default;

    tgadget g = 0;
    int32_t lmin = 0, lmax = 0;  // value range
    int32_t size = 1;            // visible part for the scroll-bar styles
    int32_t pos = 0;             // current value
    int32_t style = 0;           // 0 to 2 scroll bars; others plain sliders

    void load(const tstreamref& s);
    void save(const tstreamref& s) const;
    void reset(int32_t max, int32_t min, int32_t nsize);  // new range; pos clamped into it
    void set(int32_t v);                                   // pos = v clamped
    int32_t upd(const tevent& e);                          // 1 when the user moved it
};

std::shared_ptr<tslide> newslide(int32_t min, int32_t max, int32_t size, int32_t x, int32_t y,
                                 int32_t w, int32_t h, tgadget parent, int32_t style);
