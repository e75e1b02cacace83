// Lights: a placed glow that brightens the tiles around it, and the light that follows the
// castaway.
#pragma once

#include <cstdint>

#include "objects/tobj.hpp"
#include "platform/platform.hpp"

// Keeps its share of the tiles' `light` balanced: added when it turns on (or is re-initialised
// while on), removed when it turns off or is destroyed while on.
class tlightobj : public tobj {
public:
    tlightobj();
    ~tlightobj() override;

    int32_t radius = 2;  // tiles
    int32_t light = 64;  // amount at the centre

    // The settings every light shares, read from the definition blocks.
    struct tkinddefs {
        timage glow;  // the flickering glow every light draws; built by the first "new"
        // The glow is made, not read: two readings each make their own, alike.
        bool operator==(const tkinddefs& o) const { return !glow == !o.glow; }
    };
    static tkinddefs& cls();  // those of the definitions in force

    void initin(const std::string& key, const std::string& value) override;
    tobjref newinstance() const override;
    void copyfrom(const tobjref& def, ttileobj& tile, int32_t ox, int32_t oy,
                  int32_t noreinit) override;
    // Stamps the light while on. A light on the tile of a bonfire or a fire takes that fire's
    // strength first (the save file keeps only the radius).
    void reinit() override;
    void destroy() override;
    int32_t toggle(const tobjref& user) override;
    void draw() override;
    void drawtileinfo(int32_t& y) override;  // a light names nothing on its tile
    void load(const tstreamref& s) override;
    void save(const tstreamref& s) override;

protected:
    void stamp(int32_t sign);  // adds (+1) or removes (-1) the light around ox, oy
};

// The castaway's own light: lives on the bucket tile, moves with the castaway and is switched
// by a torch. It is made by the castaway, never from a definition, and never saved.
class tdynlight final : public tlightobj {
public:
    tobjref newinstance() const override;
    // The castaway restores a loaded light itself, so re-initialising adds nothing.
    void reinit() override;
    // Switches on or off where the castaway stands; 0, so a use falls through to others.
    int32_t toggle(const tobjref& user) override;
    void load(const tstreamref& s) override;
    void save(const tstreamref& s) override;
};
