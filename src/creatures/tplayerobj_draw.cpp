// The castaway on screen: its body and strike, and the heads-up display over the world.
#include <algorithm>
#include <string>

#include "creatures/tillness.hpp"
#include "creatures/tmeter.hpp"
#include "creatures/tplayerobj.hpp"
#include "creatures/tplayerstate.hpp"
#include "items/thover.hpp"
#include "items/tinventory.hpp"
#include "support/globals.hpp"
#include "support/numbers.hpp"
#include "support/pngfont.hpp"
#include "support/tev.hpp"
#include "support/twin.hpp"
#include "world/tcam.hpp"
#include "world/tgame.hpp"

namespace {

constexpr float hudtop = 10;        // interface units from the canvas's top edge
constexpr float inventoryx = 240;   // left edge of the inventory
constexpr float metergap = 30;      // from one gauge to the next
constexpr float iconmargin = 6;     // between the inventory and the illness icons

constexpr int32_t harmbands = 6;    // steps of the red screen edge
constexpr float harmopacity = 0.45f; // of its outermost band
constexpr float harmfade = 0.08f;    // per frame once the hurt stops

float scaled(float v) { return static_cast<float>(static_cast<int32_t>(v * settings.uiscale)); }

std::string rescueline() {
    std::string text = tplayerobj::msgrescue;
    const size_t at = text.find("@1");
    if (at != std::string::npos) text.replace(at, 2, fstr(game ? game->rescue : 0.0f, 1));
    return text;
}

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

void tplayerobj::drawinterface() {
    gfx_uiscale(1);
    drawharm();
    for (const auto& i : currentillness) i->draw();
    gfx_uiscale(settings.uiscale);
    gfx_colour(255, 255, 255);
    inventory->draw(inventoryx, hudtop);
    // The illness icons hang left of x: room for them past the inventory's real cells (their
    // frame makes them wider than a picture's 64 pixels), so they never cover its last column.
    const timage& icon = illnessicon;
    float x = inventoryx + static_cast<float>(tinventory::cellsize * inventory->columns()) + iconmargin +
              (icon ? static_cast<float>(icon->hx) : 0.0f);
    for (size_t k = 0; k < currentillness.size() && icon; ++k) {
        const float y = hudtop + static_cast<float>(static_cast<int32_t>(k) * (icon->h / 2));
        gfx_image(icon, x, y, 0);
        const float left = x - icon->hx, top = y - icon->hy;
        if (game && pointerin(scaled(left), scaled(top), scaled(static_cast<float>(icon->w)), scaled(static_cast<float>(icon->h)))) {
            game->hover->reset();
            game->hover->add(currentillness[k]->name, 0xFFFFFF);
        }
    }
    const float x0 = x;
    for (const auto& m : meters) {
        m->draw(x, hudtop);
        x += metergap;
    }
    gfx_colour(255, 255, 255);
    const timage& gauge = meter(mhealth).img;
    drawtext(rescueline(), x0, static_cast<float>(gauge ? gauge->h : 0) + hudtop);
}
