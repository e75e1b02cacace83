// The scripted castaway's walking: its own way over the tiles, steered with the keys.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <queue>

#include "app/tbot.hpp"
#include "creatures/tnpcobj.hpp"
#include "creatures/tplayerobj.hpp"
#include "support/codes.hpp"
#include "support/globals.hpp"
#include "world/ttileobj.hpp"
#include "world/ttiletex.hpp"

namespace {

constexpr int32_t routemargin = 20;   // how far beyond the box of start and goal a way may bend
constexpr int32_t routelimit = 90;    // and how far from the castaway it may lead at all
constexpr int32_t swimcost = 6;       // a tile to swim costs as much as this many to walk
constexpr int32_t stucktime = 30;     // ticks without coming closer to the next tile
constexpr float closer = 0.5f;        // pixels that count as coming closer
constexpr int32_t animalstep = 200;   // what passing beside a boar adds to a step (a straight one is 10)

const ttileobj& tileat(int32_t c, int32_t r) { return game->g[static_cast<size_t>(c)][static_cast<size_t>(r)]; }

}  // namespace

int32_t tbot::distance(int32_t c0, int32_t r0, int32_t c1, int32_t r1) {
    return std::max(std::abs(c1 - c0), std::abs(r1 - r0));
}

// What the keys can walk onto: anything but a blocked tile and the open sea's own.
bool tbot::walkable(int32_t c, int32_t r) {
    if (!game->ingrid(c, r)) return false;
    const ttileobj& t = tileat(c, r);
    return t.tex && !t.impassable && t.tex->num != 0;
}

tgiveups::ttile tbot::stepkey(int32_t c0, int32_t r0, int32_t c1, int32_t r1) {
    return {c0 * tgame::maxgrid + r0, c1 * tgame::maxgrid + r1};
}

// Cheapest way over the tiles, swimming only where it must. A diagonal step is taken only
// where both tiles beside it are free: the keys would clip a boulder's corner. Steps that
// failed lately are left out. The path runs goal first and ends on the castaway's tile.
bool tbot::route(tpath& out, int32_t gc, int32_t gr) const {
    out.clear();
    const int32_t sc = player->ox, sr = player->oy;
    if (!walkable(gc, gr) || distance(sc, sr, gc, gr) > routelimit) return false;
    const int32_t c0 = std::max(0, std::min(sc, gc) - routemargin), r0 = std::max(0, std::min(sr, gr) - routemargin);
    const int32_t c1 = std::min(game->columns() - 1, std::max(sc, gc) + routemargin);
    const int32_t r1 = std::min(game->rows() - 1, std::max(sr, gr) + routemargin);
    const int32_t w = c1 - c0 + 1, h = r1 - r0 + 1;
    auto index = [&](int32_t c, int32_t r) { return static_cast<size_t>((c - c0) * h + (r - r0)); };
    constexpr int32_t none = std::numeric_limits<int32_t>::max();
    std::vector<int32_t> cost(static_cast<size_t>(w * h), none);
    std::vector<int32_t> from(static_cast<size_t>(w * h), -1);
    // Tiles beside a grown boar or monkey are passed only where there is no other way.
    std::vector<char> near(static_cast<size_t>(w * h), 0);
    for (const auto& a : game->npcs)
        if (harmful(*a))
            for (int32_t c = a->ox - 1; c <= a->ox + 1; ++c)
                for (int32_t r = a->oy - 1; r <= a->oy + 1; ++r)
                    if (c >= c0 && r >= r0 && c <= c1 && r <= r1) near[index(c, r)] = 1;
    using tentry = std::pair<int32_t, int32_t>;  // cost, tile index
    std::priority_queue<tentry, std::vector<tentry>, std::greater<>> open;
    cost[index(sc, sr)] = 0;
    open.push({0, static_cast<int32_t>(index(sc, sr))});
    while (!open.empty()) {
        const auto [k, at] = open.top();
        open.pop();
        if (k != cost[static_cast<size_t>(at)]) continue;
        const int32_t c = c0 + at / h, r = r0 + at % h;
        if (c == gc && r == gr) break;
        for (int32_t dc = -1; dc <= 1; ++dc)
            for (int32_t dr = -1; dr <= 1; ++dr) {
                const int32_t nc = c + dc, nr = r + dr;
                if ((dc == 0 && dr == 0) || nc < c0 || nr < r0 || nc > c1 || nr > r1 || !walkable(nc, nr)) continue;
                if (dc != 0 && dr != 0 && (!walkable(c + dc, r) || !walkable(c, r + dr))) continue;
                if (failing.count(stepkey(c, r, nc, nr))) continue;
                const ttileobj& t = tileat(nc, nr);
                int32_t step = dc != 0 && dr != 0 ? 14 : 10;
                if ((t.tex->biomes & landmask) == 0 || t.tex->water >= 3) step *= swimcost;
                const size_t n = index(nc, nr);
                if (near[n] && (nc != gc || nr != gr)) step += animalstep;
                if (k + step < cost[n]) {
                    cost[n] = k + step;
                    from[n] = at;
                    open.push({k + step, static_cast<int32_t>(n)});
                }
            }
    }
    if (cost[index(gc, gr)] == none) return false;
    for (int32_t at = static_cast<int32_t>(index(gc, gr)); at >= 0; at = from[static_cast<size_t>(at)])
        out.push_back({c0 + at / h, r0 + at % h});
    return true;
}

void tbot::walkto(int32_t c, int32_t r) {
    walking = true;
    fleeing = false;
    goalc = c;
    goalr = r;
    path.clear();
    stuck = replans = 0;
    best = std::numeric_limits<float>::infinity();
}

void tbot::stopwalking() {
    walking = false;
    fleeing = false;
    path.clear();
    hands.releaseall();
}

// Follows the way tile by tile. Stuck means no nearer to the next tile for a while, whatever
// else moves the castaway (a shiver does): that step is remembered as failing for a while and
// the way is found anew around it. A goal with no way at all is given up.
void tbot::walkstep() {
    if (at(goalc, goalr)) {
        stopwalking();
        return;
    }
    doing = "walking to " + std::to_string(goalc) + "," + std::to_string(goalr);
    const auto here = std::find(path.begin(), path.end(), tpathstep{player->ox, player->oy});
    if (here == path.end()) {
        if (!route(path, goalc, goalr) || ++replans > 20) {
            unreachable.insert({goalc, goalr});
            stopwalking();
            return;
        }
        best = std::numeric_limits<float>::infinity();
        return;
    }
    if (here + 1 != path.end()) {
        // A new tile of the way reached.
        best = std::numeric_limits<float>::infinity();
        replans = 0;
    }
    path.erase(here + 1, path.end());
    const tpathstep next = path[path.size() - 2];
    const ttileobj& t = tileat(next.ox, next.oy);
    const float dx = t.x + static_cast<float>(game->tilecenterx) - player->x;
    const float dy = t.y + static_cast<float>(game->tilecentery) - player->y;
    const float d = std::hypot(dx, dy);
    if (d < best - closer) {
        best = d;
        stuck = 0;
    } else if (++stuck > stucktime) {
        failing.insert(stepkey(player->ox, player->oy, next.ox, next.oy));
        hands.releaseall();
        path.clear();
        stuck = 0;
        return;
    }
    // The keys go eight ways: each axis is held while the tile's centre is off it by more
    // than a little, so the castaway walks straight at the centre rather than past it.
    const float band = std::max(2.0f, d * 0.4f);
    hands.hold(key_left, dx < -band);
    hands.hold(key_right, dx > band);
    hands.hold(key_up, dy < -band);
    hands.hold(key_down, dy > band);
}
