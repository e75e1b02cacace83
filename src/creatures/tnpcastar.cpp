// Walking animals: they follow paths the world's search finds, to a random place, to the
// castaway or to something they can use.
#include "creatures/tnpcastar.hpp"

#include <algorithm>
#include <cmath>

#include "creatures/tplayerobj.hpp"
#include "objects/ttreeobj.hpp"
#include "support/encodings.hpp"
#include "support/globals.hpp"
#include "support/numbers.hpp"
#include "support/reader.hpp"
#include "support/trnd.hpp"
#include "world/tgame.hpp"

// ---- tnpcastar

tnpcastar::tnpcastar() = default;
tnpcastar::~tnpcastar() = default;

tobjref tnpcastar::newinstance() const { return std::make_shared<tnpcastar>(); }

void tnpcastar::reinit() { cspeed = speed / 64.0f; }

void tnpcastar::load(const tstreamref& s) {
    tnpcalive::load(s);
    if (game) game->loadpath(s, path);
    pos = readf24(s);
    // A walker that just arrived keeps its step share past 1 until it sets out again.
    if (!std::isfinite(pos) || pos < 0) {
        s->setbad();
        return;
    }
    if (path.size() > 1) steer();
}

void tnpcastar::save(const tstreamref& s) {
    tnpcalive::save(s);
    tgame::savepath(s, path);
    writef24(s, pos);
}

void tnpcastar::steer() {
    const ttileobj& a = game->g[static_cast<size_t>(path[0].ox)][static_cast<size_t>(path[0].oy)];
    const ttileobj& b = game->g[static_cast<size_t>(path[1].ox)][static_cast<size_t>(path[1].oy)];
    rot = angleto(a.x - b.x, b.y - a.y);
}

int32_t tnpcastar::search(tpath& out, int32_t gc, int32_t gr, int32_t sc, int32_t sr) {
    return game->findpathq(out, gc, gr, sc, sr, allowedbiomes);
}

// The search runs from the target back to the animal, so the path starts on the animal's
// tile. Standing where it may not be, it looks for the way from its first enterable
// neighbour instead and steps there first.
void tnpcastar::findway(int32_t c, int32_t r) {
    path.clear();
    if (!game || !game->ingrid(ox, oy)) return;
    if (tgame::enterable(game->g[static_cast<size_t>(ox)][static_cast<size_t>(oy)], allowedbiomes)) {
        search(path, ox, oy, c, r);
        return;
    }
    for (int32_t i = std::max(0, ox - 1); i <= std::min(game->columns() - 1, ox + 1); ++i)
        for (int32_t j = std::max(0, oy - 1); j <= std::min(game->rows() - 1, oy + 1); ++j) {
            if (!tgame::enterable(game->g[static_cast<size_t>(i)][static_cast<size_t>(j)], allowedbiomes)) continue;
            if (i == c && j == r) {
                path = {{ox, oy}, {i, j}};
                return;
            }
            if (!search(path, i, j, c, r)) continue;
            path.insert(path.begin(), {ox, oy});
            return;
        }
}

void tnpcastar::picktarget() {
    pos = 0;
    if (!game) return;
    int32_t c = 0, r = 0;
    game->findtileinrad(shared_from_this(), wanderradius, c, r);
    findway(c, r);
    if (path.size() > 1) steer();
}

void tnpcastar::arrive() {}

int32_t tnpcastar::aiupdt() {
    // A way of one tile (a stored one) leads nowhere.
    if (path.size() < 2 || !game) {
        path.clear();
        return 1;
    }
    pos += cspeed;
    const bool stepped = pos >= 1;
    if (stepped) {
        const tpathstep last = path.back();
        const auto passed = static_cast<size_t>(pos);
        path.erase(path.begin(), path.begin() + static_cast<std::ptrdiff_t>(std::min(passed, path.size())));
        if (path.size() < 2) {
            set(path.empty() ? last.ox : path[0].ox, path.empty() ? last.oy : path[0].oy);
            path.clear();
            arrive();
            return 1;
        }
        pos -= static_cast<float>(passed);
    }
    // A way of a grid that was replaced under it ends where the animal is.
    if (!game->ingrid(path[0].ox, path[0].oy) || !game->ingrid(path[1].ox, path[1].oy)) {
        path.clear();
        return 1;
    }
    const ttileobj& from = game->g[static_cast<size_t>(path[0].ox)][static_cast<size_t>(path[0].oy)];
    const ttileobj& to = game->g[static_cast<size_t>(path[1].ox)][static_cast<size_t>(path[1].oy)];
    // Something was built on the next tile after the way was found: back to the tile being
    // left, and a new way after the rest.
    if (!tgame::enterable(to, allowedbiomes)) {
        set(path[0].ox, path[0].oy);
        path.clear();
        return 1;
    }
    if (stepped) {
        steer();
        cspeed = speed * (from.tex ? from.tex->speed : 0.0f) / 64.0f;
    }
    turnto(rot);
    const float cx = static_cast<float>(game->tilecenterx), cy = static_cast<float>(game->tilecentery);
    placeat(from.x + cx + pos * (to.x - from.x), from.y + cy + pos * (to.y - from.y));
    return 0;
}

