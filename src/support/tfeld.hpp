// A one-line text field, white text on black.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/platform.hpp"

class tfeld {
public:
    tfeld() = default;
    virtual ~tfeld() = default;

    tgadget g = 0;

    void load(const tstreamref& s);        // a vstr shown in the field
    void save(const tstreamref& s) const;  // the shown text as vstr
    std::string get() const;
    void set(const std::string& text);
    int32_t upd(const tevent& e);          // 1 for an action of the field
};

std::shared_ptr<tfeld> newfeld(const std::string& text, int32_t x, int32_t y, int32_t w,
                               int32_t h, tgadget parent, int32_t style);
