// Where the heads-up display's groups sit on a canvas of any size at any interface size.
#pragma once

#include <cstdint>

// The one rule for a piece of the interface that must fit the canvas (the heads-up display,
// a message box, a grid over the world): the player's interface size, or less where the room
// in pixels is smaller than what the piece needs in interface units at scale 1; never below
// a tenth, however little room there is.
float fitscale(float uiscale, float roomw, float roomh, float needw, float needh);

// A rectangle in interface units.
struct tuirect {
    float x = 0, y = 0, w = 0, h = 0;
    float right() const { return x + w; }
    float bottom() const { return y + h; }
};

// What each group needs, in interface units at scale 1.
struct thudsizes {
    float dayw = 0;      // the day counter's text
    float skyw = 0;      // the sky clock's visible half disc
    float skyh = 0;
    float textheight = 0;
    float inventoryw = 0;
    float inventoryh = 0;
    float iconw = 0;     // one illness icon, frame included
    float metersw = 0;   // the meters side by side
    float metersh = 0;
    float rescuew = 0;   // the rescue line at its widest
};

// One scale for every group (the player's interface size, or less where the canvas is too
// small for it) and each group's rectangle in interface units at that scale: the day counter
// and the sky clock at the top left, the inventory centred at the top with the chosen item's
// name below it and the illness icons beside it, the meters and the rescue line at the top
// right.
struct thudlayout {
    float scale = 1;
    tuirect day, sky, inventory, name, icons, meters, rescue;
};

// The layout for a canvas of w by h pixels at interface size uiscale.
thudlayout layouthud(int32_t w, int32_t h, float uiscale, const thudsizes& s);
