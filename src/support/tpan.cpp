// A coloured panel, optionally with a background picture.
#include "support/tpan.hpp"

#include "support/timgpool.hpp"
#include "support/twin.hpp"

// Three colour bytes in r, g, b order; reset then applies them to the gadget.
void tpan::load(const tstreamref& s) {
    if (!s) return;
    for (int32_t& c : col) c = s->readbyte();
    reset();
}

void tpan::save(const tstreamref& s) const {
    if (!s) return;
    for (int32_t c : col) s->writebyte(c);
}

void tpan::reset() { gui_colour(g, col[0], col[1], col[2]); }

// The green value is gg so that it does not hide the gadget member g.
void tpan::setcolor(int32_t r, int32_t gg, int32_t b) {
    col[0] = r;
    col[1] = gg;
    col[2] = b;
    reset();
}

// pix holds the pooled picture, while the gadget is given the path to load for itself.
void tpan::loadpix(const std::string& path, int32_t flags) {
    pix = poolload(path);
    gui_pixmap(g, path, flags);
}

int32_t tpan::upd(const tevent& e, int32_t flag) {
    // Any nonzero flag turns the reply off.
    return (flag == 0 && g && e.kind == ev_mouseup && e.source == g) ? 1 : 0;
}

std::shared_ptr<tpan> newpan(int32_t x, int32_t y, int32_t w, int32_t h, tgadget parent,
                             int32_t style, int32_t r, int32_t g, int32_t b) {
    auto p = std::make_shared<tpan>();
    p->x = x;
    p->y = y;
    // The XOR flips the active bit of the caller's style, clearing it when set and setting it when
    // clear.
    p->g = gui_panel(x, y, w, h, parent, style ^ panel_active);
    anchor(p->g, x + w, y + h, parent);
    p->setcolor(r, g, b);
    return p;
}
