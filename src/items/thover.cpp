// The hover box.
#include "items/thover.hpp"

#include "support/globals.hpp"
#include "support/pngfont.hpp"
#include "support/tev.hpp"
#include "support/twin.hpp"

void thover::reset() {
    col.clear();
    txt.clear();
}

void thover::add(const std::string& text, int32_t colour) {
    txt.push_back(text);
    col.push_back(colour);
}

void thover::draw() const {
    if (txt.empty() || !font || !input) return;
    const int32_t cw = thecanvas().w;
    int32_t y = 0;
    for (size_t i = 0; i < txt.size(); ++i) {
        const int32_t c = col[i];
        gfx_colour(c % 256, c / 256 % 256, c / 65536 % 256);
        y = static_cast<int32_t>(static_cast<float>(y) + static_cast<float>(textheight) * settings.uiscale);
        const auto tw = static_cast<int32_t>(static_cast<float>(font->width(txt[i]) + 20) * settings.uiscale);
        const int32_t x = input->x + tw < cw ? input->x : cw - tw;
        gfx_scale(settings.uiscale, settings.uiscale);
        font->scaledraw(txt[i], static_cast<float>(x), static_cast<float>(input->y + y), settings.uiscale, settings.uiscale);
    }
    gfx_scale(1, 1);
}
