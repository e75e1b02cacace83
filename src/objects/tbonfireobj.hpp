// Bonfires: built by the castaway, lit and put out by use; they warm, light, smoke and crackle
// until their burning time runs out.
#pragma once

#include <cstdint>
#include <vector>

#include "environment/tsnd.hpp"
#include "objects/tobj.hpp"
#include "support/timganim.hpp"

// `active` is burning. A burning bonfire adds its warmth around its tile and its rescue value
// to the world's total; an unlit one neither. Placing one (not loading it) puts its smoke
// emitter (definition 103) and its light (definition 109) on the same tile, both off: the
// bare hand uses every object of the tile, so the three switch together.
class tbonfireobj final : public tobj {
public:
    tbonfireobj();
    ~tbonfireobj() override;

    timganimbonfire img;      // flames over the unlit base (the strip's last cell)
    tsmp firesnd;             // the crackling loop
    int32_t warmth = 0;       // warmth at the centre
    int32_t radius = 0;       // warmth radius in tiles, also how far the crackling carries
    int32_t light = 0;        // amount given to its light
    int32_t lightradius = 0;  // radius given to its light
    int32_t smoke = 0;        // places a smoke emitter
    int32_t shadow = 0;       // draws a shadow
    float life = 0;           // days of burning left; -1 never burns out

    static constexpr float forever = -1;   // `life` of a bonfire that never burns out
    // The settings every bonfire shares, read from the definition blocks.
    struct tkinddefs {
        std::vector<tsmp> togglesounds;  // [0] put out, [1] lit
        bool operator==(const tkinddefs&) const = default;
    };
    static tkinddefs& cls();  // those of the definitions in force

    void initin(const std::string& key, const std::string& value) override;
    tobjref newinstance() const override;
    void copyfrom(const tobjref& def, ttileobj& tile, int32_t ox, int32_t oy,
                  int32_t noreinit) override;
    void reinit() override;
    void destroy() override;      // put out first; its light and smoke go with it
    int32_t toggle(const tobjref& user) override;
    void updt() override;         // burns down; burnt out, it clears its tile
    void upds() override;         // the crackling, louder nearer
    void draw() override;
    void load(const tstreamref& s) override;
    void save(const tstreamref& s) override;

private:
    void stamp(int32_t sign);     // adds (+1) or removes (-1) the warmth around the tile
    void switched();              // the toggle sound and the crackling follow `active`
    void placecompanions(ttileobj& tile);
};
