// The event queue that every backend fills and the game's hook empties, and the hot keys.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/eventqueue.hpp"
#include "platform/types.hpp"

// The side-less code of a sided modifier (160/161 -> 16, 162/163 -> 17, 164/165 -> 18); any
// other code unchanged.
int32_t keymap_generic(int32_t vk);

// Shared by both backends: what was queued, who gets it, which keys are hot keys. The
// backend's window system puts input in (twindows::pump); evt_* and sys_wait/sys_poll in
// platform.hpp take it out.
class tevents final {
public:
    teventqueue queue;

    // Gadgets and timers draw their handles from one numbering: events tell them apart by
    // their source alone.
    int32_t newhandle() { return nexthandle++; }

    void push(int32_t kind, int32_t source, int32_t data = 0, int32_t x = 0, int32_t y = 0,
              int32_t mods = 0);
    void sethook(std::function<void(const tevent&)> h) { hook = std::move(h); }
    void deliver(const tevent& e);  // to the game's hook, if it set one

    // The key with exactly these modifiers raises `kind` from `source` instead of its key
    // events; a later call for the same key and modifiers replaces it, kind 0 removes it.
    void sethotkey(int32_t key, int32_t mods, int32_t kind, int32_t source);
    // Raises the event of the hot key vk + mods (data: vk) and answers true; false when the
    // combination is no hot key. A sided modifier key also matches its side-less code.
    bool hotkey(int32_t vk, int32_t mods);

private:
    struct thotkey {
        int32_t key, mods, kind, source;
    };
    std::function<void(const tevent&)> hook;
    std::vector<thotkey> hotkeys;
    int32_t nexthandle = 1;
};
