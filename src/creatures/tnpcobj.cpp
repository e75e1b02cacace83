// The animal base: growth, ageing and the dying fade, the animal lists and the daily refill.
#include "creatures/tnpcobj.hpp"

#include <algorithm>
#include <cmath>

#include "environment/tstatus.hpp"
#include "support/encodings.hpp"
#include "support/globals.hpp"
#include "support/numbers.hpp"
#include "support/reader.hpp"
#include "support/trnd.hpp"
#include "support/tsinf.hpp"
#include "world/tcam.hpp"
#include "world/tgame.hpp"

namespace {

constexpr float ticksperday = tgame::ticksperday;
constexpr float fadestep = 0.05f;  // of `killed` per tick: a dying animal is gone in 20 ticks

}  // namespace

tnpcobj::tnpcobj() { sortorder = 6; }
tnpcobj::~tnpcobj() = default;

void tnpcobj::cleanup() {
    if (!game) return;
    auto& list = game->npcs;
    // Erase-remove keeps the survivors in their order, and null entries go as well.
    list.erase(std::remove_if(list.begin(), list.end(), [](const tnpcref& a) { return !a || a->destroyed; }),
               list.end());
}

int32_t tnpcobj::livingcount() {
    if (!game) return 0;
    const auto& list = game->npcs;
    // Dying animals count as gone here, though they stay in the list until the clean-up.
    return static_cast<int32_t>(
        std::count_if(list.begin(), list.end(), [](const tnpcref& a) { return a && a->living(); }));
}

void tnpcobj::nightupd() {
    const auto& defs = npcdefs();
    if (!game || !rnd || defs.empty() || game->columns() == 0 || game->rows() == 0) return;
    // Each pass adds exactly one entry, because copyfrom pushes every copy onto npcs, placed or
    // not, and a destroyed one stays listed until the clean-up. With a limit of 30 and 27 listed,
    // three are made.
    while (static_cast<int32_t>(game->npcs.size()) < game->npclimit) {
        const tnpcref& def = defs[static_cast<size_t>(rnd->rndint(static_cast<int32_t>(defs.size())))];
        // Every animal is made on the bucket tile, so the world updates it wherever it goes.
        auto a = std::static_pointer_cast<tnpcobj>(tobj::newcopy(def, game->bucket, 0, 0, 0));
        const int32_t c = rnd->rndint(game->columns());
        const int32_t r = rnd->rndint(game->rows());
        if (a->placeable(c, r)) {
            a->set(c, r);
        } else {
            // Gone at the next clean-up without a fade: it never stood anywhere to be seen.
            a->tobj::destroy();
        }
    }
}

void tnpcobj::checkdefs(const tstreamref& s) {
    auto& defs = npcdefs();
    // checkdef may report a fault and refuse; anything already refused through fail is refused
    // here too, and then all refused definitions are erased.
    for (const auto& d : defs)
        if (!d->checkdef(s)) d->skipped = 1;
    defs.erase(std::remove_if(defs.begin(), defs.end(), [](const tnpcref& d) { return d->skipped != 0; }),
               defs.end());
}

bool tnpcobj::checkdef(const tstreamref&) { return !skipped; }

void tnpcobj::fail(const std::string& key, const std::string& value, const std::string& what) {
    defwarning(reading, "objects", key, value, what + "; the animal \"" + name + "\" is left out");
    skipped = 1;
}

void tnpcobj::initin(const std::string& key, const std::string& value) {
    if (key == "new") {
        // shared_from_this needs this definition to be owned by a shared_ptr already.
        npcdefs().push_back(std::static_pointer_cast<tnpcobj>(shared_from_this()));
    } else if (key == "file") {
        loadingstep();
        tex.loadimg(readtext(value), -1);
    } else if (key == "speed") {
        std::string a, b;
        readpair(value, a, b);
        speed = readfloat(a);
        // The pair is movement, then turn in whole degrees.
        rotspeed = readint(b);
        rotsp2 = 2.0f * static_cast<float>(rotspeed);
    } else if (key == "growthrate") {
        // Days to grow up; none at all means grown from the first tick.
        const float days = readfloat(value);
        // A growth time of 2 days gives 1 / (2 × ticksperday) a tick, so growth reaches 1 after 2
        // days of ticks; 0 or fewer days gives 1 at once.
        growthrate = days > 0 ? (1.0f / ticksperday) / days : 1.0f;
    } else if (key == "maxage") {
        maxage = static_cast<float>(readint(value));
    }
}

void tnpcobj::copyfrom(const tobjref& def, ttileobj& tile, int32_t tx, int32_t ty, int32_t noreinit) {
    // An animal joins the world's list before tobj::copyfrom runs, even when it is then never
    // placed.
    if (game) game->npcs.push_back(std::static_pointer_cast<tnpcobj>(shared_from_this()));
    if (auto d = std::dynamic_pointer_cast<tnpcobj>(def)) {
        tex.copyfrom(d->tex);
        speed = d->speed;
        rotspeed = d->rotspeed;
        rotsp2 = 2.0f * static_cast<float>(rotspeed);
        growthrate = d->growthrate;
        maxage = d->maxage;
    }
    flips = rnd && rnd->rndint(2) ? -1 : 1;
    tobj::copyfrom(def, tile, tx, ty, noreinit);
    // With reinitialisation a new animal faces a random whole degree, 0 to 359.
    if (!noreinit && rnd) grot = static_cast<float>(rnd->rndint(360));
}

