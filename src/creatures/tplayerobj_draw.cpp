// The castaway on screen: its body and strike, and the heads-up display over the world.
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
#include "world/tcam.hpp"
#include "world/tgame.hpp"

namespace {

constexpr float hudtop = 10;        // interface units from the canvas's top edge
constexpr float inventoryx = 240;   // left edge of the inventory
constexpr float metergap = 30;      // from one gauge to the next
constexpr float iconmargin = 6;     // between the inventory and the illness icons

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

void tplayerobj::drawinterface() {
    gfx_uiscale(1);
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
