// The castaway's movement states: steps, the shore, sitting down, sleep and the fast clock.
#include "creatures/tplayerstate.hpp"

#include <algorithm>
#include <cmath>

#include "creatures/tmeter.hpp"
#include "creatures/tplayerobj.hpp"
#include "environment/tmsg.hpp"
#include "environment/tstatus.hpp"
#include "items/tmeth.hpp"
#include "items/twait.hpp"
#include "objects/tlightobj.hpp"
#include "support/encodings.hpp"
#include "support/globals.hpp"
#include "support/numbers.hpp"
#include "support/reader.hpp"
#include "world/tcam.hpp"
#include "world/tgame.hpp"
#include "world/ttileobj.hpp"

namespace {

// A longer step is scaled down to this length in move and keeps its direction: for example, (6, 8)
// has length 10 and becomes (4.8, 6.4).
constexpr float maxstep = 8.0f;  // world units a step may cover

// Dereferences the global player without a test, so each caller here checks player first.
tmeter& need(int32_t index) { return player->meter(index); }

// Does nothing when there is no sound system.
void playsound(tsmp& s) {
    if (snd) snd->playsmp(s, 1, 1);
}

// Thirst, hunger and tiredness grow by the factor f this tick.
void scaleneeds(float f) {
    need(tplayerobj::mthirst).modifier *= f;
    need(tplayerobj::mhunger).modifier *= f;
    need(tplayerobj::msleep).modifier *= f;
}

// False without a game or without meth; true only while a drawing twait mode is on top.
bool waitontop() { return game && game->meth && game->meth->ontop(twait::modedraw()); }

// The state at a position of the list, or null.
std::shared_ptr<tplayerstate> state(int32_t n) {
    if (!player) return nullptr;
    const auto& list = player->playerstates;
    return n >= 0 && n < static_cast<int32_t>(list.size()) ? list[static_cast<size_t>(n)] : nullptr;
}

// The shore changes the state only when it differs: stepping along it keeps the walk's count.
void become(int32_t n) {
    auto s = state(n);
    // The shared pointers are compared, not the indices, so setstate is not called again for the
    // state already current.
    if (!s || !player || player->currentstate == s) return;
    player->setstate(n);
}

// Any nonzero warmth counts, negative values included; a missing player or tile is not warm.
bool warmtile() {
    const ttileobj* t = player ? player->tile() : nullptr;
    return t && t->warmth != 0;
}

// True when any object on the tile is of kind "river"; null entries are skipped.
bool riveron(const ttileobj& t) {
    for (const auto& o : t.o)
        if (o && tobj::iskind(*o, "river")) return true;
    return false;
}

}  // namespace

tplayerstate::tplayerstate() = default;
tplayerstate::~tplayerstate() = default;

void tplayerstate::initin(const std::string& key, const std::string& value) {
    // Only the "file" key is handled here; states with their own keys call this first and then
    // read theirs.
    if (key != "file") return;
    loadingstep();
    img.loadimg(readtext(value), -1);
}

void tplayerstate::set() {
    start();
    reset();
}

void tplayerstate::start() {}
void tplayerstate::reset() {}
void tplayerstate::load(const tstreamref&) {}
void tplayerstate::save(const tstreamref&) {}
void tplayerstate::updtkey(float, float) {}
void tplayerstate::updt() {}

