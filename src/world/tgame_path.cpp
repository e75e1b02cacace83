// Path finding on the tile grid, the nearest animal to an object, and the path record.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "creatures/tnpcalive.hpp"
#include "creatures/tnpcobj.hpp"
#include "objects/tobj.hpp"
#include "support/encodings.hpp"
#include "world/tgame.hpp"

namespace {

// The "nothing yet" of the cost and distance minimums: the float with bit pattern 0x4EFFFFE4.
constexpr float nocost = 2147480064.0f;

// The living ground animal of the smallest distance, the first of equals; none gives `none`.
template <typename T, typename F>
std::shared_ptr<tnpcalive> nearestalive(const std::vector<tnpcref>& npcs, T& dist, T none, F measure) {
    std::shared_ptr<tnpcalive> nearest;
    dist = none;
    for (const auto& a : npcs) {
        auto alive = std::dynamic_pointer_cast<tnpcalive>(a);
        if (!alive || !alive->living()) continue;
        const T d = measure(*alive);
        if (d < dist) {
            dist = d;
            nearest = alive;
        }
    }
    return nearest;
}

}  // namespace

bool tgame::enterable(const ttileobj& t, int32_t mask) {
    return !t.impassable && t.tex && (t.tex->biomes & mask) != 0;
}

int32_t tgame::findpathq(tpath& path, int32_t gc, int32_t gr, int32_t sc, int32_t sr, int32_t mask) {
    return search(path, gc, gr, sc, sr, mask, false);
}

int32_t tgame::findpath(tpath& path, int32_t gc, int32_t gr, int32_t sc, int32_t sr, int32_t mask) {
    return search(path, gc, gr, sc, sr, mask, true);
}

// The frontier holds the expanded tiles before position i and, from i on, the open tiles in
// ascending order of their distance to the goal. A new tile goes before the first open tile
// that is not nearer, so among equal distances the newest is tried first. That place is
// found by bisection, which gives the same place as a scan over the sorted open part.
int32_t tgame::search(tpath& path, int32_t gc, int32_t gr, int32_t sc, int32_t sr, int32_t mask,
                      bool weighted) {
    path.clear();
    if (!ingrid(gc, gr) || !ingrid(sc, sr)) return 0;
    ttileobj& goal = g[static_cast<size_t>(gc)][static_cast<size_t>(gr)];
    ttileobj& start = g[static_cast<size_t>(sc)][static_cast<size_t>(sr)];
    if (&start == &goal || !enterable(start, mask)) return 0;
    frontier.clear();
    frontier.push_back(&start);
    start.queued = 1;
    const int32_t lastc = columns() - 1, lastr = rows() - 1;
    bool found = false;
    for (size_t i = 0; i < frontier.size(); ++i) {
        const ttileobj* n = frontier[i];
        if (n == &goal) {
            found = true;
            break;
        }
        const int32_t c1 = std::min(lastc, n->ox + 1), r1 = std::min(lastr, n->oy + 1);
        for (int32_t c = std::max(0, n->ox - 1); c <= c1; ++c) {
            auto& column = g[static_cast<size_t>(c)];
            for (int32_t r = std::max(0, n->oy - 1); r <= r1; ++r) {
                ttileobj& t = column[static_cast<size_t>(r)];
                if (t.queued || !enterable(t, mask)) continue;
                const auto h = static_cast<float>(std::abs(gc - c) + std::abs(gr - r));
                const auto at = std::lower_bound(frontier.begin() + static_cast<std::ptrdiff_t>(i) + 1, frontier.end(), h,
                                                 [](const ttileobj* a, float d) { return a->dist < d; });
                frontier.insert(at, &t);
                t.queued = 1;
                t.dist = h;
                t.cost = weighted ? n->cost + (2.0f - t.tex->speed) * h : static_cast<float>(frontier.size());
                if (frontier.size() > maxqueued) {
                    deque(frontier);
                    return 0;
                }
            }
        }
    }
    if (found) backtrackpath(path, goal, start);
    deque(frontier);
    return path.empty() ? 0 : 1;
}

void tgame::deque(const std::vector<ttileobj*>& list) {
    for (ttileobj* t : list) {
        t->queued = 0;
        t->steps = 0;
        t->dist = 0;
        t->cost = 0;
    }
}

// Every queued tile was reached from a queued neighbour, so a search that found the goal
// always leads the trace to the start; a trace that runs dry all the same gives no path.
void tgame::backtrackpath(tpath& path, ttileobj& goal, ttileobj& start) {
    path.clear();
    path.push_back({goal.ox, goal.oy});
    goal.queued = 0;
    const ttileobj* n = &goal;
    const int32_t lastc = columns() - 1, lastr = rows() - 1;
    while (n != &start) {
        ttileobj* best = nullptr;
        float least = nocost;
        const int32_t c1 = std::min(lastc, n->ox + 1), r1 = std::min(lastr, n->oy + 1);
        for (int32_t c = std::max(0, n->ox - 1); c <= c1; ++c)
            for (int32_t r = std::max(0, n->oy - 1); r <= r1; ++r) {
                ttileobj& t = g[static_cast<size_t>(c)][static_cast<size_t>(r)];
                if (t.queued && t.cost < least) {
                    least = t.cost;
                    best = &t;
                }
            }
        if (!best) {
            path.clear();
            return;
        }
        best->queued = 0;
        path.push_back({best->ox, best->oy});
        n = best;
    }
}

std::shared_ptr<tnpcalive> tgame::getnearestnpcoxy(const tobj& o, int32_t& dist) const {
    return nearestalive(npcs, dist, std::numeric_limits<int32_t>::max(),
                        [&](const tobj& a) { return std::abs(o.ox - a.ox) + std::abs(o.oy - a.oy); });
}

std::shared_ptr<tnpcalive> tgame::getnearestnpc(const tobj& o, float& dist) const {
    return nearestalive(npcs, dist, nocost, [&](const tobj& a) { return std::fabs(o.x - a.x) + std::fabs(o.y - a.y); });
}

void tgame::savepath(const tstreamref& s, const tpath& path) {
    writevint(s, static_cast<int32_t>(path.size()));
    for (const tpathstep& p : path) {
        writevint(s, p.ox);
        writevint(s, p.oy);
    }
}

void tgame::loadpath(const tstreamref& s, tpath& path) const {
    path.clear();
    if (!s) return;
    const int32_t count = readvint(s);
    // Every tile takes two bytes at least: a count the rest of the file cannot hold is
    // damage and must not make us reserve memory for it.
    if (count < 0 || int64_t{count} * 2 > s->size() - s->pos()) {
        s->setbad();
        return;
    }
    path.reserve(static_cast<size_t>(count));
    for (int32_t k = 0; k < count && !s->bad(); ++k) {
        tpathstep p;
        p.ox = readvint(s);
        p.oy = readvint(s);
        if (!ingrid(p.ox, p.oy)) s->setbad();
        path.push_back(p);
    }
    // A single tile is no way to go anywhere: the walker stands and picks a new one.
    if (s->bad() || path.size() < 2) path.clear();
}
