// One frame of the world: sea, tiles, objects in painter's order and the heads-up display.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <typeinfo>

#include "creatures/tplayerobj.hpp"
#include "environment/tquickmsg.hpp"
#include "environment/tstatus.hpp"
#include "items/thover.hpp"
#include "items/titem.hpp"
#include "items/tmeth.hpp"
#include "objects/tconstructionobj.hpp"
#include "objects/tobj.hpp"
#include "objects/ttreeobj.hpp"
#include "platform/platform.hpp"
#include "support/globals.hpp"
#include "support/pngfont.hpp"
#include "support/tev.hpp"
#include "support/thudlayout.hpp"
#include "support/timganim.hpp"
#include "support/timgbox.hpp"
#include "support/tsinf.hpp"
#include "support/ttimer2.hpp"
#include "support/twin.hpp"
#include "world/tcam.hpp"
#include "world/tgame.hpp"
#include "world/train.hpp"
#include "world/trender.hpp"
#include "world/ttileobj.hpp"
#include "world/tworlddefs.hpp"

namespace {

// Columns and rows of the grid that the view can show, inclusive; empty when first > last.
struct tblock {
    int32_t c0 = 0, c1 = -1, r0 = 0, r1 = -1;
    bool has(int32_t c, int32_t r) const { return c >= c0 && c <= c1 && r >= r0 && r <= r1; }
};

int32_t cornerheight() { return box && box->corner ? box->corner->h : 0; }

std::string twodigits(int32_t v) { return (v < 10 ? "0" : "") + std::to_string(v); }

// A grid index kept inside [-1, limit] before the conversion, so that a far-off view cannot
// overflow it.
int32_t gridindex(float v, int32_t limit) {
    return static_cast<int32_t>(std::clamp(v, -1.0f, static_cast<float>(limit)));
}

// The world to grid projection of an offset (the inverse of the grid layout, without the
// truncation of a tile's x).
void togrid(const tgame& w, float wx, float wy, float& c, float& r) {
    c = (wx - wy * w.ofsx / w.szy) * w.ofssxz;
    r = (wy - wx * w.ofsy / w.szx) * w.ofssyz;
}

struct tspan {
    float lo = std::numeric_limits<float>::infinity();
    float hi = -std::numeric_limits<float>::infinity();
    void add(float v) {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
};

// The grid area the canvas covers: its four corners through the inverse projection.
void canvasarea(const tgame& w, tspan& cols, tspan& rows) {
    const float vw = canvas ? static_cast<float>(canvas->w) / thecam().zoom : static_cast<float>(cmaxx);
    const float vh = canvas ? static_cast<float>(canvas->h) / thecam().zoom : static_cast<float>(cmaxy);
    for (const float x : {-thecam().x, -thecam().x + vw})
        for (const float y : {-thecam().y, -thecam().y + vh}) {
            float c = 0, r = 0;
            togrid(w, x, y, c, r);
            cols.add(c);
            rows.add(r);
        }
}

// How far a tile's picture reaches from its grid position, in grid units: the picture is
// turned by the grid rotation, a little larger than the grid step, and its origin's x is
// truncated (up to one unit to the left).
void picturereach(const tgame& w, tspan& cols, tspan& rows) {
    const double turn = static_cast<double>(w.rot) * 3.14159265358979323846 / 180.0;
    const auto cs = static_cast<float>(std::cos(turn)), sn = static_cast<float>(std::sin(turn));
    for (const float u : {0.0f, 64.0f})
        for (const float v : {0.0f, 64.0f})
            for (const float truncated : {0.0f, -1.0f}) {
                float c = 0, r = 0;
                togrid(w, cs * u - sn * v + truncated, sn * u + cs * v, c, r);
                cols.add(c);
                rows.add(r);
            }
}

// The tiles whose pictures can meet the canvas: every tile whose picture reaches into the
// grid area of the canvas, from the floor of the minimum to the ceiling of the maximum.
tblock visibleblock(const tgame& w) {
    tblock b;
    if (w.columns() == 0 || w.rows() == 0 || w.szx == 0 || w.szy == 0) return b;
    tspan cols, rows, reachc, reachr;
    canvasarea(w, cols, rows);
    picturereach(w, reachc, reachr);
    const float first = std::floor(cols.lo - reachc.hi), last = std::ceil(cols.hi - reachc.lo);
    const float top = std::floor(rows.lo - reachr.hi), bottom = std::ceil(rows.hi - reachr.lo);
    for (const float v : {first, last, top, bottom})
        if (!std::isfinite(v)) return b;
    b.c0 = std::max(0, gridindex(first, w.columns()));
    b.c1 = std::min(w.columns() - 1, gridindex(last, w.columns()));
    b.r0 = std::max(0, gridindex(top, w.rows()));
    b.r1 = std::min(w.rows() - 1, gridindex(bottom, w.rows()));
    return b;
}

void drawsea() {
    if (!worlddefs().wateranim) return;
    const int32_t ticks = frametimer ? frametimer->ticks() : 0;
    const float bob = sintab ? 32.0f * sintab->fsin(2 * ticks) : 0.0f;
    const tcam& c = thecam();
    worlddefs().wateranim->tile(c.x * c.zoom + static_cast<float>(ticks) / 2.0f, c.y * c.zoom + bob);
    worlddefs().wateranim->updt();
}

void collect(tgame& w, const tblock& b) {
    const float size = 64.0f * thecam().zoom;
    // A far view leaves the trees out: thousands of them would cost more than they show.
    const bool trees = thecam().zoom > 0.2f;
    for (int32_t i = b.c0; i <= b.c1; ++i) {
        auto& column = w.g[static_cast<size_t>(i)];
        for (int32_t j = b.r0; j <= b.r1; ++j) {
            ttileobj& t = column[static_cast<size_t>(j)];
            if (!t.revealed) {
                t.drawcover(w.brightness);
                continue;
            }
            t.draw(size);
            if (trees) {
                renderlist->addarray(t.o);
                continue;
            }
            for (const auto& o : t.o) {
                if (!o) continue;
                const tobj& obj = *o;
                if (typeid(obj) != typeid(ttreeobj)) renderlist->add(o);
            }
        }
    }
    for (const auto& o : w.bucket.o) {
        if (!o || !b.has(o->ox, o->oy)) continue;
        if (w.g[static_cast<size_t>(o->ox)][static_cast<size_t>(o->oy)].revealed) renderlist->add(o);
    }
}

// The heading over the list, the list read downward in the order of every material list,
// each line green where the castaway carries enough; its last line stays where it was.
void drawmaterials(const tgame& w) {
    if (!canvas || !font || w.allmaterial.empty()) return;
    const float s = settings.uiscale, line = static_cast<float>(textheight) * s;
    std::vector<int32_t> pairs;
    const auto& defs = titem::itemdefs();
    for (size_t k = 0; k + 1 < w.allmaterial.size(); k += 2) {
        // Pairs hold the definition's place in the list.
        const int32_t n = w.allmaterial[k];
        pairs.push_back(n >= 0 && n < static_cast<int32_t>(defs.size()) ? defs[static_cast<size_t>(n)]->id : 0);
        pairs.push_back(w.allmaterial[k + 1]);
    }
    pairs = indeforder(pairs);
    const std::vector<std::string> lines = materiallines(pairs);
    float y = static_cast<float>(canvas->h) - 40.0f * s - line * static_cast<float>(lines.size());
    gfx_colour(255, 255, 255);
    font->scaledraw(statusmsg("msgallbuildingscost"), 20, y, s, s);
    for (size_t k = 0; k < lines.size(); ++k) {
        y += line;
        const int32_t c = materialcolour(pairs[2 * k], pairs[2 * k + 1]);
        gfx_colour(c % 256, c / 256 % 256, c / 65536 % 256);
        font->scaledraw(lines[k], 20, y, s, s);
    }
    gfx_colour(255, 255, 255);
}

// The sky disc turns once a day; only its upper half shows above the horizon. Returns the
// first free line below it.
int32_t drawsky(const tgame& w, const thudlayout& hud) {
    const tuirect& sky = hud.sky;
    if (worlddefs().skyimg && canvas) {
        const float s = hud.scale;
        gfx_viewport(static_cast<int32_t>(sky.x * s), static_cast<int32_t>(sky.y * s),
                     static_cast<int32_t>(sky.w * s), static_cast<int32_t>(sky.h * s));
        gfx_rotation(static_cast<float>(w.time) * 360.0f / tgame::secondsperday);
        gfx_image(worlddefs().skyimg, sky.x + static_cast<float>(worlddefs().skyhalfw), sky.bottom() - 1, 0);
        gfx_rotation(0);
        gfx_viewport(0, 0, canvas->w, canvas->h);
    }
    drawtext(tplayerobj::cls().msgday + std::to_string(w.days), hud.day.x, hud.day.y);
    gfx_line(sky.x, sky.bottom() - 1, sky.right(), sky.bottom() - 1);
    return static_cast<int32_t>(sky.bottom()) + cornerheight();
}

void timetooltip(const tgame& w, const thudlayout& hud) {
    if (!worlddefs().skyimg || w.hover->showing()) return;
    const float s = hud.scale;
    if (!pointerin(hud.sky.x * s, hud.sky.y * s, hud.sky.w * s, hud.sky.h * s)) return;
    const std::string clock = twodigits(w.time / 3600) + ":" + twodigits((w.time / 60) % 60);
    w.hover->add(tplayerobj::cls().msgtime + clock, 0xFFFFFF);
}

// What every group of the heads-up display needs, measured from the pictures and texts.
thudlayout hudlayout() {
    thudsizes s;
    if (font) s.dayw = static_cast<float>(font->width(tplayerobj::cls().msgday + "9999"));
    s.skyw = static_cast<float>(2 * worlddefs().skyhalfw);
    s.skyh = static_cast<float>(worlddefs().skyhalfh + 1);
    s.textheight = static_cast<float>(textheight);
    if (player) player->hudsizes(s);
    return layouthud(thecanvas().w, thecanvas().h, settings.uiscale, s);
}

void drawtileinfo(tgame& w, int32_t y) {
    int32_t c = 0, r = 0;
    if (!w.playertile(c, r) || !w.ingrid(c, r)) return;
    gfx_colour(255, 255, 0);
    // By index, re-reading the list: a line that adds an object to the tile cannot leave the
    // loop on freed storage, and no frame copies the list.
    const auto& list = w.g[static_cast<size_t>(c)][static_cast<size_t>(r)].o;
    for (size_t k = 0; k < list.size(); ++k) {
        const std::shared_ptr<tobj> o = list[k];
        if (o) o->drawtileinfo(y);
    }
    gfx_colour(255, 255, 255);
}

void drawpause() {
    if (!canvas || !font) return;
    gfx_uiscale(settings.uiscale);
    gfx_scale(1, 1);
    const std::string msg = statusmsg("msgpause");
    const auto w = static_cast<float>(font->width(msg));
    // The canvas centre in interface units, so the box stays centred at any interface size.
    const float cx = static_cast<float>(canvas->cw) * settings.uiscaleinv;
    const float cy = static_cast<float>(canvas->ch) * settings.uiscaleinv;
    const float x = cx - w - 40, y = cy - 15, bw = 2 * (w + 40), bh = 80;
    drawpanel(x, y, bw, bh, 0.9f);
    gfx_scale(2, 2);
    font->scaledraw(msg, cx - w, cy, 2, 2);
    gfx_scale(1, 1);
}

}  // namespace

void tgame::draw() {
    gfx_uiscale(1);
    gfx_transform(0, 1, 1);
    gfx_alpha(1);
    const auto b = static_cast<int32_t>(brightness);
    gfx_colour(b, b, b);
    drawsea();
    hover->reset();

    gfx_uiscale(thecam().zoom);
    gfx_rotation(rot);
    if (!renderlist) renderlist = std::make_shared<trender>();
    renderlist->clear();
    collect(*this, visibleblock(*this));
    renderlist->sort();
    renderlist->sortbyorder();
    renderlist->draw();
    if (player) {
        player->drawnightlight(brightness);
        player->drawghost();
    }

    gfx_uiscale(1);
    gfx_transform(0, settings.uiscale, settings.uiscale);
    drawmaterials(*this);
    rain->draw();

    gfx_uiscale(settings.uiscale);
    gfx_transform(0, 1, 1);
    if (mapshown) ttileobj::drawmap();
    const thudlayout hud = hudlayout();
    hudscale = hud.scale;
    gfx_uiscale(hud.scale);
    if (player) player->drawinterface(hud);
    int32_t y = drawsky(*this, hud);
    timetooltip(*this, hud);
    drawtileinfo(*this, y);

    gfx_uiscale(settings.uiscale);
    tquickmsg::updt();
    tquickmsg::draw();
    meth->draw();
    gfx_uiscale(1);
    // A box that waits for an answer covers what lies under the pointer.
    if (!held()) hover->draw();
    if (!running) drawpause();
}