int32_t tplayerstate::move(float dx, float dy, int32_t turn) {
    if (!player || !game) return 0;
    tplayerobj& p = *player;
    if (turn) p.rot = angleto(dx, -dy);
    const float l = std::sqrt(dx * dx + dy * dy);
    if (l > maxstep) {
        dx *= maxstep / l;
        dy *= maxstep / l;
    }
    // The old position and grid cell are kept so that a refused step restores all four values
    // exactly.
    const float oldx = p.x, oldy = p.y;
    const int32_t oldc = p.ox, oldr = p.oy;
    p.x += dx;
    p.y += dy;
    game->gridpos(p.x, p.y, p.ox, p.oy);
    ttileobj* t = p.tile();
    // Texture number 0 counts as deep sea. It is refused like an impassable tile or a tile with no
    // texture, and only deep sea posts the swim message, while castonce(castswim) returns false.
    const bool deepsea = t && t->tex && t->tex->num == 0;
    if (!t || !t->tex || t->impassable || deepsea) {
        if (deepsea && !game->castonce(tgame::castswim))
            game->msg->set(tplayerobj::cls().msgswim[0], tplayerobj::cls().msgswim[1], 0, 0, 0, 0);
        p.x = oldx;
        p.y = oldy;
        p.ox = oldc;
        p.oy = oldr;
        // The player is left exactly where it was, so callers skip the animation and the need
        // scaling.
        return 0;
    }
    // Reveal and the tile's step sound happen only when the grid cell changed, not for a step
    // inside the same cell.
    if (p.ox != oldc || p.oy != oldr) {
        p.reveal();
        t->playsnd();
    }
    // Runs after every accepted step with the cell just left, even when the cell did not change.
    p.carrylight(oldc, oldr);
    // The tile's water is negated and compared with the player's waterlevel. With waterlevel -2,
    // water 3 gives -3 <= -2 and the player swims; water 1 gives -1 > -2, so a swimmer walks
    // again.
    if (-t->tex->water <= p.waterlevel) {
        become(tplayerobj::sswim);
    } else if (p.currentstate == state(tplayerobj::sswim)) {
        become(tplayerobj::swalk);
    }
    return 1;
}

void tplayerstate::basedraw(float x, float y) {
    const ttileobj* t = player ? player->tile() : nullptr;
    const float light = t ? static_cast<float>(t->light) : 0.0f;
    // The tile's light adds to the brightness (255 without a game), and the sum is clamped to a
    // grey level. Brightness 200 with light 80 gives 255, and with light -250 it gives 0.
    const int32_t c = std::clamp(static_cast<int32_t>((game ? game->brightness : 255.0f) + light), 0, 255);
    gfx_colour(c, c, c);
    gfx_transform(player ? player->rot : 0.0f, 1, 1);
    img.draw(x, y);
}

void tplayerstate::shadowdraw(float x, float y) {
    if (game) {
        // The shadow is the body image, turned further by shadowrot, stretched by shadowlen and
        // drawn black at shadowalpha. Alpha goes back to 1 so the body draws opaque.
        gfx_transform((player ? player->rot : 0.0f) + game->shadowrot, 1, game->shadowlen);
        gfx_colour(0, 0, 0);
        gfx_alpha(game->shadowalpha);
        img.draw(x, y);
        gfx_alpha(1);
    }
    // Without a game no shadow is drawn, but the body still is.
    basedraw(x, y);
}

void tplayerstate::draw(float x, float y) { basedraw(x, y); }

// ---- Walking

void tstatewalk::initin(const std::string& key, const std::string& value) {
    tplayerstate::initin(key, value);
    if (key == "stillframe") stillframe = readint(value);
}

// Entering the walk puts the world back on the awake tick rate that sleep replaced.
void tstatewalk::start() { tickrate = awakerate; }
void tstatewalk::reset() { time = sitdelay; }
void tstatewalk::load(const tstreamref& s) { time = readvint(s); }
void tstatewalk::save(const tstreamref& s) { writevint(s, time); }

void tstatewalk::updtkey(float dx, float dy) {
    if (!player || !player->pressed) return;
    // Every tick with a key held restarts the sit countdown, even when the step is then refused.
    reset();
    if (!move(dx, dy, 1)) return;
    // The animation advances and the needs double only for a step actually taken.
    img.updt();
    scaleneeds(2);
}

void tstatewalk::updt() {
    if (!player || player->pressed) return;
    // Standing still shows the fixed frame instead of the walking animation's current one.
    img.frame = static_cast<float>(stillframe);
    const ttileobj* t = player->tile();
    // A river bank is warm enough to rest by, but nobody sits down in the water's way.
    if (!t || t->warmth == 0 || riveron(*t)) return;
    // Counts one still tick on a warm, riverless tile. From 96, the 96th such tick reaches 0 and
    // the castaway sits at once. Leaving the warm tile pauses the count and does not reset it.
    if (time > 0) time -= 1;
    if (time == 0) player->setstate(tplayerobj::ssit);
}

