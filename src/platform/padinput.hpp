// Game controllers as keys: buttons, sticks and triggers become key events of their own codes.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>

#include "platform/events.hpp"

// Turns what controllers report into key events with the pad_* codes, so that the game binds
// them as it binds keys and keyboard and controllers work side by side. Shared by the desktop
// backend (SDL's game controllers) and the headless backend (injected by tests). A stick or
// trigger counts as a held key past a threshold and lets go below a lower one, so a stick
// resting near the threshold does not flicker. A controller that goes away lets go of every
// key it held: nothing stays stuck, and the keyboard carries on alone.
class tpadinput final {
public:
    // Axes in the usual controller order; values run -32768 .. 32767 (triggers 0 .. 32767).
    enum : int32_t { axis_leftx, axis_lefty, axis_rightx, axis_righty, axis_lefttrigger, axis_righttrigger };
    static constexpr int32_t presslevel = 16000;    // past this a stick or trigger presses
    static constexpr int32_t releaselevel = 12000;  // below this it lets go

    explicit tpadinput(tevents& events) : events(events) {}

    std::function<int32_t()> source;  // the gadget key events come from (the canvas)

    void added(int32_t pad);
    void removed(int32_t pad);
    void button(int32_t pad, int32_t number, bool down);  // number 0 .. pad_buttons - 1
    void axis(int32_t pad, int32_t which, int32_t value);
    size_t pads() const { return held.size(); }

private:
    void press(int32_t pad, int32_t code, bool down);
    bool heldelsewhere(int32_t pad, int32_t code) const;

    tevents& events;
    std::map<int32_t, std::set<int32_t>> held;  // per controller, the codes it holds down
};
