// The scripted player's hands: key taps, held keys and mouse gestures as the user makes them.
#include "app/tbothands.hpp"

tevent tbothands::event(int32_t kind, int32_t data, int32_t x, int32_t y) const {
    return tevent{kind, source, data, 0, x, y};
}

void tbothands::tap(int32_t key) {
    now.push_back(event(ev_keydown, key));
    now.push_back(event(ev_keyup, key));
}

void tbothands::hold(int32_t key, bool down) {
    if (key < 0 || key >= 256 || held[static_cast<size_t>(key)] == down) return;
    held[static_cast<size_t>(key)] = down;
    now.push_back(event(down ? ev_keydown : ev_keyup, key));
}

void tbothands::releaseall() {
    for (int32_t k = 0; k < 256; ++k) hold(k, false);
}

void tbothands::click(int32_t x, int32_t y) {
    script.push_back({event(ev_mousemove, 0, x, y)});
    script.push_back({event(ev_mousedown, 1, x, y)});
    script.push_back({event(ev_mouseup, 1, x, y)});
    script.push_back({event(ev_mousemove, 0, parkx, parky)});
}

// The drag starts in the event that moves the pointer away with the button down, while the
// game still knows the first cell as the one under the pointer; the drop comes a frame later,
// once the second cell is.
void tbothands::drag(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    script.push_back({event(ev_mousemove, 0, x0, y0)});
    script.push_back({event(ev_mousedown, 1, x0, y0)});
    script.push_back({event(ev_mousemove, 0, x1, y1)});
    script.push_back({event(ev_mouseup, 1, x1, y1)});
    script.push_back({event(ev_mousemove, 0, parkx, parky)});
}

void tbothands::step() {
    for (const tevent& e : now) send(e);
    now.clear();
    if (script.empty()) return;
    const std::vector<tevent> part = script.front();
    script.pop_front();
    for (const tevent& e : part) send(e);
}
