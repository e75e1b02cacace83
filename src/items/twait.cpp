// The timed wait.
#include "items/twait.hpp"

#include "items/titem.hpp"
#include "support/globals.hpp"
#include "support/pngfont.hpp"
#include "support/timgbox.hpp"
#include "support/twin.hpp"
#include "world/tgame.hpp"

namespace {

const char updttag = 0, drawtag = 0;

}  // namespace

void twait::reset(int32_t ticks, const std::string& caption, const std::shared_ptr<titem>& item) {
    breakoff();
    txt = caption;
    time = maxtime = ticks;
    // A wait without a duration would divide by zero: its bar is simply full.
    wt = ticks > 0 ? static_cast<float>(w) / static_cast<float>(ticks) : 0.0f;
    fromitem = item;
}

void twait::start(int32_t ticks, const std::string& caption, const std::shared_ptr<titem>& item) {
    reset(ticks, caption, item);
    // A wait already on the stack (under a message box, say) just goes on with the new
    // values: a second wait mode would end the same wait twice.
    if (game && game->meth && !game->meth->has(modedraw())) game->meth->add(mode());
}

void twait::breakoff() {
    if (time <= 0 || !fromitem) return;
    const std::shared_ptr<titem> item = fromitem;
    fromitem = nullptr;
    item->cancelwait();
}

void twait::updt() {
    --time;
    if (time > 0) return;
    if (game && game->meth) game->meth->sub();
    // Let go of first: afterwait() may start the next wait, which sets its own item.
    const std::shared_ptr<titem> item = fromitem;
    fromitem = nullptr;
    if (!item) return;
    // An item used up meanwhile (eaten, spoilt, thrown away) has nothing left to give.
    if (item->destroyed) {
        item->cancelwait();
        return;
    }
    item->afterwait();
}

// The place is worked out in canvas pixels (centred, at half height) and drawn in interface
// coordinates, which the world scales by the interface scale: without the conversion a large
// interface pushed the bar off the bottom of the canvas.
void twait::draw() const {
    const float cw = static_cast<float>(thecanvas().cw);
    const float h = static_cast<float>(thecanvas().h / 2) * settings.uiscaleinv;
    const float x = (cw - 100 * settings.uiscale) * settings.uiscaleinv;
    const float done = maxtime > 0 ? wt * static_cast<float>(maxtime - time) : static_cast<float>(w);
    gfx_colour(255, 128, 64);
    gfx_rect(x, h, done, 20);
    gfx_colour(255, 255, 255);
    drawtext(txt, x, h - static_cast<float>(textheight) - 10);
    const float corner = box && box->corner ? static_cast<float>(box->corner->w) : 0.0f;
    if (box) box->draw(x - corner, h, corner + w, 20);
}

tmethdata twait::mode() {
    return tmethdata{tmethfn(), tmethfn(), tmethfn(&updttag, [this] { updt(); }),
                     tmethfn(&drawtag, [this] { draw(); }), [this] { breakoff(); }};
}

tmethfn twait::modedraw() { return tmethfn(&drawtag, {}); }
