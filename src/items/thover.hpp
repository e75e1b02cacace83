// The hover box: lines about whatever lies under the mouse pointer, drawn beside it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/thudlayout.hpp"

// Lives for one frame: the world clears it when a frame starts, each element under the
// pointer clears it again and adds its own lines (so the last one drawn wins), and the
// world draws it last, over the whole interface, in canvas pixels.
class thover {
public:
    thover() = default;
    virtual ~thover() = default;

    std::vector<int32_t> col;      // colour of each line, packed r + 256 g + 65536 b
    std::vector<std::string> txt;  // the lines

    void reset();
    void add(const std::string& text, int32_t colour);
    bool showing() const { return !txt.empty(); }
    // On a translucent dark box below and to the right of the pointer, flipped to its left
    // or above it where the canvas ends; a box wider than the canvas is drawn smaller.
    void draw() const;
};

// Where a box of w by h pixels goes for a pointer at (px, py) on a canvas of cw by ch
// pixels: below and to the right of the pointer, flipped where it would leave the canvas,
// and kept inside it.
tuirect hoverplace(int32_t px, int32_t py, float w, float h, int32_t cw, int32_t ch);
