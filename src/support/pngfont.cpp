// The bitmap font.
#include "support/pngfont.hpp"

#include <algorithm>

#include "platform/platform.hpp"
#include "support/globals.hpp"
#include "support/pixels.hpp"
#include "support/texts.hpp"
#include "support/timgpool.hpp"

int32_t textheight = 0;

namespace {

const uint8_t* at(const tpixmap& m, int32_t x, int32_t y) {
    return m.pixels + static_cast<ptrdiff_t>(y) * m.pitch + static_cast<ptrdiff_t>(x) * 4;
}

bool ismapped(const tpixmap& m, int32_t x, int32_t y, int32_t code) {
    const uint8_t* p = at(m, x, y);
    return p[3] != 0 && p[0] == code;
}

bool opaque(const tpixmap& m, int32_t x, int32_t y) { return at(m, x, y)[3] != 0; }

// The first row (from 0) of the cell with a visible glyph pixel; 0 for a blank glyph, so
// that a space keeps its full cell.
int32_t firstrow(const tpixmap& pic, int32_t a, int32_t b, int32_t cw, int32_t ch) {
    for (int32_t r = 0; r < ch; ++r) {
        for (int32_t c = 0; c < cw; ++c) {
            if (opaque(pic, a + c, b + r)) return r;
        }
    }
    return 0;
}

// Which pixels of a picture two wider and two taller than the glyph touch a visible glyph
// pixel (the glyph's own place excluded): the ring an outline colours.
std::vector<uint8_t> outlinering(const tpixmap& src) {
    const int32_t w = src.w + 2;
    std::vector<uint8_t> ring(static_cast<size_t>(w * (src.h + 2)), 0);
    for (int32_t y = 0; y < src.h; ++y) {
        for (int32_t x = 0; x < src.w; ++x) {
            if (!opaque(src, x, y)) continue;
            for (int32_t dy = 0; dy <= 2; ++dy) {
                for (int32_t dx = 0; dx <= 2; ++dx) {
                    if (dx != 1 || dy != 1) ring[static_cast<size_t>((y + dy) * w + x + dx)] = 1;
                }
            }
        }
    }
    return ring;
}

timage cutimage(const tpixmap& pic, int32_t a, int32_t b, int32_t cw, int32_t ch) {
    timage g = img_create(cw, ch, 1, -1);
    if (!g) return g;
    const tpixmap d = img_lock(g, 0);
    for (int32_t r = 0; r < ch; ++r) {
        std::copy_n(at(pic, a, b + r), static_cast<size_t>(cw) * 4,
                    d.pixels + static_cast<ptrdiff_t>(r) * d.pitch);
    }
    img_unlock(g, 0);
    // Mid-handles may be switched on for later loads; glyphs always hang from their corner.
    img_handle(g, 0, 0);
    return g;
}

}  // namespace

int32_t pngfont::load(const std::string& path, int32_t spacing) {
    const std::string base = stripext(path);
    const timage map = poolload(base + " d.png");
    const timage pic = poolload(base + ".png");
    if (!map || !pic || map->w != pic->w || map->h != pic->h) return 0;
    img.fill(nullptr);
    hs.fill(0);
    w = spacing;
    maxw = maxh = 0;
    cutglyphs(img_lock(map, 0), img_lock(pic, 0));
    img_unlock(pic, 0);
    img_unlock(map, 0);
    return 1;
}

// Glyph cells form one row (wide picture) or one column (tall picture); each cell is a
// rectangle of map pixels whose red is the character code.
void pngfont::cutglyphs(const tpixmap& map, const tpixmap& pic) {
    const bool wide = map.w >= map.h;
    int32_t a = 0, b = 0;
    for (;;) {
        const int32_t code = at(map, a, b)[0];
        int32_t cw = 0, ch = 0;
        while (a + cw < map.w && ismapped(map, a + cw, b, code)) ++cw;
        while (b + ch < map.h && ismapped(map, a, b + ch, code)) ++ch;
        if (cw > 0 && ch > 0) {
            hs[static_cast<size_t>(code)] = firstrow(pic, a, b, cw, ch);
            const int32_t top = hs[static_cast<size_t>(code)];
            img[static_cast<size_t>(code)] = cutimage(pic, a, b + top, cw, ch - top);
            maxw = std::max(maxw, cw);
            maxh = std::max(maxh, ch);
        }
        int32_t na = a, nb = b;
        int32_t x = a + cw;
        while (x < map.w && !opaque(map, x, b)) ++x;
        if (x < map.w) {
            na = x;
        } else if (wide) {
            return;
        }
        int32_t y = b + ch;
        while (y < map.h && !opaque(map, a, y)) ++y;
        if (y < map.h) {
            nb = y;
        } else if (!wide) {
            return;
        }
        // A map whose cells are not in one row or column could step nowhere: stop then.
        if (na == a && nb == b) return;
        a = na;
        b = nb;
    }
}

void pngfont::filter(int32_t on) {
    for (const auto& g : img) imgfilter(g, on);
}

void pngfont::outline(const std::vector<int32_t>& colour, int32_t count, int32_t start) {
    for (auto& g : img) {
        if (!g) continue;
        timage o = img_create(g->w + 2, g->h + 2, 1, g->flags);
        if (!o) continue;
        const tpixmap src = img_lock(g, 0);
        const tpixmap dst = img_lock(o, 0);
        // Neighbours of many glyph pixels are marked many times but coloured once: the
        // outline is made at every start and language switch, 256 glyphs at a time.
        const std::vector<uint8_t> ring = outlinering(src);
        for (int32_t y = 0; y < dst.h; ++y) {
            for (int32_t x = 0; x < dst.w; ++x) {
                if (ring[static_cast<size_t>(y * dst.w + x)]) pixset(dst, x, y, colour, count, start);
            }
        }
        img_unlock(o, 0);
        img_unlock(g, 0);
        imgblend(o, g, 1, 1, 0, 0, 0);
        img_handle(o, 0, 0);
        g = o;
    }
    w -= 2;
    maxw += 2;
    maxh += 2;
}

int32_t pngfont::width(const std::string& text) const {
    int32_t sum = 0;
    for (const char c : text) {
        const timage& g = img[static_cast<unsigned char>(c)];
        if (g) sum += g->w + w;
    }
    return sum - w;
}

void pngfont::draw(const std::string& text, float x, float y) const {
    scaledraw(text, x, y, 1.0f, 1.0f);
}

void pngfont::scaledraw(const std::string& text, float x, float y, float sx, float sy) const {
    for (const char c : text) {
        const auto code = static_cast<unsigned char>(c);
        const timage& g = img[code];
        if (!g) continue;
        gfx_image(g, x, y + static_cast<float>(hs[code]) * sy, 0);
        x += static_cast<float>(g->w + w) * sx;
    }
}

void pngfont::drawh(const std::string& text, float x, float y) const {
    for (const char c : text) {
        const timage& g = img[static_cast<unsigned char>(c)];
        if (!g) continue;
        gfx_image(g, x, y, 0);
        y += static_cast<float>(g->h);
    }
}

void drawtext(const std::string& text, float x, float y) {
    if (font) font->draw(text, x, y);
}
