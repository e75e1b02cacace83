// The scripted player's hands: key taps, held keys and mouse gestures as the user makes them.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "platform/platform.hpp"

// Turns what the scripted player wants into the events a user's keyboard and mouse would
// make on the canvas, tick by tick. A gesture spans several ticks because the game learns
// which cell lies under the pointer only when it draws: the pointer moves in one tick, the
// button goes down or up in later ones, each after a frame. Whoever runs the game sends
// each tick's events (`step`) before the world's tick and draws a frame after it while a
// gesture is under way (`busy`).
class tbothands {
public:
    using tsend = std::function<void(const tevent&)>;

    explicit tbothands(tsend send) : send(std::move(send)) {}

    tgadget source = 0;                // the canvas the events come from
    int32_t parkx = 4, parky = 4;      // where the pointer rests between gestures (canvas pixels)

    // A key pressed and let go within this tick.
    void tap(int32_t key);
    // A key held down from this tick on (or let go); nothing when it already is.
    void hold(int32_t key, bool down);
    void releaseall();
    // A left click at canvas pixel (x, y), then the pointer goes back to rest.
    void click(int32_t x, int32_t y);
    // The left button pressed at (x0, y0), dragged to (x1, y1) and let go there.
    void drag(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
    // A gesture is under way: the next ticks belong to it, and each needs its frame.
    bool busy() const { return !script.empty(); }
    bool holding(int32_t key) const { return key >= 0 && key < 256 && held[static_cast<size_t>(key)]; }

    // Sends this tick's events: the taps and holds asked for since the last step, then the
    // gesture's next part.
    void step();

private:
    tevent event(int32_t kind, int32_t data, int32_t x = 0, int32_t y = 0) const;

    tsend send;
    std::vector<tevent> now;                   // this tick's keys
    std::deque<std::vector<tevent>> script;    // the gesture's events, a tick each
    std::array<bool, 256> held{};
};