void tnpcobj::destroy() {
    // Dropping killed just below 1 starts the fade and makes living() false, so a second call does
    // nothing. The fade then needs about 20 ticks from 0.99 to 0.
    if (living()) killed -= 0.01f;
}

void tnpcobj::load(const tstreamref& s) {
    tobj::load(s);
    // A bird near the edge may fly a little off the grid: its tile is the nearest one, as
    // while it flew.
    placeat(x, y);
    const int32_t dying = s->readbyte();
    // Any dying animal is saved as byte 1, so after loading its fade starts again from 0.99.
    killed = 1.0f - 0.01f * static_cast<float>(dying);
    grot = static_cast<float>(readvint(s));
    growth = readf24(s);
    if (dying > 1 || grot < 0 || grot >= 360 || !std::isfinite(growth) || growth < 0) s->setbad();
}

void tnpcobj::save(const tstreamref& s) {
    tobj::save(s);
    s->writebyte(killed != 1.0f ? 1 : 0);
    // The heading is stored as whole degrees, so its fraction is lost; iwrap brings it into the
    // 0..359 range that load checks.
    writevint(s, iwrap(static_cast<int32_t>(grot), 360));
    writef24(s, growth);
}

bool tnpcobj::fade() {
    if (killed >= 1.0f) return false;
    killed -= fadestep;
    // The destroyed test keeps the base removal from running twice once killed passes 0.
    if (killed <= 0 && !destroyed) tobj::destroy();
    return true;
}

void tnpcobj::grow() {
    if (adult()) {
        harm();
        growth += 1.0f / ticksperday;
        // Past maxage destroy starts the fade. From the next tick fade returns true, so grow is
        // not called again.
        if (growth > maxage) destroy();
    } else {
        growth += growthrate;
    }
}

void tnpcobj::harm() {}

void tnpcobj::updt() {
    // A dying animal only fades; it neither grows nor moves.
    if (fade()) return;
    grow();
    if (aiupdt()) picktarget();
}

void tnpcobj::turnto(float r) {
    float d = r - grot;
    // The difference is brought into -180..180 so the turn goes the short way. From 350 to 10, d
    // is -340, which becomes +20, so grot grows.
    if (d > 180.0f) d -= 360.0f;
    else if (d < -180.0f) d += 360.0f;
    // Within 2 × rotspeed the heading snaps onto r; otherwise it turns one rotspeed step. With
    // rotspeed 1, a difference of 1.5 snaps.
    if (std::fabs(d) > rotsp2) grot += d >= 0 ? static_cast<float>(rotspeed) : -static_cast<float>(rotspeed);
    else grot = r;
}

void tnpcobj::placeat(float wx, float wy) {
    x = wx;
    y = wy;
    if (!game) return;
    game->gridpos(x, y, ox, oy);
    // The max(0, …) keeps the upper bound from going below 0 on an empty grid, where std::clamp's
    // bounds would be inverted.
    ox = std::clamp(ox, 0, std::max(0, game->columns() - 1));
    oy = std::clamp(oy, 0, std::max(0, game->rows() - 1));
}

void tnpcobj::set(int32_t tx, int32_t ty) {
    // A tile off the grid leaves the animal where it was.
    if (!game || !game->ingrid(tx, ty)) return;
    const ttileobj& t = game->g[static_cast<size_t>(tx)][static_cast<size_t>(ty)];
    ox = tx;
    oy = ty;
    x = t.x + static_cast<float>(game->tilecenterx);
    y = t.y + static_cast<float>(game->tilecentery);
}

void tnpcobj::picktarget() {}
void tnpcobj::hit() {}
int32_t tnpcobj::aiupdt() { return 0; }

void tnpcobj::draw() {
    if (!game || destroyed) return;
    tex.updt();
    const float sx = thecam().x + x, sy = thecam().y + y;
    // Young animals are drawn smaller, and the scale is capped at 1 so old ones do not grow.
    // killed also shrinks a dying animal as it fades.
    const float s = std::min(1.0f, growth);
    const float scalex = s * killed * static_cast<float>(flips), scaley = s * killed;
    gfx_transform(grot, scalex, scaley);
    gfx_colour(0, 0, 0);
    gfx_alpha(game->shadowalpha);
    // The shadow is a black copy shifted by the world's sun direction and shadow length.
    tex.draw(sx + 64.0f * game->rotsin, sy - 64.0f * game->rotcos * game->shadowlen);
    gfx_alpha(1);
    const auto grey = std::clamp(static_cast<int32_t>(game->brightness), 0, 255);
    gfx_colour(grey, grey, grey);
    tex.draw(sx, sy);
    // The transform is reset so later draws are not scaled or turned.
    gfx_transform(0, 1, 1);
}
