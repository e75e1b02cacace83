// Input facts of one event: pointer, buttons, clicks, double clicks, drags and keys.
#include "support/tev.hpp"

#include <cstdlib>

#include "platform/platform.hpp"
#include "support/globals.hpp"

tev::tev() = default;

// The edges are inclusive, so ax = 10 and w = 5 accept x from 10 to 15.
int32_t tev::area(int32_t ax, int32_t ay, int32_t w, int32_t h) const {
    return (ax <= x && x <= ax + w && ay <= y && y <= ay + h) ? 1 : 0;
}

bool pointerin(float px, float py, float w, float h) {
    if (!input) return false;
    const auto mx = static_cast<float>(input->x), my = static_cast<float>(input->y);
    // Example: px = 10 and w = 5 accept mx from 10 up to but not including 15.
    return mx >= px && my >= py && mx < px + w && my < py + h;
}

// No event poll here: this runs inside the event handler, and polling would deliver the
// warp's own move event back into it.
void tev::set(int32_t nx, int32_t ny, int32_t flush) {
    // x and y are stored first, so the next move measures its mx and my from the warped position.
    x = nx;
    y = ny;
    ptr_move(nx, ny);
    if (flush) evt_dropmove();
}

// down, drag, keys, mods, x and y persist between events; only the per-event facts reset.
void tev::clear() {
    mx = my = mz = 0;
    up = first = last = dbl = 0;
    key = keyup = ascii = 0;
}

void tev::updkeys(const tevent& e) {
    // Codes outside 0..255 still set key and keyup but leave keys alone. Repeats never touch keys.
    const bool known = e.data >= 0 && e.data < static_cast<int32_t>(keys.size());
    switch (e.kind) {
        case ev_keydown:
            key = e.data;
            if (known) keys[e.data] = 1;
            mods = e.mods;
            break;
        case ev_keyup:
            keyup = e.data;
            if (known) keys[e.data] = 0;
            mods = e.mods;
            break;
        case ev_keyrepeat:
            if (repeatkey) {
                key = e.data;
                mods = e.mods;
            }
            break;
        case ev_keychar:
            ascii = e.data;
            break;
        default:
            break;
    }
}

// Example: left (mask 1) at 1000 ms sets _dblt to 1180. A second left press at 1100 ms, after
// release, finds down = 1 equal to _dblb, so dbl becomes 1.
void tev::press(int32_t mask) {
    if (!down) {
        dx = x;
        dy = y;
        first = mask;
    }
    down |= mask;
    const int32_t now = sys_millisecs();
    if (now <= _dblt && _dblb == down) dbl = down;
    _dblt = now + dbls;
    _dblb = down;
}

void tev::release(int32_t mask) {
    down &= ~mask;
    // last is set and drag cleared only once every button is up.
    if (!down) {
        last = mask;
        drag = 0;
    }
    up = mask;
}

void tev::move(int32_t nx, int32_t ny) {
    mx = nx - x;
    my = ny - y;
    x = nx;
    y = ny;
    // A drag starts when either axis strays dragxy pixels from the press position; drag records
    // the mask held then.
    if (down && !drag && (std::abs(x - dx) >= dragxy || std::abs(y - dy) >= dragxy)) drag = down;
    // Holding the pointer at cx, cy makes each event's mx and my a relative motion, while x and y
    // end at cx, cy.
    if (cx) set(cx, cy, 1);
}

void tev::upd(const tevent& e) {
    clear();
    // Button n maps to bit n-1, e.g. button 3 gives mask 4. Data outside 1..31 gives 0, and the
    // press or release is ignored.
    const int32_t mask = (e.data >= 1 && e.data <= 31) ? 1 << (e.data - 1) : 0;
    switch (e.kind) {
        case ev_mousedown:
            if (mask) press(mask);
            break;
        case ev_mouseup:
            if (mask) release(mask);
            break;
        case ev_mousemove:
            move(e.x, e.y);
            break;
        case ev_mousewheel:
            mz = e.data;
            break;
        case ev_mouseenter:
            enter = 1;
            if (hide) ptr_show(false);
            break;
        case ev_mouseleave:
            enter = 0;
            if (hide) ptr_show(true);
            break;
        default:
            updkeys(e);
            break;
    }
}

void tevs::upds(const tevent& e, float sx, float sy) {
    _cux = e.x;
    _cuy = e.y;
    tevent scaled = e;
    // A zero scale leaves that axis as it is. Example: sx = 2 and e.x = 301 give 150, truncated.
    if (sx != 0) scaled.x = static_cast<int32_t>(e.x / sx);
    if (sy != 0) scaled.y = static_cast<int32_t>(e.y / sy);
    upd(scaled);
}
