// The tree house: a shelter built in a tree; while in use it is warm and animals keep away.
#pragma once

#include <cstdint>

#include "objects/tobj.hpp"
#include "support/timganim.hpp"

// `active` is in use. Only the living castaway uses it: in use, the tile gets the class-wide warmth
// and the eight tiles around it become impassable (the own tile stays open); leaving takes
// both back exactly and gets a living castaway on the tile back on their feet.
class ttreehouseobj final : public tobj {
public:
    ttreehouseobj();
    ~ttreehouseobj() override;

    timganim2 tex;          // frame 0 empty, frame 1 in use
    // The settings every tree house shares, read from the definition blocks.
    struct tkinddefs {
        int32_t warmth = 0;  // added to its tile while in use
        bool operator==(const tkinddefs&) const = default;
    };
    static tkinddefs& cls();  // those of the definitions in force

    // Only on a tile with a tree, of an allowed biome and water depth; other objects on the
    // tile do not matter.
    int32_t placeable(int32_t ox, int32_t oy) override;
    int32_t refusal(int32_t, int32_t) const override { return 0; }
    void initin(const std::string& key, const std::string& value) override;
    tobjref newinstance() const override;
    void copyfrom(const tobjref& def, ttileobj& tile, int32_t ox, int32_t oy,
                  int32_t noreinit) override;
    void reinit() override;
    void destroy() override;  // left first, so warmth and neighbours are given back
    int32_t toggle(const tobjref& user) override;
    void draw() override;
    void load(const tstreamref& s) override;
    void save(const tstreamref& s) override;

    void turnon();
    void turnoff();

private:
    void claim(int32_t sign);  // warmth of the tile and passability of the neighbours
};
