// Loot: laying it down, picking it up, its ageing, drawing and record.
#include "objects/tlootobj.hpp"

#include "creatures/tplayerobj.hpp"
#include "items/tinventory.hpp"
#include "items/titem.hpp"
#include "items/titemtools.hpp"
#include "objects/tobjtools.hpp"
#include "support/codes.hpp"
#include "support/globals.hpp"
#include "support/texts.hpp"
#include "world/tgame.hpp"

namespace {

constexpr float half = 32;  // an item's picture fills 64 units, as a tile does

}  // namespace

// The inventory exists from construction, so both copyfrom and load can use it.
tlootobj::tlootobj() : inventory(std::make_shared<tinventory>()) { sortorder = 4; }
tlootobj::~tlootobj() = default;

std::shared_ptr<titem> tlootobj::drop(int32_t id, int32_t c, int32_t r) {
    const tobjref def = tobj::def(obj_loot);
    if (!def || !game || !game->ingrid(c, r)) return nullptr;
    // A definition under obj_loot of another class yields null, and nothing is made.
    if (!std::dynamic_pointer_cast<tlootobj>(def)) return nullptr;
    const auto loot = std::static_pointer_cast<tlootobj>(
        tobj::newcopy(def, game->g[static_cast<size_t>(c)][static_cast<size_t>(r)], c, r, 0));
    const auto it = loot->inventory->add(id);
    // If the item can't be added, the empty loot is destroyed and null returned.
    if (!it) loot->destroy();
    return it;
}

std::shared_ptr<titem> tlootobj::item() const { return inventory->at(0); }

tobjref tlootobj::newinstance() const { return std::make_shared<tlootobj>(); }

void tlootobj::copyfrom(const tobjref& def, ttileobj& tile, int32_t tx, int32_t ty,
                        int32_t noreinit) {
    // The grid is reset to one cell before the base appends the object.
    inventory->reset(1, 1);
    tobj::copyfrom(def, tile, tx, ty, noreinit);
}

int32_t tlootobj::toggle(const tobjref& user) {
    // Only the castaway's own use counts; animals get 0.
    if (destroyed || !user || !player || user.get() != player.get()) return 0;
    const auto it = item();
    // Full hands still return 1 (handled), leaving the thing where it lies.
    if (!it || !player->handsfree()) return 1;
    // The cell is cleared first, so the item is never held by both inventories.
    inventory->g[0][0] = nullptr;
    player->inventory->put(it);
    titem::quickmsg(replaceall(titemhand::cls().msgfinditem, "@1", it->name), 1);
    destroy();
    return 1;
}

void tlootobj::updt() {
    inventory->updt();
    // When ageing leaves no item, the loot removes itself.
    if (!item()) destroy();
}

void tlootobj::draw() {
    const auto it = item();
    if (!it) return;
    const int32_t grey = shadegrey(*this);
    gfx_colour(grey, grey, grey);
    // The picture is offset by half its 64 units, so it centres on the anchor.
    it->draw(screenx(*this) - half, screeny(*this) - half);
    gfx_colour(255, 255, 255);
}

void tlootobj::hoverinfo() {
    if (const auto it = item()) it->hoverinfo();
}

void tlootobj::load(const tstreamref& s) {
    tobj::load(s);
    inventory->load(s);
}

void tlootobj::save(const tstreamref& s) {
    tobj::save(s);
    inventory->save(s);
}
