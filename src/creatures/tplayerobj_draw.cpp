// The castaway on screen: its body and strike, and the heads-up display over the world.
#include <algorithm>
#include <cmath>
#include <string>

#include "creatures/tillness.hpp"
#include "creatures/tmeter.hpp"
#include "creatures/tplayerobj.hpp"
#include "creatures/tplayerstate.hpp"
#include "items/thover.hpp"
#include "items/tinventory.hpp"
#include "items/titem.hpp"
#include "support/globals.hpp"
#include "support/numbers.hpp"
#include "support/pngfont.hpp"
#include "support/tev.hpp"
#include "support/twin.hpp"
#include "world/tcam.hpp"
#include "world/tgame.hpp"

namespace {

constexpr float metergap = 30;      // from one gauge to the next

constexpr int32_t harmbands = 6;    // steps of the red screen edge
constexpr float harmopacity = 0.45f; // of its outermost band
constexpr float harmfade = 0.08f;    // per frame once the hurt stops

float scaled(float v) { return static_cast<float>(static_cast<int32_t>(v * hudscale)); }

std::string rescueline(float rescue) {
    std::string text = tplayerobj::cls().msgrescue;
    const size_t at = text.find("@1");
    if (at != std::string::npos) text.replace(at, 2, fstr(rescue, 1));
    return text;
}

// A disc of light fading from its centre to nothing at its edge, added to what lies below.
timage makenightlight() {
    constexpr int32_t side = 512;
    timage img = img_create(side, side, 1, 0);
    if (!img) return img;
    const tpixmap p = img_lock(img, 0);
    const float r = side / 2.0f;
    for (int32_t y = 0; y < p.h; ++y)
        for (int32_t x = 0; x < p.w; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - r, dy = static_cast<float>(y) + 0.5f - r;
            const float fall = std::max(0.0f, 1.0f - std::sqrt(dx * dx + dy * dy) / r);
            const auto v = static_cast<uint8_t>(255.0f * fall * fall);
            uint8_t* px = p.pixels + static_cast<ptrdiff_t>(y) * p.pitch + x * 4;
            px[0] = px[1] = px[2] = v;
            px[3] = 255;
        }
    img_unlock(img, 0);
    img_handle(img, r, r);
    return img;
}

float textwidth(const std::string& text) { return font ? static_cast<float>(font->width(text)) : 0.0f; }

}  // namespace

void tplayerobj::draw() {
    const float sx = thecam().x + x, sy = thecam().y + y;
    if (currentstate) currentstate->draw(sx, sy);
    if (striking && strikeanim.img) gfx_image(strikeanim.img, sx, sy, static_cast<int32_t>(strikeanim.frame));
    gfx_transform(0, 1, 1);
}

// Red bands that fade towards the middle: the edge of the view burns while health falls.
void tplayerobj::drawharm() {
    if (harmglow <= 0) return;
    const auto w = static_cast<float>(thecanvas().w), h = static_cast<float>(thecanvas().h);
    const float band = std::max(2.0f, std::min(w, h) / 14 / harmbands);
    gfx_colour(220, 0, 0);
    for (int32_t k = 0; k < harmbands; ++k) {
        const float in = band * static_cast<float>(k);
        gfx_alpha(harmglow * harmopacity * (1 - static_cast<float>(k) / harmbands));
        gfx_rect(in, in, w - 2 * in, band);
        gfx_rect(in, h - in - band, w - 2 * in, band);
        gfx_rect(in, in + band, band, h - 2 * in - 2 * band);
        gfx_rect(w - in - band, in + band, band, h - 2 * in - 2 * band);
    }
    gfx_alpha(1);
    gfx_colour(255, 255, 255);
    harmglow = std::max(0.0f, harmglow - harmfade);
}

// Over everything the world drew: where a crown or a roof covers the castaway its faint
// figure shows through, and at night it stands out of the dark. Uncovered by day it lies
// exactly over the castaway and changes nothing.
void tplayerobj::drawghost() {
    if (!currentstate) return;
    constexpr float opacity = 0.4f;
    gfx_colour(255, 255, 255);
    gfx_alpha(opacity);
    gfx_transform(rot, 1, 1);
    currentstate->img.draw(thecam().x + x, thecam().y + y);
    gfx_alpha(1);
    gfx_transform(0, 1, 1);
}

void tplayerobj::drawnightlight(float daylight) {
    constexpr float strongest = 120;  // daylight below which the light shows, fully at 0
    const float dark = std::clamp((strongest - daylight) / strongest, 0.0f, 1.0f);
    if (dark <= 0) return;
    if (!nightlight) nightlight = makenightlight();
    if (!nightlight) return;
    const auto g = static_cast<int32_t>(90.0f * dark);
    gfx_blend(4);
    gfx_colour(g, g, g);
    gfx_transform(0, 1, 1);
    gfx_image(nightlight, thecam().x + x, thecam().y + y, 0);
    gfx_blend(3);
    gfx_colour(255, 255, 255);
}

void tplayerobj::hudsizes(thudsizes& s) const {
    s.inventoryw = static_cast<float>(tinventory::cellsize * inventory->columns());
    s.inventoryh = static_cast<float>(tinventory::cellsize * inventory->rows());
    s.iconw = cls().illnessicon ? static_cast<float>(cls().illnessicon->w) : 0.0f;
    const timage& gauge = meters.empty() ? timage() : meters.front()->img;
    if (gauge) {
        s.metersw = metergap * static_cast<float>(meters.size() - 1) + static_cast<float>(gauge->w);
        s.metersh = static_cast<float>(gauge->h);
    }
    // At its widest, so that the display does not shift while the chance grows.
    s.rescuew = textwidth(rescueline(100.0f));
}

void tplayerobj::drawinterface(const thudlayout& hud) {
    gfx_uiscale(1);
    drawharm();
    for (const auto& i : currentillness) i->draw();
    gfx_uiscale(hud.scale);
    gfx_colour(255, 255, 255);
    inventory->draw(hud.inventory.x, hud.inventory.y, hud.scale);
    drawchosen(hud.name);
    drawillnesses(hud.icons);
    float x = hud.meters.x;
    for (const auto& m : meters) {
        m->draw(x, hud.meters.y);
        x += metergap;
    }
    gfx_colour(255, 255, 255);
    drawtext(rescueline(game ? game->rescue : 0.0f), hud.rescue.x, hud.rescue.y);
}

// A player who hovered a cell to read it sees here what the use key will now take.
void tplayerobj::drawchosen(const tuirect& line) const {
    const auto chosen = inventory->chosen();
    if (!chosen || !font) return;
    const float x = line.x + (line.w - textwidth(chosen->name)) / 2;
    gfx_colour(255, 255, 160);
    drawtext(chosen->name, std::max(line.x, x), line.y);
    gfx_colour(255, 255, 255);
}

// Stacked down beside the inventory, each half a picture below the last.
void tplayerobj::drawillnesses(const tuirect& column) {
    const timage& icon = cls().illnessicon;
    if (!icon) return;
    const float x = column.x + static_cast<float>(icon->hx);
    for (size_t k = 0; k < currentillness.size(); ++k) {
        const float y = column.y + static_cast<float>(icon->hy) + static_cast<float>(static_cast<int32_t>(k) * (icon->h / 2));
        gfx_image(icon, x, y, 0);
        const float left = x - icon->hx, top = y - icon->hy;
        if (game && pointerin(scaled(left), scaled(top), scaled(static_cast<float>(icon->w)), scaled(static_cast<float>(icon->h)))) {
            game->hover->reset();
            game->hover->add(currentillness[k]->name, 0xFFFFFF);
        }
    }
}
