// The tree house: where it may stand, using and leaving it, and its record.
#include "objects/ttreehouseobj.hpp"

#include "creatures/tplayerobj.hpp"
#include "objects/tobjtools.hpp"
#include "support/encodings.hpp"
#include "support/globals.hpp"
#include "support/reader.hpp"
#include "world/tgame.hpp"


namespace {

constexpr int32_t inuse = 1, empty = 0;           // frames of the picture
constexpr int32_t sortinuse = 5, sortempty = 6;   // draw layers

}  // namespace

ttreehouseobj::ttreehouseobj() { sortorder = sortempty; }
ttreehouseobj::~ttreehouseobj() = default;

int32_t ttreehouseobj::placeable(int32_t tx, int32_t ty) {
    if (!game || !game->ingrid(tx, ty)) return 0;
    const ttileobj& t = game->g[static_cast<size_t>(tx)][static_cast<size_t>(ty)];
    if (!t.findtree() || !t.tex || (t.tex->biomes & allowedbiomes) == 0) return 0;
    const int32_t s = waterlevel < 0 ? -1 : 1;
    return t.tex->water * s <= waterlevel ? 1 : 0;
}

void ttreehouseobj::initin(const std::string& key, const std::string& value) {
    if (key == "file") loadstrip(tex, value, false);
    else if (key == "warmth") cls().warmth = readint(value);
}

tobjref ttreehouseobj::newinstance() const { return std::make_shared<ttreehouseobj>(); }

void ttreehouseobj::copyfrom(const tobjref& def, ttileobj& tile, int32_t tx, int32_t ty,
                             int32_t noreinit) {
    if (auto d = std::dynamic_pointer_cast<ttreehouseobj>(def)) tex.copyfrom(d->tex);
    tobj::copyfrom(def, tile, tx, ty, noreinit);
}

void ttreehouseobj::claim(int32_t sign) {
    if (ttileobj* t = tileof(*this)) t->warmth += sign * cls().warmth;
    for (int32_t dx = -1; dx <= 1; ++dx)
        for (int32_t dy = -1; dy <= 1; ++dy) {
            // The edge of the island has fewer neighbours.
            if ((dx == 0 && dy == 0) || !game->ingrid(ox + dx, oy + dy)) continue;
            game->g[static_cast<size_t>(ox + dx)][static_cast<size_t>(oy + dy)].impassable += sign;
        }
}

void ttreehouseobj::turnon() {
    sortorder = sortinuse;
    if (game) claim(1);
    tex.frame = inuse;
}

void ttreehouseobj::turnoff() {
    sortorder = sortempty;
    if (game) claim(-1);
    // Only a castaway in the tree house climbs down: the dead stay where they are, and one
    // asleep elsewhere is not woken.
    int32_t pc = 0, pr = 0;
    if (player && player->alive && game && game->playertile(pc, pr) && pc == ox && pr == oy)
        player->setstate(tplayerobj::swalk);
    tex.frame = empty;
}

void ttreehouseobj::reinit() {
    y = footy(ox, oy, tex.img);
    if (active) turnon();
}

void ttreehouseobj::destroy() {
    if (destroyed) return;
    if (active) {
        active = 0;
        turnoff();
    }
    tobj::destroy();
}

int32_t ttreehouseobj::toggle(const tobjref& user) {
    // An animal's use would wake or move the castaway wherever they are; the dead do not climb.
    if (!user || !player || user.get() != player.get() || !player->alive || destroyed) return 0;
    active = active ? 0 : 1;
    if (active) turnon();
    else turnoff();
    return 1;
}

void ttreehouseobj::draw() { drawshaded(*this, tex.img, static_cast<int32_t>(tex.frame), true); }

void ttreehouseobj::load(const tstreamref& s) {
    tobj::load(s);
    if (!s) return;
    ox = readvint(s);
    oy = readvint(s);
    active = s->readbyte() ? 1 : 0;
}

void ttreehouseobj::save(const tstreamref& s) {
    tobj::save(s);
    if (!s) return;
    writevint(s, ox);
    writevint(s, oy);
    s->writebyte(active);
}
