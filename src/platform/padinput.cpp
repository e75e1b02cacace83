// Game controllers as keys: buttons, sticks and triggers become key events of their own codes.
#include "platform/padinput.hpp"

#include <vector>

void tpadinput::added(int32_t pad) { held[pad]; }

void tpadinput::removed(int32_t pad) {
    const auto it = held.find(pad);
    if (it == held.end()) return;
    const std::vector<int32_t> codes(it->second.begin(), it->second.end());
    for (const int32_t code : codes) press(pad, code, false);
    held.erase(pad);
}

void tpadinput::button(int32_t pad, int32_t number, bool down) {
    if (number < 0 || number >= pad_buttons) return;
    press(pad, pad_a + number, down);
}

void tpadinput::axis(int32_t pad, int32_t which, int32_t value) {
    auto follow = [&](int32_t code, int32_t push) {
        const bool down = held[pad].count(code) ? push >= releaselevel : push > presslevel;
        press(pad, code, down);
    };
    switch (which) {
        case axis_leftx:
            follow(pad_stickleft, -value);
            follow(pad_stickright, value);
            break;
        case axis_lefty:  // down the stick is positive, as down the screen
            follow(pad_stickup, -value);
            follow(pad_stickdown, value);
            break;
        case axis_lefttrigger: follow(pad_lefttrigger, value); break;
        case axis_righttrigger: follow(pad_righttrigger, value); break;
        default: break;  // the right stick is free for the mouse and the camera
    }
}

bool tpadinput::heldelsewhere(int32_t pad, int32_t code) const {
    for (const auto& [other, codes] : held)
        if (other != pad && codes.count(code)) return true;
    return false;
}

// A key goes down when its first holder presses it and up when its last lets go.
void tpadinput::press(int32_t pad, int32_t code, bool down) {
    std::set<int32_t>& mine = held[pad];
    if (down == (mine.count(code) > 0)) return;
    const bool others = heldelsewhere(pad, code);
    if (down) {
        mine.insert(code);
    } else {
        mine.erase(code);
    }
    if (others) return;
    const int32_t from = source ? source() : 0;
    events.push(down ? ev_keydown : ev_keyup, from, code);
}
