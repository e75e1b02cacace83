// The map overlay: a picture of the island with one pixel per tile, and its drawing.
#include <algorithm>
#include <array>

#include "objects/tobj.hpp"
#include "platform/platform.hpp"
#include "support/globals.hpp"
#include "support/timgbox.hpp"
#include "support/twin.hpp"
#include "world/tgame.hpp"
#include "world/ttileobj.hpp"

// Builds a small picture of the island, one pixel per tile, and draws it scaled near the canvas
// centre with a red marker on the player's tile. makemap scans the grid for tiles that are not
// open sea and keeps their bounding rectangle in mapx0..mapx1 and mapy0..mapy1. It fills an image
// of that size through mappixel and sets mapscale so the longer side is mapsize pixels. drawmap
// reads these statics, so it draws nothing until makemap has found land.
timage ttileobj::mapimg;
float ttileobj::mapscale = 1.0f;
int32_t ttileobj::mapx0 = 0, ttileobj::mapy0 = 0, ttileobj::mapx1 = -1, ttileobj::mapy1 = -1;

namespace {

constexpr int32_t mapsize = 300;  // the longer side of the drawn map, in interface pixels

// A tile with no texture, or whose texture has biomes equal to 1, lies outside the map's
// rectangle.
bool opensea(const ttileobj& t) { return !t.tex || t.tex->biomes == 1; }

// Water and fire stand out on the map whatever the ground below; the object added last wins.
std::array<int32_t, 3> tilecolour(const ttileobj& t) {
    for (size_t k = t.o.size(); k-- > 0;) {
        if (!t.o[k]) continue;
        const tobj& o = *t.o[k];
        if (tobj::iskind(o, "river")) return {0, 255, 255};
        if (tobj::iskind(o, "irrigation")) return {0, 0, 255};
        if (tobj::iskind(o, "bonfire")) return {255, 0, 0};
    }
    // A tile with no texture and no standout object is black.
    if (!t.tex) return {0, 0, 0};
    return {t.tex->col[0], t.tex->col[1], t.tex->col[2]};
}

// Out-of-range channels are clamped: 300 becomes 255 and -5 becomes 0.
uint8_t byte(int32_t v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); }

// The canvas centre in the interface's scaled coordinates.
void centre(float& cx, float& cy) {
    cx = static_cast<float>(thecanvas().cw) * settings.uiscaleinv;
    cy = static_cast<float>(thecanvas().ch) * settings.uiscaleinv;
}

}  // namespace

void ttileobj::mappixel(uint8_t* px) const {
    // Unrevealed tiles show only the mist colour, so the map tells nothing of unexplored ground.
    const auto c = revealed ? tilecolour(*this) : std::array<int32_t, 3>{mist[0], mist[1], mist[2]};
    px[0] = byte(c[0]);
    px[1] = byte(c[1]);
    px[2] = byte(c[2]);
    px[3] = 255;
}

void ttileobj::makemap() {
    // Reset before any early return, so a failed or empty build leaves no picture or rectangle
    // from an earlier island.
    mapimg = nullptr;
    mapx0 = mapy0 = 0;
    mapx1 = mapy1 = -1;
    if (!game) return;
    bool any = false;
    for (int32_t i = 0; i < game->columns(); ++i)
        for (int32_t j = 0; j < game->rows(); ++j) {
            if (opensea(game->g[i][j])) continue;
            // The first land tile sets all four bounds and later ones only widen them: land at
            // (3,5) and (7,2) gives x 3..7 and y 2..5.
            mapx0 = any ? std::min(mapx0, i) : i;
            mapy0 = any ? std::min(mapy0, j) : j;
            mapx1 = any ? std::max(mapx1, i) : i;
            mapy1 = any ? std::max(mapy1, j) : j;
            any = true;
        }
    // An island of open sea only has no map to show.
    if (!any) return;
    // The bounds are inclusive, so the example above gives a 5 by 4 image.
    const int32_t w = mapx1 - mapx0 + 1, h = mapy1 - mapy0 + 1;
    mapimg = img_create(w, h, 1, 0);
    if (!mapimg) return;
    // The handle is at the image centre, so drawmap places the map by its centre.
    img_handle(mapimg, static_cast<float>(w) / 2, static_cast<float>(h) / 2);
    tpixmap p = img_lock(mapimg, 0);
    for (int32_t j = 0; j < h; ++j) {
        // Rows are addressed by pitch, which may be wider than w * 4 bytes.
        uint8_t* row = p.pixels + static_cast<ptrdiff_t>(j) * p.pitch;
        std::fill(row, row + static_cast<ptrdiff_t>(w) * 4, uint8_t{0});
        for (int32_t i = 0; i < w; ++i) game->g[mapx0 + i][mapy0 + j].mappixel(row + static_cast<ptrdiff_t>(i) * 4);
    }
    img_unlock(mapimg, 0);
    // For example, a 150 by 100 image gets mapscale 2 and is drawn 300 by 200.
    mapscale = static_cast<float>(mapsize) / static_cast<float>(std::max(w, h));
}

void ttileobj::drawmap() {
    if (!mapimg || !game) return;
    int32_t pc = 0, pr = 0;
    const bool hasplayer = game->playertile(pc, pr) && game->ingrid(pc, pr);
    const int32_t light = hasplayer ? game->g[pc][pr].light : 0;
    // The map is shaded by the tick's brightness plus the player's tile light: 200 plus 80 clamps
    // to 255.
    const int32_t grey = std::clamp(static_cast<int32_t>(game->brightness + static_cast<float>(light)), 0, 255);
    gfx_colour(grey, grey, grey);
    gfx_transform(0, 1, 1);
    float cx = 0, cy = 0;
    centre(cx, cy);
    const float iw = static_cast<float>(mapimg->w), ih = static_cast<float>(mapimg->h);
    const float w = iw * mapscale, h = ih * mapscale;
    // Top-left of the box, so that the box surrounds the map drawn centred 50 pixels below the
    // canvas centre.
    const float bx = cx - w / 2, by = cy + 50 - h / 2;
    if (box) box->drawbg(bx, by, w, h);
    gfx_scale(mapscale, mapscale);
    gfx_image(mapimg, cx, cy + 50, 0);
    // Scale is restored so that the marker and frame are drawn unscaled.
    gfx_scale(1, 1);
    if (hasplayer) {
        gfx_colour(255, 0, 0);
        // The tile's offset from the image centre, times the scale, plus half a tile reaches the
        // tile's centre. The 2-pixel shift then centres the 4 by 4 marker on it.
        const float mx = cx - 2 - (iw / 2 - static_cast<float>(pc - mapx0)) * mapscale + mapscale / 2;
        const float my = cy + 48 - (ih / 2 - static_cast<float>(pr - mapy0)) * mapscale + mapscale / 2;
        gfx_rect(mx, my, 4, 4);
    }
    gfx_colour(255, 255, 255);
    // The frame is drawn after the map so it lies on top.
    if (box) box->draw(bx, by, w, h);
}
