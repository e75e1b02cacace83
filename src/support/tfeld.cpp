// A one-line text field, white text on black.
#include "support/tfeld.hpp"

#include "support/encodings.hpp"
#include "support/twin.hpp"

// Shows the string read from the stream without any check of its length or content.
void tfeld::load(const tstreamref& s) { set(readvstr(s)); }

void tfeld::save(const tstreamref& s) const { writevstr(s, get()); }

std::string tfeld::get() const { return gui_gettext(g); }

void tfeld::set(const std::string& text) { gui_settext(g, text); }

int32_t tfeld::upd(const tevent& e) {
    // Also 0 while the field has no gadget.
    return (g && e.kind == ev_gadgetaction && e.source == g) ? 1 : 0;
}

std::shared_ptr<tfeld> newfeld(const std::string& text, int32_t x, int32_t y, int32_t w,
                               int32_t h, tgadget parent, int32_t style) {
    auto f = std::make_shared<tfeld>();
    f->g = gui_textfield(x, y, w, h, parent, style);
    anchor(f->g, x + w, y + h, parent);
    gui_colour(f->g, 0, 0, 0);
    gui_textcolour(f->g, 255, 255, 255);
    // The text is set after the colours, on the finished gadget.
    f->set(text);
    return f;
}
