// The mode stack.
#include "items/tmeth.hpp"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "creatures/tplayerobj.hpp"
#include "environment/tmsg.hpp"
#include "items/tinventory.hpp"
#include "objects/tchestobj.hpp"
#include "objects/tobj.hpp"
#include "support/globals.hpp"
#include "support/pngfont.hpp"
#include "support/thudlayout.hpp"
#include "support/twin.hpp"
#include "world/tgame.hpp"

namespace {

void donothing() {}

const char msgmodetag = 0;  // shared by the draw functions of every message box mode
const tmeth* boxstack = nullptr;  // the stack message boxes push onto, if any
const char buildmenutag = 0;      // the draw function of the build menu mode
const char chesttag = 0;          // the draw function of the chest mode

void playerkeys() {
    if (const tobjref p = game ? game->playerobj() : nullptr) p->updkey();
}

void playerheldkeys() {
    if (const tobjref p = game ? game->playerobj() : nullptr) p->updtkey();
}

// The keys act on the menu alone: the use key and the cursor keys would otherwise reach the
// castaway's own grid as well. The mouse still reaches it, where a click on the hammer
// closes the menu. The dead choose nothing.
void buildmenukeys() {
    if (player && !player->alive) return;
    if (player) player->updpointer();
    // Held here: the click may have closed the menu, and a plan's use may replace it.
    const std::shared_ptr<tinventory> menu = game ? game->buildmenu : nullptr;
    if (!menu || !menu->updkey()) return;
    if (player) player->wakefor(*menu);
    menu->use();
}

// A grid over the world (the build menu, an open chest) with its title above it, at its place
// of the interface, drawn at the interface size or smaller where it would leave the canvas.
void drawgrid(const std::string& title, tinventory& grid) {
    constexpr float gx = 200, titley = 220, gy = 250, margin = 10;
    const auto cw = static_cast<float>(thecanvas().w), ch = static_cast<float>(thecanvas().h);
    const auto gw = static_cast<float>(tinventory::cellsize * grid.columns());
    const auto gh = static_cast<float>(tinventory::cellsize * grid.rows());
    const float s = fitscale(settings.uiscale, cw - margin, ch - margin, gx + gw, gy + gh);
    gfx_uiscale(s);
    drawtext(title, gx, titley);
    grid.draw(gx, gy, s);
    gfx_uiscale(settings.uiscale);
}

std::shared_ptr<tinventoryobj> openchest() {
    return game ? std::dynamic_pointer_cast<tinventoryobj>(game->interact) : nullptr;
}

void chestkeys() {
    playerkeys();
    // Held here: the player's keys may have closed the chest.
    if (const auto chest = openchest()) chest->inventory->updkey();
}

void chestleft() {
    if (const auto chest = openchest()) {
        chest->active = 0;
        // Its grid is no longer drawn: a drag from it would end as a throw, out of sight.
        if (tinventory::drag().dragsource == chest->inventory.get()) tinventory::enddrag();
    }
    if (game) game->interact = nullptr;
}

}  // namespace

tmethfn::tmethfn() : named(&donothing) {}

tmethfn::tmethfn(void (*f)()) : named(f ? f : &donothing) {}

tmethfn::tmethfn(const void* t, std::function<void()> bound) : tag(t), fn(std::move(bound)) {}

void tmethfn::operator()() const {
    if (named) {
        named();
    } else if (fn) {
        fn();
    }
}

tmeth::~tmeth() {
    if (boxstack != this) return;
    tmsg::modes = {};
    boxstack = nullptr;
}

void tmeth::reset() {
    // Taken off first: a leaving mode's owner may already push or pop again.
    std::vector<tmethdata> gone;
    gone.swap(d);
    for (size_t i = gone.size(); i-- > 0;) leave(gone[i]);
}

void tmeth::leave(const tmethdata& mode) {
    if (mode.leave) mode.leave();
}

void tmeth::add(const tmethfn& updkey, const tmethfn& updtkey, const tmethfn& updt,
                const tmethfn& draw) {
    add(tmethdata{updkey, updtkey, updt, draw});
}

void tmeth::add(const tmethdata& mode) {
    if (ontop(mode.draw)) return;
    d.push_back(mode);
}

void tmeth::sub() {
    if (d.size() <= 1) return;
    const tmethdata top = d.back();
    d.pop_back();
    leave(top);
}

void tmeth::remove(const tmethfn& drawfn) {
    for (size_t i = d.size(); i-- > 1;) {
        if (d[i].draw == drawfn) {
            const tmethdata gone = d[i];
            d.erase(d.begin() + static_cast<std::ptrdiff_t>(i));
            leave(gone);
            return;
        }
    }
}

void tmeth::updkey() {
    if (d.empty()) return;
    const tmethfn f = d.back().updkey;
    f();
}

void tmeth::updtkey() {
    if (d.empty()) return;
    const tmethfn f = d.back().updtkey;
    f();
}

void tmeth::updt() {
    if (d.empty()) return;
    const tmethfn f = d.back().updt;
    f();
}

void tmeth::draw() {
    for (size_t i = 0; i < d.size(); ++i) {
        const tmethfn f = d[i].draw;
        f();
    }
}

bool tmeth::ontop(const tmethfn& drawfn) const { return !d.empty() && d.back().draw == drawfn; }

bool tmeth::has(const tmethfn& drawfn) const {
    for (const auto& mode : d)
        if (mode.draw == drawfn) return true;
    return false;
}

tmethfn msgmodedraw() { return tmethfn(&msgmodetag, {}); }

void installmessagemodes(tmeth& m) {
    // Every box binds its own handlers; the tags make them count as the same functions.
    static const char keytag = 0, heldtag = 0;
    boxstack = &m;
    tmsg::modes.ontop = [&m] { return m.ontop(msgmodedraw()); };
    tmsg::modes.push = [&m](tmsg& box) {
        // The box's own updkey runs onconfirm when a confirming box gets its first button,
        // so the confirming variant needs no handler of its own.
        m.add(tmethfn(&keytag, [&box] { box.updkey(); }), tmethfn(&heldtag, [&box] { box.updtkey(); }),
              tmethfn(), tmethfn(&msgmodetag, [&box] { box.draw(); }));
    };
    // Only the box's own mode is taken off: a mode pushed over an open box (an illness's
    // wait, say) stays where it is, and no closed box is left behind in the stack.
    tmsg::modes.pop = [&m] { m.remove(msgmodedraw()); };
}

tmethdata playmode() { return tmethdata{tmethfn(&playerkeys), tmethfn(&playerheldkeys), tmethfn(), tmethfn()}; }

tmethdata buildmenumode(const std::string& title) {
    return tmethdata{tmethfn(&buildmenukeys), tmethfn(&playerheldkeys), tmethfn(), tmethfn(&buildmenutag, [title] {
                         if (game && game->buildmenu) drawgrid(title, *game->buildmenu);
                     })};
}

tmethfn buildmenudraw() { return tmethfn(&buildmenutag, {}); }

tmethdata chestmode() {
    return tmethdata{tmethfn(&chestkeys), tmethfn(&playerheldkeys), tmethfn(), tmethfn(&chesttag, [] {
                         const auto chest = openchest();
                         if (chest) drawgrid(chest->name, *chest->inventory);
                     }),
                     &chestleft};
}

tmethfn chestmodedraw() { return tmethfn(&chesttag, {}); }
