// Frame boxes drawn from one corner picture and one edge picture.
#pragma once

#include <string>

#include "platform/platform.hpp"

// The corner is the top-left one and the side is the top edge; the other corners and edges
// are the same pictures mirrored and turned.
class timgbox {
public:
    virtual ~timgbox() = default;

    timage corner;  // "<name> c.<ext>"
    timage side;    // "<name> s.<ext>"

    void load(const std::string& path);
    void drawbg(float x, float y, float w, float h) const;  // the inside, in the current colour
    void draw(float x, float y, float w, float h) const;    // the border
};

// A dark see-through panel in the global frame box (message boxes, quick messages, the pause
// box): the inside black at the given opacity, then the border in white. Leaves the colour
// white and the opacity 1; without a frame box only those are set.
void drawpanel(float x, float y, float w, float h, float opacity);
