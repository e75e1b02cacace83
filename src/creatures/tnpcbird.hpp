// Birds: fly straight over everything to a random tile and circle there for a while.
#pragma once

#include <cstdint>
#include <string>

#include "creatures/tnpcobj.hpp"

// A bird heads for its target tile, turning by `rotspeed` a tick; over it, it circles one
// degree a tick for up to `pause` ticks, then picks a new tile anywhere on the island.
class tnpcbird final : public tnpcobj {
public:
    tnpcbird();
    ~tnpcbird() override;

    int32_t tox = 0, toy = 0;  // target tile
    int32_t tx = 0, ty = 0;    // target position: the target tile's centre
    float rot = 0;             // direction to the target
    int32_t time = 0;          // circling ticks left; 0 while flying
    int32_t pause = 0;         // most circling ticks
    int32_t dir = 1;           // +1 or -1: circling direction

    void initin(const std::string& key, const std::string& value) override;
    tobjref newinstance() const override;
    void copyfrom(const tobjref& def, ttileobj& tile, int32_t ox, int32_t oy,
                  int32_t noreinit) override;
    // Record after the animal's: tox, toy, time and (dir + 1) / 2, each var.
    void load(const tstreamref& s) override;
    void save(const tstreamref& s) override;
    void picktarget() override;
    int32_t aiupdt() override;

private:
    void aim();  // tx, ty and rot from the target tile
};
