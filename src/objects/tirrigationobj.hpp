// Irrigation: sluices that take water from a river and the channels it runs through.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "environment/tsnd.hpp"
#include "objects/tobj.hpp"
#include "support/timganim.hpp"

// A sluice (on a straight river piece) or a channel. `active` carries water: a channel is
// watered exactly when a chain of irrigation objects, tile to tile along rows and columns,
// links it to a sluice. Building or removing any of them recomputes the whole network.
//
// The irrigation definitions come in a fixed order: the first is the sluice (id 117), the
// second the plain channel. Whichever of them is built, what it becomes depends on the tile:
// a sluice on a river, a channel elsewhere.
class tirrigationobj final : public tobj {
public:
    tirrigationobj();
    ~tirrigationobj() override;

    timganim2 tex;      // running water; the cell after the loop is the dry bed
    int32_t rot = 0;    // degrees: a sluice lies across its river
    int32_t flips = 1;  // +1 or -1: mirrored horizontally

    // The settings every irrigation piece shares, read from the definition blocks.
    struct tkinddefs {
        tsmp sound;  // looping trickle of watered channels
        bool operator==(const tkinddefs&) const = default;
    };
    static tkinddefs& cls();  // those of the definitions in force

    // The irrigation definitions in file order (the definitions of this kind in tobj::defs()).
    static std::vector<std::shared_ptr<tirrigationobj>> irrigationdefs();
    // Sets `active` of every irrigation object of the world: sluices carry water, and so does
    // whatever touches a watered tile. Each tile is visited once, so rings settle too.
    static void updateflow();
    static void preupds();
    static void postupds();

    void initin(const std::string& key, const std::string& value) override;
    tobjref newinstance() const override;
    // Its biomes; then an empty tile, or one whose objects are all river pieces of which one
    // runs straight (a tile already holding a sluice or a site refuses a second one).
    int32_t placeable(int32_t ox, int32_t oy) override;
    int32_t refusal(int32_t, int32_t) const override { return 0; }
    void copyfrom(const tobjref& def, ttileobj& tile, int32_t ox, int32_t oy,
                  int32_t noreinit) override;
    void destroy() override;
    // One byte: `active` in bit 0, `rot` / 90 above it. A dry one shows its dry bed.
    void load(const tstreamref& s) override;
    void save(const tstreamref& s) override;
    void upds() override;
    void draw() override;

private:
    void showdry() { tex.frame = static_cast<float>(tex.frames); }
    // Takes the sluice's or the channel's id, name and animation.
    void become(const tirrigationobj& def);
};
