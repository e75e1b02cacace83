// The fish basket: rolls for a catch, emptying it, drawing and its record.
#include "objects/tfishbasketobj.hpp"

#include "creatures/tplayerobj.hpp"
#include "environment/tmsg.hpp"
#include "items/tinventory.hpp"
#include "objects/tobjtools.hpp"
#include "support/encodings.hpp"
#include "support/globals.hpp"
#include "support/reader.hpp"
#include "support/trnd.hpp"
#include "world/tgame.hpp"


namespace {

constexpr int32_t shortestwait = 3600;   // ticks: 5 game hours
constexpr int32_t longerwait = 172800;   // drawn, then divided by 5: up to 48 hours more

// sound 1 for good news, 0 otherwise, as a quick message.
void tell(const std::string& text, int32_t sound) {
    if (game && game->msg) game->msg->set(text, "", sound, 0, 0, 1);
}

}  // namespace

tfishbasketobj::tfishbasketobj() { sortorder = 4; }
tfishbasketobj::~tfishbasketobj() = default;

// The wait is 3600 ticks plus a fifth of a random draw. For example, a draw of 100000 gives 3600 +
// 20000 = 23600. Without rnd, the wait is 3600.
int32_t tfishbasketobj::catchtime() { return shortestwait + (rnd ? rnd->rndint(longerwait) : 0) / 5; }

void tfishbasketobj::initin(const std::string& key, const std::string& value) {
    if (key == "file") loadstrip(tex, value, true);
    else if (key == "item") cls().catchitem = readint(value);
    else if (key == "msgcatch") cls().msgcatch = readtext(value);
    else if (key == "msgnocatch") cls().msgnocatch = readtext(value);
}

tobjref tfishbasketobj::newinstance() const { return std::make_shared<tfishbasketobj>(); }

// The frame index is set to tex.frames, which draw uses for the empty basket.
void tfishbasketobj::showempty() { tex.frame = static_cast<float>(tex.frames); }

void tfishbasketobj::copyfrom(const tobjref& def, ttileobj& tile, int32_t tx, int32_t ty,
                              int32_t noreinit) {
    if (auto d = std::dynamic_pointer_cast<tfishbasketobj>(def)) tex.copyfrom(d->tex);
    // The random frame lasts only when noreinit is set. A new placement shows the empty basket a
    // few lines below.
    if (rnd && tex.frames > 0) tex.frame = static_cast<float>(rnd->rndint(tex.frames));
    tobj::copyfrom(def, tile, tx, ty, noreinit);
    if (noreinit) return;
    time = catchtime();
    showempty();
}

void tfishbasketobj::updt() {
    if (--time > 0) return;
    // Each roll replaces the one before. A catch nobody took can turn empty at the next roll, half
    // the time, or a coin-free run (no rnd) always catches.
    const bool caught = !rnd || rnd->rndint(2) == 0;
    active = caught ? 1 : 0;
    if (caught) tex.frame = 0;
    else showempty();
    time = catchtime();
}

int32_t tfishbasketobj::toggle(const tobjref& user) {
    const bool castaway = user && player && user.get() == player.get();
    // Using an empty basket does nothing to it. Only the castaway is answered, with the no-catch
    // message.
    if (!active) {
        if (castaway) tell(cls().msgnocatch, 0);
        return castaway ? 1 : 0;
    }
    // Full hands leave the fish in the basket.
    if (castaway && !player->handsfree()) return 1;
    active = 0;
    showempty();
    time = catchtime();
    // Any other user empties the basket and restarts the wait, but gets nothing.
    if (!castaway) return 0;
    player->inventory->add(cls().catchitem);
    tell(cls().msgcatch, 1);
    return 1;
}

void tfishbasketobj::draw() {
    // The basket animates only while it holds a catch. An empty one stays on its empty picture.
    if (active) tex.updt();
    drawshaded(*this, tex.img, static_cast<int32_t>(tex.frame), false);
}

void tfishbasketobj::load(const tstreamref& s) {
    tobj::load(s);
    if (!s) return;
    time = readvint(s);
    // The record is the remaining wait as a var, then active as a byte. An inactive basket is
    // shown empty, since no frame is saved.
    active = s->readbyte() ? 1 : 0;
    if (!active) showempty();
}

void tfishbasketobj::save(const tstreamref& s) {
    tobj::save(s);
    if (!s) return;
    writevint(s, time);
    s->writebyte(active);
}
