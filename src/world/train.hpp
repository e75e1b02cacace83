// Rain and thunder: dry and rainy phases, slanting drops, the flash and the lightning strike.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "environment/tsnd.hpp"
#include "platform/platform.hpp"
#include "support/gameclock.hpp"
#include "platform/stream.hpp"

// One raindrop, in canvas pixels. A drop that leaves the canvas comes back at the opposite
// edge (or at the top) with the wind of that moment as its slant.
class traindrop {
public:
    float x = 0, y = 0;      // canvas pixels
    float spx = 0, spy = 0;  // pixels per tick
    float rot = 0;           // drawing angle, degrees

    // One tick of falling on a canvas of w by h pixels, with the wind blowing `wind`.
    void updt(float wind, int32_t w, int32_t h);
};

// The world's weather apart from the wind: it owns the drops, the rain loop and the thunder.
//
// The world advances it once a tick, right after the wind and after the daylight has set
// the tick's brightness: a thunder's flash adds to that brightness, so the world and its
// objects are drawn lit up, and the rain's own drawing covers the canvas in white for what
// goes beyond full daylight. Only thunder acts on the world: the strongest one (the fourth
// thunder sound) is lightning, which sets a random tile on fire and hurts a castaway
// standing there.
class train {
public:
    static constexpr int32_t lightningforce = 4;  // the thunder that strikes
    static constexpr int32_t dryticks = 4 * gameclock::ticksperday;  // a dry phase lasts below four game days
    static constexpr int32_t rainyticks = gameclock::ticksperday;  // a rainy one below one game day
    static constexpr int32_t thunderevery = 0x4FE;  // a storm thunders when the frame tick + 1 has none of these bits
    static constexpr int32_t mostdrops = 10000;     // drops at most, whatever "maxrain" asks

    train() = default;
    virtual ~train() = default;

    timage img;                   // the drop, drawn stretched 1.5 x 8
    tsmp rainsnd;                 // the rain loop
    std::vector<tsmp> thundersnd; // weakest first; the fourth is the lightning's
    std::vector<traindrop> d;     // one per drop that may show ("maxrain")
    int32_t count = 0;            // drops shown: one more each rainy tick, one fewer each dry one
    int32_t dir = 1;              // +1 raining, -1 dry
    int32_t time = 0;             // ticks left in this phase
    int32_t thunderforce = 0;     // strength of the flash in progress; one less each tick
    int32_t usethunder = 0;       // this rainy phase has thunder
    // Since the island was made, for whoever watches the weather (the simulation's table).
    int32_t thunders = 0, strikes = 0;

    // ---- Class-wide settings of the "general" section
    struct tkinddefs {
        float thunderhealth = 0;                // health a strike costs (negative)
        std::array<std::string, 2> msgthunder;  // the storm warning: text, button
        std::string msglightning;               // "@1" becomes the damage
        bool operator==(const tkinddefs&) const = default;
    };
    static tkinddefs& cls();  // those of the definitions in force (`worlddefs`)

    void initin(const std::string& key, const std::string& value);  // "general" lines
    void reset();   // a new island: drops at the bottom, no rain shown, a phase about to change
    void updt();    // one world tick
    void draw();    // in canvas pixels, after the world's objects
    // The record: usethunder (byte), time (var), dir (zvar). Loading only reads: the world
    // calls resume once the whole file has read cleanly.
    void load(const tstreamref& s);
    void save(const tstreamref& s);
    // After a load: a running rain's loop fades in again (when sounds are on).
    void resume();

    // Lightning on tile (c, r): a wild fire where one can burn, replacing whatever stood
    // there, and the castaway standing there hurt (half as much where the fire took).
    void strike(int32_t c, int32_t r);

private:
    void changephase();
    bool thunderdue() const;
    void thunder();
    void flash();
    void startloop();
    void hurt(int32_t burning);
};
