// Rocks: permanent obstacles that animals walk around, drawn with their shadow.
#pragma once

#include <cstdint>

#include "objects/tobj.hpp"
#include "platform/platform.hpp"

class trockobj final : public tobj {
public:
    trockobj();
    ~trockobj() override;

    timage tex;        // shared with the definition
    int32_t flips = 1; // +1 or -1: mirrored at random so that rocks differ
    float rot = 0;     // degrees

    void initin(const std::string& key, const std::string& value) override;
    tobjref newinstance() const override;
    void copyfrom(const tobjref& def, ttileobj& tile, int32_t ox, int32_t oy,
                  int32_t noreinit) override;
    void reinit() override;   // the tile becomes impassable
    void destroy() override;  // rocks cannot be removed: nothing happens
    void draw() override;
};
