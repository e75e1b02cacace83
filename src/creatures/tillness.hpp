// Illnesses: a passing condition whose strength rises and falls, with a screen overlay,
// shivering and forced actions.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "environment/tsnd.hpp"
#include "platform/platform.hpp"
#include "platform/stream.hpp"

// Definitions come from the castaway's block; the player holds active copies made by
// `newcopy`. Everything an active illness does acts on the global `player`.
class tillness {
public:
    // Blend modes of the overlay; `xorblend` inverts what lies below.
    static constexpr int32_t xorblend = 1;

    tillness();
    virtual ~tillness();

    std::string name;
    int32_t id = 0;                  // how the rest of the game names this illness
    int32_t destroyed = 0;           // the course has run out
    timage img;                      // overlay picture as loaded
    timage img2;                     // the copy that is drawn (an XOR overlay rewrites it)
    float scx = 1, scy = 1;          // overlay scale: canvas size / picture size
    tsmp smp;                        // sound of the forced action
    std::array<std::string, 2> msg;  // shown when caught: text, buttons
    int32_t blend = 0;               // 3 alpha, 4 light, 5 shade, 1 XOR; 0 when not given
    int32_t shiver = 0;
    int32_t probability = 0;         // percent chance of being caught
    float pos = 0;                   // progress, 0 to 2 * maxpos
    float maxpos = 0;                // peak strength, also the overlay's alpha at the peak
    float speed = 0;                 // progress per tick; a definition keeps its duration here
    float pingpong = 0;              // current strength, 0 to maxpos and back
    float rotspeedx = 0, rotspeedy = 0;  // overlay scrolling per frame-timer tick
    std::string actiontext;
    float actionfreq = 0;            // progress between two forced actions; <= 0: none
    float actionfreqc = 0;           // progress since the last one
    int32_t actionduration = 0;      // ticks of a forced action
    float health = 0, thirst = 0, hunger = 0, warmth = 0, sleepy = 0;  // added at each action

    void initin(const std::string& key, const std::string& value);
    // An active illness from a definition. One without a duration ends at its first update.
    static std::shared_ptr<tillness> newcopy(const tillness& def);
    void reset();   // caught again: a falling illness climbs back to the same strength
    void updt();    // one tick of an active illness
    void draw();    // the overlay over the whole canvas (matrix reset by the caller)
    void resize();  // overlay scale from the canvas size
    void load(const tstreamref& s);
    void save(const tstreamref& s) const;

private:
    void forcedaction();
    void scaleoverlay();   // an XOR overlay's colours follow the strength
    float overlaystrength = -1;  // the strength img2's colours were last scaled to
};
