// Input facts of one event: pointer, buttons, clicks, double clicks, drags and keys.
#pragma once

#include <array>
#include <cstdint>

#include "platform/platform.hpp"

// Turns raw platform events into what the game asks per event: which key was hit, which
// button went down or up, whether a press was a double click or became a drag.
class tev {
public:
    tev();
    virtual ~tev() = default;

    int32_t x = 0, y = 0;       // pointer position
    int32_t mx = 0, my = 0;     // pointer movement of this event
    int32_t mz = 0;             // wheel steps of this event
    int32_t down = 0;           // held buttons, bit n-1 for button n
    int32_t up = 0;             // button released by this event
    int32_t first = 0;          // button that started a press sequence
    int32_t last = 0;           // button whose release ended it
    int32_t dbl = 0;            // button mask of a double click
    int32_t dbls = 180;         // double-click time in ms
    int32_t _dblt = 0;          // time until which a second press counts as double
    int32_t _dblb = 0;          // held mask at the previous press
    int32_t drag = 0;           // button mask while dragging
    int32_t dx = 0, dy = 0;     // pointer position when the press sequence started
    int32_t dragxy = 4;         // pixels the pointer must move before a press becomes a drag
    int32_t hide = 0;           // hide the pointer while it is over the canvas
    int32_t enter = 0;          // pointer is over the canvas
    int32_t cx = 0, cy = 0;     // while cx is nonzero the pointer is held at cx, cy
    int32_t key = 0;            // key pressed by this event
    int32_t keyup = 0;          // key released by this event
    int32_t ascii = 0;          // character typed
    int32_t mods = 0;           // modifier keys of the last key event
    std::array<uint8_t, 256> keys{};  // 1 while that key code is held
    int32_t repeatkey = 1;      // key repeats count as presses

    // 1 when the pointer lies inside the rectangle (edges included).
    int32_t area(int32_t ax, int32_t ay, int32_t w, int32_t h) const;
    // Moves the pointer; with flush the move event this causes is dropped.
    void set(int32_t nx, int32_t ny, int32_t flush);
    void upd(const tevent& e);  // once per event

protected:
    void clear();
    void updkeys(const tevent& e);
    void press(int32_t mask);
    void release(int32_t mask);
    void move(int32_t nx, int32_t ny);
};

// The pointer of the global input lies in the rectangle, its right and bottom edges
// excluded (hover areas that touch share no pixel); false while there is no input.
bool pointerin(float x, float y, float w, float h);

// The canvas input object: pointer positions can be read in interface units.
class tevs final : public tev {
public:
    int32_t _cux = 0, _cuy = 0;  // unscaled pointer position

    // As upd, with the pointer position divided by sx and sy.
    void upds(const tevent& e, float sx, float sy);
};
