// The frame contract's schedule: what one tick of the frame timer does, in the game and in the
// simulation alike.
#pragma once

#include <cstdint>
#include <functional>

// One tick runs, in order: while the world runs, the input of the tick, the world's update
// and the timer's rate from then on; then a frame where one is due (20 a second of the frame
// timer, 10 while the world races through the castaway's sleep), and the slow update ten
// times a second (the world's only while it runs). The hooks add what one program does
// beside the world; an empty hook does nothing.
class tschedule {
public:
    std::function<void()> play;                          // the input of the tick, before the update
    std::function<void(int32_t hz, int64_t tick)> retime;  // after it: the timer goes on at hz
    std::function<void(bool due)> frame;                 // every tick; due: a frame is due
    std::function<void()> slow;                          // beside the world's slow update

    // One tick, the frame timer standing at `tick` and running at `hz`.
    void tick(int64_t tick, int32_t hz) const;

    // The rate the frame timer runs at while the world runs: the tickrate, or the waking rate
    // while a box waits for an answer, so that it is read at the waking pace even over a
    // sleeper.
    static int32_t rate();
    static bool framedue(int32_t hz, int64_t tick);
    static bool slowdue(int32_t hz, int64_t tick);
};
