// The hover box: lines about whatever lies under the mouse pointer, drawn beside it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Lives for one frame: the world clears it when a frame starts, each element under the
// pointer clears it again and adds its own lines (so the last one drawn wins), and the
// world draws it last, in canvas pixels.
class thover {
public:
    thover() = default;
    virtual ~thover() = default;

    std::vector<int32_t> col;      // colour of each line, packed r + 256 g + 65536 b
    std::vector<std::string> txt;  // the lines

    void reset();
    void add(const std::string& text, int32_t colour);
    bool showing() const { return !txt.empty(); }
    // Below and to the right of the pointer; a line too wide for the space to the right
    // is pushed left until it ends at the canvas's right edge.
    void draw() const;
};
