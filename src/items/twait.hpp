// The timed wait: a running action's progress bar, and its end.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "items/tmeth.hpp"

class titem;

// While its mode is on top the wait blocks all input and counts ticks down; at the end it
// takes its mode off the world's stack and lets the item that started it apply the result.
// A wait broken off before its end never runs afterwait(), but its item is always told
// (cancelwait): when anything takes the wait's mode off the stack (a collapse, death, a new
// island), and when a new wait replaces one still running (an illness forcing its own
// action in the middle of the item's). An item destroyed before the end (eaten, spoilt,
// thrown away) gets no result either, only cancelwait.
class twait {
public:
    static constexpr int32_t w = 200;  // full length of the bar

    twait() = default;
    virtual ~twait() = default;

    int32_t time = 0;                  // ticks left
    int32_t maxtime = 0;               // total ticks of the current wait
    float wt = 0;                      // bar growth per tick in pixels
    std::string txt;                   // caption
    std::shared_ptr<titem> fromitem;   // whose afterwait() runs at the end, or none

    void reset(int32_t ticks, const std::string& caption, const std::shared_ptr<titem>& item);
    // reset, then the wait's mode on the world's stack unless it is there already.
    void start(int32_t ticks, const std::string& caption, const std::shared_ptr<titem>& item);
    // The running wait ends here without its result: the item is told. Nothing when no wait
    // with an item is running.
    void breakoff();
    // One tick. A wait of 0 ticks (or less) ends at its first update.
    void updt();
    void draw() const;

    // The wait mode: no key handlers, this wait's updt and draw; leaving the stack before
    // the end breaks the wait off.
    tmethdata mode();
    // The draw function that marks the wait mode, for comparisons (bound to no wait).
    static tmethfn modedraw();
};
