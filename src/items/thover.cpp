// The hover box.
#include "items/thover.hpp"

#include <algorithm>

#include "support/globals.hpp"
#include "support/pngfont.hpp"
#include "support/tev.hpp"
#include "support/twin.hpp"

namespace {

constexpr float pad = 6;          // between the box's edge and its text, at scale 1
constexpr float reach = 18;       // from the pointer's tip to the box: the pointer stays clear
constexpr float opacity = 0.85f;  // of the dark box

}  // namespace

// Example: a pointer at x = 790 on an 800-wide canvas with w = 100 gives 808 + 100 > 800, so the
// box flips to 790 - 18 - 100 = 672. A box larger than the canvas is pinned at 0.
tuirect hoverplace(int32_t px, int32_t py, float w, float h, int32_t cw, int32_t ch) {
    const auto x = static_cast<float>(px), y = static_cast<float>(py);
    const auto right = static_cast<float>(cw), bottom = static_cast<float>(ch);
    tuirect r{x + reach, y + reach, w, h};
    if (r.right() > right) r.x = x - reach - w;
    if (r.bottom() > bottom) r.y = y - reach - h;
    r.x = std::clamp(r.x, 0.0f, std::max(0.0f, right - w));
    r.y = std::clamp(r.y, 0.0f, std::max(0.0f, bottom - h));
    return r;
}

void thover::reset() {
    col.clear();
    txt.clear();
}

void thover::add(const std::string& text, int32_t colour) {
    txt.push_back(text);
    col.push_back(colour);
}

// The scale s is the smaller of the UI scale and what fits the canvas width, but at least 0.1. For
// example, widest 388 gives natural 400; on a 300-wide canvas at UI scale 1, s = 0.75.
void thover::draw() const {
    if (txt.empty() || !font || !input) return;
    const tcan& c = thecanvas();
    float widest = 0;
    for (const auto& line : txt) widest = std::max(widest, static_cast<float>(font->width(line)));
    const auto line = static_cast<float>(textheight);
    const float natural = widest + 2 * pad;
    const float s = std::max(0.1f, std::min(settings.uiscale, static_cast<float>(c.w) / natural));
    const float h = (line * static_cast<float>(txt.size()) + 2 * pad) * s;
    const tuirect r = hoverplace(input->x, input->y, natural * s, h, c.w, c.h);
    gfx_colour(0, 0, 0);
    gfx_alpha(opacity);
    gfx_rect(r.x, r.y, r.w, r.h);
    gfx_alpha(1);
    gfx_scale(s, s);
    for (size_t i = 0; i < txt.size(); ++i) {
        const int32_t k = col[i];
        // A colour is unpacked as bytes; for example, 65280 gives r = 0, g = 255, b = 0.
        gfx_colour(k % 256, k / 256 % 256, k / 65536 % 256);
        font->scaledraw(txt[i], r.x + pad * s, r.y + (pad + line * static_cast<float>(i)) * s, s, s);
    }
    // Scale and colour are restored so whatever draws next starts from the defaults.
    gfx_scale(1, 1);
    gfx_colour(255, 255, 255);
}
