// The wind: one number that swings from one random target to the next.
#pragma once

// Smoke drifts with `wind` (and trees and rain may lean with it). Each swing speeds up away
// from its start for the first half of the way, then settles towards its target; once close
// enough, the next swing starts from there. The world advances it once a tick and never
// saves it.
class twind {
public:
    twind() = default;
    virtual ~twind() = default;

    float wind = 0;        // the current value others read
    float maximum = 10;    // targets lie within -maximum..maximum
    float maximum2 = 20;   // 2 x maximum
    float speed = 0.05f;   // share of the way covered per tick
    float reach = 0.2f;    // closeness that ends a swing; also the kick that starts one
    float ends = 0;        // target of the current swing
    float strt = 0;        // start of the current swing
    float delta = 0;       // ends - strt
    float delta2 = 0;      // |delta| / 2

    void reset(float speed, float reach, float maximum);
    void updt();

private:
    float target() const;           // a new random target
    void swing(float from);         // a swing from `from` to a new target
};
