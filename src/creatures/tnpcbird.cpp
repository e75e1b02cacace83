// Birds: fly straight over everything to a random tile and circle there for a while.
#include "creatures/tnpcbird.hpp"

#include <algorithm>
#include <cmath>

#include "support/encodings.hpp"
#include "support/globals.hpp"
#include "support/numbers.hpp"
#include "support/reader.hpp"
#include "support/trnd.hpp"
#include "support/tsinf.hpp"
#include "world/tgame.hpp"

namespace {

// The shared sine table when one has been set up, otherwise a table of its own, built once on
// first use, so a bird can move before the shared table exists.
const tsinf& sine() {
    static tsinf fallback(10);
    return sintab ? *sintab : fallback;
}

}  // namespace

tnpcbird::tnpcbird() = default;
tnpcbird::~tnpcbird() = default;

void tnpcbird::initin(const std::string& key, const std::string& value) {
    tnpcobj::initin(key, value);
    if (key == "pause") pause = readhours(value);
}

tobjref tnpcbird::newinstance() const { return std::make_shared<tnpcbird>(); }

void tnpcbird::copyfrom(const tobjref& def, ttileobj& tile, int32_t tx0, int32_t ty0, int32_t noreinit) {
    if (auto d = std::dynamic_pointer_cast<tnpcbird>(def)) pause = d->pause;
    tnpcobj::copyfrom(def, tile, tx0, ty0, noreinit);
    // Unless told not to reinitialise, a new bird heads for a random tile at once.
    if (!noreinit) picktarget();
}

void tnpcbird::load(const tstreamref& s) {
    tnpcobj::load(s);
    tox = readvint(s);
    toy = readvint(s);
    // A negative count is read as 0, so the bird flies instead of circling.
    time = std::max(0, readvint(s));
    const int32_t way = readvint(s);
    // A target off the grid or a circling way other than the two is damage.
    if (!game || !game->ingrid(tox, toy) || way < 0 || way > 1) {
        s->setbad();
        return;
    }
    // The inverse of save's (dir + 1) / 2: way 0 gives -1, way 1 gives +1.
    dir = 2 * way - 1;
    aim();
}

void tnpcbird::save(const tstreamref& s) {
    tnpcobj::save(s);
    writevint(s, tox);
    writevint(s, toy);
    writevint(s, time);
    writevint(s, (dir + 1) / 2);
}

void tnpcbird::aim() {
    if (!game || game->columns() == 0 || game->rows() == 0) return;
    // A target off the grid (a damaged record) becomes the nearest tile on it.
    tox = std::clamp(tox, 0, game->columns() - 1);
    toy = std::clamp(toy, 0, game->rows() - 1);
    const ttileobj& t = game->g[static_cast<size_t>(tox)][static_cast<size_t>(toy)];
    tx = static_cast<int32_t>(t.x + static_cast<float>(game->tilecenterx));
    ty = static_cast<int32_t>(t.y + static_cast<float>(game->tilecentery));
    // The same form of angleto as the flight tick, matching the heading rule of aiupdt's move:
    // -sin along x and +cos along y.
    rot = angleto(x - static_cast<float>(tx), static_cast<float>(ty) - y);
}

void tnpcbird::picktarget() {
    if (!game || !rnd || game->columns() == 0 || game->rows() == 0) return;
    tox = rnd->rndint(game->columns());
    toy = rnd->rndint(game->rows());
    aim();
}

int32_t tnpcbird::aiupdt() {
    if (time > 0) {
        // When the countdown reaches zero the bird reports, and the base updt then picks a new
        // target.
        if (--time == 0) return 1;
        // While circling, the heading turns one degree a tick in the circling direction; fmod
        // keeps it inside ±360.
        grot = std::fmod(grot + static_cast<float>(dir), 360.0f);
    } else {
        // Arrival is judged by tile, not by exact position. The count is at least one tick, so the
        // circling branch above runs next tick.
        if (ox == tox && oy == toy && rnd) {
            time = 1 + rnd->rndint(pause);
            dir = rnd->rndint(2) ? 1 : -1;
        }
        rot = angleto(x - static_cast<float>(tx), static_cast<float>(ty) - y);
        turnto(rot);
    }
    // The bird always moves along its heading grot, not along rot. Turning grot in place makes it
    // circle; while flying, turnto brings grot onto rot.
    placeat(x - sine().dsin(grot) * speed, y + sine().dcos(grot) * speed);
    return 0;
}