void tstatewalk::draw(float x, float y) { shadowdraw(x, y); }

// ---- Seated

void tstatesit::reset() { time = sleepdelay; }
void tstatesit::load(const tstreamref& s) { time = readvint(s); }
void tstatesit::save(const tstreamref& s) { writevint(s, time); }

void tstatesit::updtkey(float, float) {
    // Only acts while this object is the player's current state.
    if (player && player->pressed && player->currentstate.get() == this) player->setstate(tplayerobj::swalk);
}

void tstatesit::updt() {
    if (!player) return;
    // Sitting adds 0.001 to health's modifier each tick and slows the other needs to 0.8.
    need(tplayerobj::mhealth).modifier += 0.001f;
    scaleneeds(0.8f);
    const tmeter& rest = need(tplayerobj::msleep);
    // The countdown runs only while the sleep meter is at or below its lo mark; above it the count
    // is paused, not reset.
    if (rest.pos > rest.lo) return;
    // The countdown waits while a timed action runs.
    if (time > 0 && !waitontop()) time -= 1;
    if (time == 0) player->setstate(tplayerobj::ssleep);
}

void tstatesit::draw(float x, float y) { shadowdraw(x, y); }

// ---- Swimming

void tstateswim::initin(const std::string& key, const std::string& value) {
    tplayerstate::initin(key, value);
    if (key == "stillframe") stillframe = readint(value);
}

// Each entry into swimming splashes; become keeps repeated shore steps from entering again.
void tstateswim::start() { playsound(tplayerobj::cls().splashsound); }

// Unlike walking there is no countdown here, and a refused step leaves the frame and the needs
// untouched.
void tstateswim::updtkey(float dx, float dy) {
    if (!player || !player->pressed || !move(dx, dy, 1)) return;
    img.updt();
    scaleneeds(2);
}

void tstateswim::updt() {
    if (player && !player->pressed) img.frame = static_cast<float>(stillframe);
}

// ---- Sleeping

void tstatesleep::start() {
    playsound(tplayerobj::cls().sleepsound);
    // The fast rate stays until a walk or death starts again with awakerate.
    tickrate = sleeprate;
}

void tstatesleep::updtkey(float, float) {
    if (!player) return;
    const tmeter& rest = need(tplayerobj::msleep);
    // Nothing wakes the sleeper before the sleep meter reaches lo. After that, off a warm tile the
    // sleeper wakes at once and silently; on a warm tile only a key press wakes them, with a yawn.
    if (rest.pos < rest.lo) return;
    // Out in the open the castaway wakes as soon as rested enough.
    if (!warmtile()) {
        player->setstate(tplayerobj::swalk);
    } else if (player->pressed) {
        playsound(tplayerobj::cls().yawnsound);
        player->setstate(tplayerobj::swalk);
    }
}

void tstatesleep::updt() {
    if (!player) return;
    need(tplayerobj::mhealth).modifier += 0.004f;
    need(tplayerobj::mthirst).modifier *= 0.4f;
    need(tplayerobj::mhunger).modifier *= 0.5f;
    // The negative factor flips the sign of the sleep modifier, so the meter moves the other way
    // while asleep.
    need(tplayerobj::msleep).modifier *= -1.43f;
    const tmeter& rest = need(tplayerobj::msleep);
    const tmeter& thirst = need(tplayerobj::mthirst);
    const tmeter& hunger = need(tplayerobj::mhunger);
    // Here the sleep meter must be strictly past lo; thirst or hunger at or below their lo marks
    // then wake the castaway on any tile.
    if (rest.pos > rest.lo && (thirst.pos <= thirst.lo || hunger.pos <= hunger.lo)) {
        playsound(tplayerobj::cls().yawnsound);
        player->setstate(tplayerobj::swalk);
    }
}

// ---- Dead

void tstatedead::start() {
    // Whatever the castaway was doing is abandoned without its result.
    if (waitontop()) game->meth->sub();
    // Death also leaves the fast sleep clock.
    tickrate = awakerate;
}
