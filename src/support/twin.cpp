// Windows and canvases over platform gadgets, with the desktop work area they must stay in.
#include "support/twin.hpp"

#include <algorithm>

#include "platform/platform.hpp"
#include "support/encodings.hpp"
#include "support/globals.hpp"

tworkarea workarea;

void readworkarea() { workarea = sys_workarea(); }

int32_t twin::load(const tstreamref& s, int32_t withsize) {
    // All four var numbers (two without size) must be present before any is read, so a cut-off
    // field returns load_cut and changes nothing.
    if (!wholevints(s, withsize ? 4 : 2)) return load_cut;
    const int32_t nx = readvint(s), ny = readvint(s);
    if (withsize) {
        const int32_t nw = readvint(s), nh = readvint(s);
        // The size is checked before x and y change, so a refused size leaves the whole geometry
        // as it was.
        if (nw < minw || nh < minh) return load_refused;
        w = nw;
        h = nh;
        maxsize();
    }
    // Brought near the work area before any arithmetic, so no sum of a damaged value
    // overflows; outside() then pulls it back into reach.
    x = static_cast<int32_t>(std::clamp<int64_t>(nx, int64_t(workarea.left) - w, workarea.right));
    // The top bound stops 10 above the work area, the same margin outside() allows.
    y = static_cast<int32_t>(std::clamp<int64_t>(ny, workarea.top - 10, workarea.bottom));
    // The window was saved maximized: the platform reports it at the centred position.
    if (x == (workarea.right - w) >> 1 && y == (workarea.bottom - h) >> 1) {
        maximized = 1;
        if (g) gui_maximize(g);
    }
    // With left 0 and w 800, an x clamped to -800 becomes 16 - 800 = -784, which leaves 16 pixels
    // in view.
    outside();
    return load_applied;
}

void twin::save(const tstreamref& s, int32_t withsize) const {
    // Written in the order load reads it, so both sides must be given the same withsize.
    writevint(s, x);
    writevint(s, y);
    if (withsize) {
        writevint(s, w);
        writevint(s, h);
    }
}

void twin::reset() {
    if (!g) return;
    gui_shape(g, x, y, w, h);
    // Applying the saved rectangle would undo a maximize made by load.
    if (maximized) {
        gui_maximize(g);
        maximized = 0;
    }
    // The inner size is read last, after any maximize, so cw and ch match the final frame.
    gui_clientsize(g, cw, ch);
}

void twin::show() {
    hidden = 0;
    gui_show(g, true);
    if (kid) gui_focus(kid);
}

// Hiding does not poll events: the caller runs inside the event handler, and polling would
// deliver further events into it before it has finished.
void twin::hide() {
    hidden = 1;
    gui_show(g, false);
}

void twin::center() {
    // The result is left plus half of right minus w: with left 100, right 1920 and w 800 it is 100
    // + 560 = 660.
    x = workarea.left + (workarea.right - w) / 2;
    y = workarea.top + (workarea.bottom - h) / 2;
}

void twin::beside(const twin& owner) {
    constexpr int32_t frame = 8;  // room for the window manager's borders
    y = owner.y;
    // With the owner at x 100 and w 400 and this w 300, the window goes to x 508 when 808 fits
    // inside the right edge.
    if (owner.x + owner.w + frame + w <= workarea.right) {
        x = owner.x + owner.w + frame;
    } else if (owner.x - frame - w >= workarea.left) {
        x = owner.x - frame - w;
    } else {
        x = owner.x;
        y = owner.y + owner.h + frame;
    }
    // The max covers a window wider than the work area: the upper bound then equals left, so
    // std::clamp never gets a bound below its lower one.
    x = std::clamp(x, workarea.left, std::max(workarea.left, workarea.right - w));
    y = std::clamp(y, workarea.top, std::max(workarea.top, workarea.bottom - h));
}

void twin::minsize(int32_t nw, int32_t nh) {
    // Sizes below 1 become 1.
    minw = std::max(1, nw);
    minh = std::max(1, nh);
    if (g) gui_minsize(g, minw, minh);
}

