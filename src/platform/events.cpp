// The shared event queue: hot keys, delivery to the game, and the waiting and polling loops.
#include "platform/events.hpp"

#include <algorithm>

#include "platform/platform.hpp"

int32_t keymap_generic(int32_t vk) {
    switch (vk) {
        case 160: case 161: return 16;
        case 162: case 163: return 17;
        case 164: case 165: return 18;
        default: return vk;
    }
}

void tevents::push(int32_t kind, int32_t source, int32_t data, int32_t x, int32_t y, int32_t mods) {
    tevent e;
    e.kind = kind;
    e.source = source;
    e.data = data;
    e.x = x;
    e.y = y;
    e.mods = mods;
    queue.push(e);
}

void tevents::deliver(const tevent& e) {
    if (hook) hook(e);
}

void tevents::sethotkey(int32_t key, int32_t mods, int32_t kind, int32_t source) {
    std::erase_if(hotkeys, [&](const thotkey& h) { return h.key == key && h.mods == mods; });
    if (kind != 0) hotkeys.push_back({key, mods, kind, source});
}

bool tevents::hotkey(int32_t vk, int32_t mods) {
    for (const thotkey& h : hotkeys) {
        if ((h.key == vk || h.key == keymap_generic(vk)) && h.mods == mods) {
            push(h.kind, h.source, vk, 0, 0, mods);
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------------------
// The operations

void evt_hook(std::function<void(const tevent&)> hook) { plat().events.sethook(std::move(hook)); }

void evt_emit(const tevent& e) { plat().events.queue.push(e); }

void evt_hotkey(int32_t key, int32_t mods, int32_t kind, int32_t source) {
    plat().events.sethotkey(key, mods, kind, source);
}

void evt_dropmove() { plat().events.queue.dropmove(); }

void sys_wait() {
    tplatform& p = plat();
    for (;;) {
        p.windows->pump();
        tevent e;
        if (p.events.queue.pop(e)) {
            p.events.deliver(e);
            return;
        }
        if (!p.windows->block()) return;
    }
}

// Only what is pending now: events the hook raises wait for the next call, so a hook that
// answers every event with another cannot keep the caller spinning.
void sys_poll() {
    tplatform& p = plat();
    p.windows->pump();
    size_t n = p.events.queue.size();
    tevent e;
    while (n-- > 0 && p.events.queue.pop(e)) p.events.deliver(e);
}
