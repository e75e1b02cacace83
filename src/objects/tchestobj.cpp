// Chests: their grid, opening and closing, animals rummaging, drawing and their record.
#include "objects/tchestobj.hpp"

#include "creatures/tplayerobj.hpp"
#include "items/thover.hpp"
#include "items/tinventory.hpp"
#include "items/titem.hpp"
#include "items/tmeth.hpp"
#include "objects/tobjtools.hpp"
#include "support/globals.hpp"
#include "support/pngfont.hpp"
#include "support/reader.hpp"
#include "support/trnd.hpp"
#include "world/tgame.hpp"


namespace {

constexpr int32_t titlecolour = 0xFFFF;  // yellow
constexpr int32_t white = 0xFFFFFF;
constexpr int32_t columns = 3, rows = 3;
constexpr int32_t rummagechance = 50;    // percent of visits that break something
constexpr int32_t earshot = 4;           // tiles within which a rummaging animal is heard

// The index picks one of the chests' shared sounds. Nothing plays without a sound system or when
// the list is too short.
void play(int32_t which, float volume) {
    if (snd && which < static_cast<int32_t>(tchestobj::cls().sounds.size()))
        snd->playsmp(tchestobj::cls().sounds[static_cast<size_t>(which)], 1.0f, volume);
}

}  // namespace

// ---- Any placed object with a grid

tinventoryobj::tinventoryobj() : inventory(std::make_shared<tinventory>()) {}
tinventoryobj::~tinventoryobj() = default;

// Every cell is checked by its index. A grid of no cells holds nothing.
bool tinventoryobj::holdsitems() const {
    for (int32_t i = 0; i < inventory->columns() * inventory->rows(); ++i)
        if (inventory->at(i)) return true;
    return false;
}

// Only one object is `interact` at a time, so another open one closes first. The stack's add skips
// the mode if it is already on top.
void tinventoryobj::open() {
    if (!game || !game->meth) return;
    if (game->interact && game->interact.get() != this)
        if (auto other = std::dynamic_pointer_cast<tinventoryobj>(game->interact)) other->close();
    active = 1;
    game->interact = shared_from_this();
    game->meth->add(chestmode());
}

// `active` is cleared even when this chest is not the open one. Removing the mode runs chestleft,
// which also ends a drag from this grid.
void tinventoryobj::close() {
    active = 0;
    if (!game || game->interact.get() != this) return;
    // The mode's leave clears `interact` however the mode goes (death, a load, this).
    game->meth->remove(chestmodedraw());
    game->interact = nullptr;
}

// The base marks the chest first, and the early return keeps a second call from closing it again.
void tinventoryobj::destroy() {
    if (destroyed) return;
    tobj::destroy();
    close();
}

// The inventory record follows the base record, in the same order save writes them.
void tinventoryobj::load(const tstreamref& s) {
    tobj::load(s);
    inventory->load(s);
}

void tinventoryobj::save(const tstreamref& s) {
    tobj::save(s);
    inventory->save(s);
}

// ---- The chest

tchestobj::tchestobj() {
    sortorder = 6;
    cantoggle = 1;
}
tchestobj::~tchestobj() = default;

void tchestobj::initin(const std::string& key, const std::string& value) {
    if (key == "file") cls().img = loadpicture(value);
    else if (key == "sound") readsoundlist(value, cls().sounds);
    else if (key == "msgnotempty") tinventoryobj::cls().msgnotempty = readtext(value);
}

tobjref tchestobj::newinstance() const { return std::make_shared<tchestobj>(); }

void tchestobj::copyfrom(const tobjref& def, ttileobj& tile, int32_t tx, int32_t ty,
                         int32_t noreinit) {
    // The grid is sized to 3 x 3 before the base copy runs.
    inventory->reset(columns, rows);
    tobj::copyfrom(def, tile, tx, ty, noreinit);
}

// Only the player's use opens or closes the chest and returns 1. Any other user is treated as an
// animal: it may break one item, makes the opening sound within earshot and returns 0.
int32_t tchestobj::toggle(const tobjref& user) {
    if (destroyed) return 0;
    if (user && player && user.get() == player.get()) {
        if (active) {
            close();
            play(0, 1);
        } else {
            open();
            play(1, 1);
        }
        return 1;
    }
    // rndint(100) below 50 breaks something on half of the visits. The column check keeps rndint
    // away from an empty range.
    if (rnd && rnd->rndint(100) < rummagechance && inventory->columns() > 0) {
        const int32_t c = rnd->rndint(inventory->columns()), r = rnd->rndint(inventory->rows());
        auto& cell = inventory->g[static_cast<size_t>(c)][static_cast<size_t>(r)];
        if (const auto it = cell) {
            // Emptied at once: a chest beyond the update range would keep (and save) the
            // broken item until the castaway came near.
            it->destroy();
            cell = nullptr;
            if (tinventory::drag().dragitem == it) tinventory::enddrag();
        }
    }
    const int32_t d = playerdistance(*this);
    if (d < earshot) play(1, hearing(d, earshot));
    return 0;
}

void tchestobj::destroy() {
    // Taken before the base destroy, which clears `interact` through close.
    const bool open = active && game && game->interact.get() == this;
    tinventoryobj::destroy();
    // Closed by its end, it still shuts with its sound.
    if (open) play(0, 1);
}

void tchestobj::updt() { inventory->updt(); }

void tchestobj::draw() { drawshaded(*this, cls().img, 0, true); }

// Each item definition is counted over every cell, and kinds with none are left out. Three items
// of one kind give "3x " followed by its name.
std::vector<std::string> tchestobj::contents() const {
    std::vector<std::string> lines;
    for (const auto& d : titem::itemdefs()) {
        int32_t n = 0;
        for (const auto& column : inventory->g)
            for (const auto& it : column) n += it && it->id == d->id ? 1 : 0;
        if (n > 0) lines.push_back(std::to_string(n) + "x " + d->name);
    }
    return lines;
}

void tchestobj::hoverinfo() {
    if (!game || !game->hover) return;
    // The name comes first in the title colour, then one white line for each kind of item.
    game->hover->add(name, titlecolour);
    for (const auto& line : contents()) game->hover->add(line, white);
}

// `y` moves down one text height for each line drawn. The caller's `y` ends below the last line,
// and the colour is left at 255,255,0.
void tchestobj::drawtileinfo(int32_t& y) {
    drawtext(name, 10, static_cast<float>(y));
    y += textheight;
    gfx_colour(255, 255, 255);
    for (const auto& line : contents()) {
        drawtext(line, 10, static_cast<float>(y));
        y += textheight;
    }
    gfx_colour(255, 255, 0);
}