// ---- tnpcastar2

void tnpcastar2::initin(const std::string& key, const std::string& value) {
    tnpcalive::initin(key, value);
    if (key != "modes") return;
    const size_t first = modes.size();
    readintlist(value, modes);
    if ((modes.size() - first) % 2 != 0) {
        fail(key, value, "a mode without its percent");
        modes.pop_back();
    }
    for (size_t k = first; k + 1 < modes.size(); k += 2)
        if (modes[k] < 0 || modes[k] >= mcount)
            fail(key, value, "mode " + std::to_string(modes[k]) + " is no behaviour (0 wanders, 1 comes to the castaway, 2 uses things)");
}

tobjref tnpcastar2::newinstance() const { return std::make_shared<tnpcastar2>(); }

void tnpcastar2::copyfrom(const tobjref& def, ttileobj& tile, int32_t tx, int32_t ty, int32_t noreinit) {
    if (auto d = std::dynamic_pointer_cast<tnpcastar2>(def)) modes = d->modes;
    tnpcastar::copyfrom(def, tile, tx, ty, noreinit);
}

void tnpcastar2::load(const tstreamref& s) {
    tnpcastar::load(s);
    mode = s->readbyte();
    if (mode >= mcount) s->setbad();
}

void tnpcastar2::save(const tstreamref& s) {
    tnpcastar::save(s);
    s->writebyte(mode);
}

int32_t tnpcastar2::search(tpath& out, int32_t gc, int32_t gr, int32_t sc, int32_t sr) {
    return game->findpath(out, gc, gr, sc, sr, allowedbiomes);
}

bool tnpcastar2::findusable(int32_t& c, int32_t& r) {
    const int32_t w = game->columns();
    c = rnd->rndint(w);
    r = std::clamp(oy + rnd->rndint(2 * wanderradius) - wanderradius, 0, std::max(0, game->rows() - 1));
    const int32_t step = c < w / 2 ? 1 : -1;
    for (; c >= 0 && c < w; c += step)
        for (const auto& o : game->g[static_cast<size_t>(c)][static_cast<size_t>(r)].o)
            if (o && o->cantoggle) return true;
    return false;
}

void tnpcastar2::picktarget() {
    pos = 0;
    if (!game || !rnd) return;
    for (size_t k = modes.size() / 2; k-- > 0;)
        if (rnd->rndint(100) < modes[2 * k + 1]) {
            mode = modes[2 * k];
            break;
        }
    int32_t c = 0, r = 0;
    bool go = false;
    if (mode == mwander) {
        game->findtileinrad(shared_from_this(), wanderradius, c, r);
        go = true;
    } else if (mode == mplayer) {
        go = game->playertile(c, r);
    } else if (mode == muse) {
        go = game->columns() > 0 && game->rows() > 0 && findusable(c, r);
    }
    path.clear();
    if (go) findway(c, r);
    if (path.size() > 1) steer();
}

// A raider at the end of its way goes through what stands there: it eats a tree's fruit and
// uses anything else.
void tnpcastar2::arrive() {
    if (mode != muse || !game->ingrid(ox, oy)) return;
    // A copy: using an object may change the tile's list.
    const std::vector<tobjref> objects = game->g[static_cast<size_t>(ox)][static_cast<size_t>(oy)].o;
    for (const auto& o : objects) {
        if (!o || o->destroyed) continue;
        if (auto tree = std::dynamic_pointer_cast<ttreeobj>(o)) tree->harvest(shared_from_this());
        else o->toggle(shared_from_this());
    }
}
