// Wild fires: started by lightning, they burn half a day with smoke and light, hurt the
// castaway standing in them and then clear their tile.
#pragma once

#include <cstdint>

#include "environment/tsnd.hpp"
#include "objects/tobj.hpp"
#include "support/timganim.hpp"

// Placing one (not loading it) puts a smoke emitter (definition 103) and a light (definition
// 109) on its tile, both on and locked against use: the castaway cannot put a wild fire out.
class tfireobj final : public tobj {
public:
    static constexpr int32_t burntime = 8640;  // ticks: half a game day

    tfireobj();
    ~tfireobj() override;

    timganimsmooth img;     // flickering flames
    tsmp firesnd;           // the crackling loop
    int32_t radius = 0;     // radius given to its light, also how far the crackling carries
    int32_t light = 0;      // amount given to its light
    int32_t life = burntime;  // ticks left

    // Anything on the tile but rivers, lights, smoke, animals and the castaway can burn;
    // an empty tile burns where the biome allows. Water does not matter.
    int32_t placeable(int32_t ox, int32_t oy) override;
    int32_t refusal(int32_t, int32_t) const override { return 0; }
    void initin(const std::string& key, const std::string& value) override;
    tobjref newinstance() const override;
    void copyfrom(const tobjref& def, ttileobj& tile, int32_t ox, int32_t oy,
                  int32_t noreinit) override;
    void reinit() override;   // signs up with the world, which burns it down out of range
    void destroy() override;  // its lights and smoke go with it
    void updt() override;     // burns down, hurts the castaway on its tile
    void burndown();          // a tick of its life: at its end it goes out
    void upds() override;     // the crackling
    void draw() override;
    void load(const tstreamref& s) override;
    void save(const tstreamref& s) override;

    // Volume of the crackling d tiles away: full on the fire's tile, falling to 0 at the
    // radius, never outside 0..1.
    static float cracklevolume(int32_t d, int32_t radius);
};
