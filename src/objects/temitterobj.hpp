// Smoke: the emitter on a fire's tile and the particles it sends drifting with the wind.
#pragma once

#include <cstdint>

#include "objects/tobj.hpp"
#include "platform/platform.hpp"

// `active` is emitting. While on and on screen, it sends a particle every `respawntime`
// ticks; off screen it waits, so smoke nobody sees costs nothing.
class temitterobj final : public tobj {
public:
    temitterobj();
    ~temitterobj() override;

    int32_t time = 0;         // ticks until the next particle
    int32_t respawntime = 0;  // ticks between particles
    float xspeed = 0;         // sideways spread (and drift) of a particle per tick
    float yspeed = 0;         // vertical speed of a particle per tick
    float growth = 0;         // per-tick growth of a new particle
    float scaledelta = 0;     // per-tick scale change
    float decay = 0;          // per-tick alpha change; negative, or the smoke never fades
    float rotspeed = 0;       // size of a particle's spin per tick

    // The settings every smoke emitter shares, read from the definition blocks.
    struct tkinddefs {
        timage particleimg;  // the one picture of every particle (the last "file" wins)
        bool operator==(const tkinddefs&) const = default;
    };
    static tkinddefs& cls();  // those of the definitions in force

    void initin(const std::string& key, const std::string& value) override;
    tobjref newinstance() const override;
    void copyfrom(const tobjref& def, ttileobj& tile, int32_t ox, int32_t oy,
                  int32_t noreinit) override;
    int32_t toggle(const tobjref& user) override;
    void updt() override;
    void drawtileinfo(int32_t& y) override;  // smoke names nothing on its tile
    void load(const tstreamref& s) override;
    void save(const tstreamref& s) override;

private:
    bool onscreen() const;
};

// One puff. It lives on the world's bucket tile, so it is updated every tick wherever it
// drifts, until its alpha runs out. Puffs are never saved.
class tparticleobj final : public tobj {
public:
    tparticleobj();
    ~tparticleobj() override;

    timage img;
    float x2 = 0, y2 = 0;     // travelled from the start position
    float xs = 0, ys = 0;     // velocity per tick
    float growth = 0;         // grows to full size at 1
    float growthdelta = 0;
    float alpha = 0;
    float alphadelta = 0;
    float sc = 1;             // scale
    float scdelta = 0;
    float rot = 0;            // degrees
    float rotdelta = 0;

    // A new puff at (x, y) of tile (ox, oy) in the bucket; nothing when the limit is reached.
    static void generate(const timage& image, int32_t ox, int32_t oy, float x, float y, float xs,
                         float ys, float growthdelta, float alpha, float alphadelta,
                         float rotdelta, float scdelta);

    tobjref newinstance() const override;
    // Nothing but the bucket holds a puff, so only the bucket needs cleaning up after it.
    void destroy() override;
    void updt() override;
    void draw() override;
    void load(const tstreamref& s) override;
    void save(const tstreamref& s) override;
};
