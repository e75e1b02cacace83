// A slider or scroll bar with its value range and current value.
#include "support/tslide.hpp"

#include <algorithm>
#include <cstdint>

#include "support/encodings.hpp"
#include "support/twin.hpp"

namespace {
// Clamps a 64-bit result into int32 range before it reaches the gadget: a span of 2^32 becomes
// INT32_MAX.
int32_t gadgetint(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }
}  // namespace

void tslide::load(const tstreamref& s) {
    lmin = readvint(s);
    lmax = readvint(s);
    size = readvint(s);
    pos = readvint(s);
    // reset takes max before min; it clamps the stored pos into the stored range and rebuilds the
    // gadget.
    reset(lmax, lmin, size);
}

void tslide::save(const tstreamref& s) const {
    writevint(s, lmin);
    writevint(s, lmax);
    writevint(s, size);
    writevint(s, pos);
}

void tslide::reset(int32_t max, int32_t min, int32_t nsize) {
    lmax = max;
    lmin = min;
    size = nsize;
    if (pos < lmin) pos = lmin;
    if (pos > lmax) pos = lmax;
    // In 64 bits: a damaged stored range must not overflow the gadget's total.
    const int64_t span = int64_t(lmax) - lmin;
    // Styles 0 to 2 get the visible size and a total of span plus size: range 0 to 10 with size 3
    // gives 13. Other styles start at 1 for style 8, else 0, with a total of span plus 1, or span
    // alone for style 4.
    if (style >= 0 && style <= 2) {
        gui_range(g, size, gadgetint(span + size));
    } else {
        gui_range(g, style == 8 ? 1 : 0, gadgetint(span + (style == 4 ? 0 : 1)));
    }
    // The gadget counts from 0, so it is given pos minus lmin.
    gui_value(g, gadgetint(int64_t(pos) - lmin));
}

void tslide::set(int32_t v) {
    pos = v < lmin ? lmin : (v > lmax ? lmax : v);
    gui_value(g, gadgetint(int64_t(pos) - lmin));
}

int32_t tslide::upd(const tevent& e) {
    if (e.kind != ev_gadgetaction || e.source != g || !g) return 0;
    // The gadget's value is added back onto lmin: lmin -5 and a value of 7 give pos 2.
    pos = gadgetint(int64_t(lmin) + e.data);
    return 1;
}

std::shared_ptr<tslide> newslide(int32_t min, int32_t max, int32_t size, int32_t x, int32_t y,
                                 int32_t w, int32_t h, tgadget parent, int32_t style) {
    auto s = std::make_shared<tslide>();
    s->style = style;
    s->g = gui_slider(x, y, w, h, parent, style);
    anchor(s->g, x + w, y + h, parent);
    // A size of 0 becomes 1.
    s->reset(max, min, size ? size : 1);
    gui_value(s->g, 0);
    return s;
}
