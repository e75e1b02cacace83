// Ground animals: resting and walking, calls near the castaway, hits, loot and harm.
#pragma once

#include <cstdint>
#include <string>

#include "creatures/tnpcobj.hpp"
#include "environment/tsnd.hpp"

// A ground animal alternates between resting (`time` > 0, when it heals) and going
// somewhere (`picktarget`, then `aiupdt` tick by tick until it reports). It calls now and
// then when the castaway is near, flashes red when hit, dies when its health is gone (a grown
// one leaves its loot), and a grown one with `strength` hurts a castaway on its tile. The
// walking kinds (tnpcastar) give it somewhere to go; on its own it stays where it is.
class tnpcalive : public tnpcobj {
public:
    tnpcalive();
    ~tnpcalive() override;

    tsmp deathsnd, sound;      // death cry, call
    int32_t soundtime = 0;     // slow updates to the next call
    int32_t shadow = 0;        // casts a shadow
    int32_t time = 0;          // resting ticks left
    int32_t pause = 0;         // most resting ticks
    int32_t lootid = 0;        // item id a grown one leaves when killed; 0 none
    int32_t finditem = 0;      // item id the hand takes from a grown one; 0 none
    float hittingtime = 1.0f;  // 1 normal; a hit sets 0 and it flashes back to 1
    float strength = 0;        // health taken per tick from a castaway on its tile
    std::string msgattack;     // told when it begins to hurt the castaway ("msgattack")
    float health = 0;
    int32_t maxhealth = 0;

    void initin(const std::string& key, const std::string& value) override;
    tobjref newinstance() const override;
    // Refuses an impassable tile and one of no common biome, and tiles too deep or too
    // shallow; other objects on the tile do not matter.
    int32_t placeable(int32_t ox, int32_t oy) override;
    void copyfrom(const tobjref& def, ttileobj& tile, int32_t ox, int32_t oy,
                  int32_t noreinit) override;
    // Record after the animal's: time (var), health (f24).
    void load(const tstreamref& s) override;
    void save(const tstreamref& s) override;
    void updt() override;
    void upds() override;
    void draw() override;
    void hit() override;
    bool checkdef(const tstreamref& s) override;

protected:
    void harm() override;
    // One reading of a sound line: a file that gives no sound leaves the animal out.
    void readsnd(const std::string& key, const std::string& value, tsmp& smp);
};
