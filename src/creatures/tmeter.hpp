// Need meters: a value in a range with low and high alarm marks, drawn as a gauge picture.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/platform.hpp"

// The castaway's five needs are meters (health, thirst, hunger, warmth, sleep, in that order).
// The player's rules change `pos` through `modifier` every tick; a meter only reads its
// definition lines and draws itself.
class tmeter {
public:
    tmeter();
    virtual ~tmeter();
    tmeter(const tmeter&) = default;
    tmeter& operator=(const tmeter&) = default;

    // A meter of the same kind with the same definition and value.
    virtual std::shared_ptr<tmeter> clone() const;

    timage img;           // gauge picture, handle at its top-left
    std::string name;     // shown in the hover text
    std::string suffix;   // written right after the number
    // What to do, added to the hover text while the value lies below the low mark (thirst
    // and hunger: while the felt need lies above it) or above the high mark.
    std::string tiplo, tiphi;
    float modifier = 0;   // change to apply in the current tick
    float mi = 0, ma = 0; // range
    float pos = 0;        // current value
    float lo = 0, hi = 0; // alarm marks

    // "file", "metername", "minmax", "lohi" and "metertips"; other keys are ignored.
    virtual void initin(const std::string& key, const std::string& value);
    // The gauge at (x, y) in interface coordinates (the caller has set the interface scale).
    // It fills from the bottom, shakes while in alarm and flashes at the minimum; under the
    // pointer it fills the world's hover box with hovertext().
    void draw(float x, float y);
    // "Name: number suffix", and in alarm " - " and the tip: the words say which way is bad.
    std::string hovertext() const;
    // Below the low mark, or above the high mark (a high mark at the maximum alarms only
    // above maximum + 1).
    bool alarm() const;

protected:
    // Height of the bright, filled part of a gauge h pixels high; within 0..h.
    virtual float filled(float h) const;
    // Row of a mark on a gauge drawn at y, h pixels high.
    virtual float markrow(float mark, float y, float h) const;
    // The number the hover text shows.
    virtual float shown() const { return pos; }
};

// A need that is felt as it grows (thirst, hunger): the gauge shows ma - pos, and its marks
// are measured from the top.
class tmeterrev final : public tmeter {
public:
    std::shared_ptr<tmeter> clone() const override;

protected:
    float filled(float h) const override;
    float markrow(float mark, float y, float h) const override;
    float shown() const override { return ma - pos; }
};
