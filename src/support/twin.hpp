// Windows and canvases over platform gadgets, with the desktop work area they must stay in.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/platform.hpp"

// The desktop area left free by the task bar; read once at start-up by readworkarea.
extern tworkarea workarea;
void readworkarea();

// A window gadget and the geometry the game remembers of it (outer rectangle, inner size).
class twin {
public:
    twin() = default;
    virtual ~twin() = default;

    tgadget g = 0;          // window gadget
    tgadget kid = 0;        // gadget focused whenever the window is shown
    std::string name;       // title
    int32_t x = 0, y = 0, w = 0, h = 0;  // outer rectangle
    int32_t cw = 0, ch = 0; // inner size
    int32_t dx = 0, dy = 0; // last move
    int32_t hidden = 0;
    int32_t maximized = 0;  // load found the centred position: reset maximizes again
    int32_t minw = 1, minh = 1;  // smallest outer size; a stored one below it is refused

    // Position (and size when withsize) as var numbers; a centred one means maximized. A
    // field cut short or a size below the minimum is refused and the geometry kept; a size
    // above the work area shrinks to it and a position off it is pulled back into reach
    // (a window left on a screen since removed is no damage). Answers load_cut,
    // load_refused or load_applied.
    int32_t load(const tstreamref& s, int32_t withsize = 1);
    void save(const tstreamref& s, int32_t withsize = 1) const;
    void reset();           // applies the rectangle to the gadget, rereads the inner size
    void show();
    void hide();
    void center();
    // A tool window's place beside its owner, so that it covers none of it: to the right
    // where the work area has room, else to the left, else below; kept in the work area.
    void beside(const twin& owner);
    void minsize(int32_t nw, int32_t nh);  // the smallest size, for the user and for load
    void maxsize();         // no larger than the work area
    void outside();         // pulls a window that left the work area back into reach
    // Window events from g update the geometry; returns the event kind, 0 for other sources.
    int32_t upd(const tevent& e);
};

// A drawing canvas: its size and centre.
class tcan {
public:
    tcan() = default;
    virtual ~tcan() = default;

    tgadget g = 0;
    int32_t w = 0, h = 0;   // drawing size
    int32_t cw = 0, ch = 0; // centre

    void reset();           // drawing target, size and centre from the gadget
    // Grows the window by what this canvas lacks to become w by h.
    void resize(int32_t nw, int32_t nh, twin& win);
    // A window resize re-reads the size; returns the kind for canvas events, else 0.
    int32_t upd(const tevent& e);
};

// The global canvas, or an empty one (size 0, no gadget) while there is none.
const tcan& thecanvas();

// Left and top edges keep their distance to the parent; right and bottom follow the parent's
// edges only for a gadget touching them.
void anchor(tgadget g, int32_t right, int32_t bottom, tgadget parent);

std::shared_ptr<twin> newwin(const std::string& title, int32_t x, int32_t y, int32_t w, int32_t h,
                             int32_t style, tgadget parent);
std::shared_ptr<tcan> newcan(int32_t x, int32_t y, int32_t w, int32_t h, tgadget parent,
                             int32_t style);
tgadget newlabel(const std::string& text, int32_t x, int32_t y, int32_t w, int32_t h,
                 tgadget parent, int32_t style);