void twin::maxsize() {
    // With right 1920, a w of 2500 becomes 1920.
    w = std::min(w, workarea.right);
    h = std::min(h, workarea.bottom);
}

void twin::outside() {
    // At least 16 pixels stay inside the left and right edges; y may rise 10 above the top and
    // sits at least 20 above the bottom.
    if (x + w < workarea.left + 16) x = workarea.left + 16 - w;
    if (x > workarea.right - 16) x = workarea.right - 16;
    if (y < workarea.top - 10) y = workarea.top - 10;
    if (y > workarea.bottom - 20) y = workarea.bottom - 20;
}

int32_t twin::upd(const tevent& e) {
    if (!g || e.source != g) return 0;
    if (e.kind == ev_windowmove) {
        // The delta is taken before x and y are overwritten: a move from 100 to 130 gives dx 30.
        dx = e.x - x;
        dy = e.y - y;
        x = e.x;
        y = e.y;
        gui_clientsize(g, cw, ch);
    } else if (e.kind == ev_windowsize) {
        // A size event carries the new outer width and height in e.x and e.y.
        w = e.x;
        h = e.y;
        gui_clientsize(g, cw, ch);
    }
    return e.kind;
}

void tcan::reset() {
    gui_graphics(g, w, h);
    cw = w / 2;
    ch = h / 2;
}

void tcan::resize(int32_t nw, int32_t nh, twin& win) {
    // Only the stored window size changes, by the canvas's shortfall; reset applies it to the
    // gadget.
    win.w += nw - w;
    win.h += nh - h;
}

int32_t tcan::upd(const tevent& e) {
    if (e.kind == ev_windowsize) {
        // Size events resize whatever their source, so the canvas follows its window; the kind is
        // reported only for its own gadget.
        reset();
        gfx_viewport(0, 0, w, h);
    }
    return e.source == g ? e.kind : 0;
}

void anchor(tgadget g, int32_t right, int32_t bottom, tgadget parent) {
    if (!g || !parent) return;
    int32_t pw = 0, ph = 0;
    gui_clientsize(parent, pw, ph);
    // Only a side that touches the parent's inner edge stays aligned to it; the others get
    // edge_centered.
    gui_layout(g, edge_aligned, right == pw ? edge_aligned : edge_centered, edge_aligned,
               bottom == ph ? edge_aligned : edge_centered);
}

std::shared_ptr<twin> newwin(const std::string& title, int32_t x, int32_t y, int32_t w, int32_t h,
                             int32_t style, tgadget parent) {
    auto win = std::make_shared<twin>();
    win->name = title;
    win->x = x;
    win->y = y;
    win->w = w;
    win->h = h;
    // Capped and pulled back before the gadget exists, so it is created at the adjusted rectangle.
    win->maxsize();
    win->outside();
    win->hidden = (style & win_hidden) ? 1 : 0;
    win->g = gui_window(title, win->x, win->y, win->w, win->h, parent, style);
    gui_clientsize(win->g, win->cw, win->ch);
    anchor(win->g, win->x + win->w, win->y + win->h, parent);
    return win;
}

const tcan& thecanvas() {
    static const tcan none;
    return canvas ? *canvas : none;
}

std::shared_ptr<tcan> newcan(int32_t x, int32_t y, int32_t w, int32_t h, tgadget parent,
                             int32_t style) {
    auto can = std::make_shared<tcan>();
    can->g = gui_canvas(x, y, w, h, parent, style);
    anchor(can->g, x + w, y + h, parent);
    gfx_blend(3);
    // gui_graphics fills the canvas size, and the viewport then spans all of it.
    gui_graphics(can->g, can->w, can->h);
    can->cw = w / 2;
    can->ch = h / 2;
    gfx_viewport(0, 0, can->w, can->h);
    return can;
}

tgadget newlabel(const std::string& text, int32_t x, int32_t y, int32_t w, int32_t h,
                 tgadget parent, int32_t style) {
    tgadget g = gui_label(text, x, y, w, h, parent, style);
    anchor(g, x + w, y + h, parent);
    return g;
}
