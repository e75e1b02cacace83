// The scripted castaway's walking: legs of the world's path finding, steered with the keys.
#include <algorithm>
#include <cstdlib>

#include "app/tbot.hpp"
#include "creatures/tplayerobj.hpp"
#include "support/codes.hpp"
#include "support/globals.hpp"
#include "world/ttileobj.hpp"

int32_t tbot::distance(int32_t c0, int32_t r0, int32_t c1, int32_t r1) {
    return std::max(std::abs(c1 - c0), std::abs(r1 - r0));
}

void tbot::walkto(int32_t c, int32_t r) {
    walking = true;
    fleeing = false;
    goalc = c;
    goalr = r;
    path.clear();
    stuck = replans = nudge = 0;
    lastx = player->x;
    lasty = player->y;
}

void tbot::stopwalking() {
    walking = false;
    fleeing = false;
    path.clear();
    nudge = 0;
    hands.releaseall();
}

// A path to the goal, or to a tile on the way when the goal is beyond one search's reach.
bool tbot::planpath() {
    const int32_t pc = player->ox, pr = player->oy;
    for (const int32_t mask : {landmask, passmask})
        if (game->findpath(path, goalc, goalr, pc, pr, mask)) return true;
    const int32_t d = distance(pc, pr, goalc, goalr);
    for (const int32_t part : {24, 16, 10, 6, 3}) {
        if (part >= d) continue;
        const int32_t wc = pc + (goalc - pc) * part / d, wr = pr + (goalr - pr) * part / d;
        for (const int32_t mask : {landmask, passmask}) {
            int32_t c = wc, r = wr;
            const bool found = game->nearesttile(c, r, [&](int32_t i, int32_t j) {
                return distance(i, j, wc, wr) <= 3 && tgame::enterable(game->g[static_cast<size_t>(i)][static_cast<size_t>(j)], mask);
            });
            if (found && game->findpath(path, c, r, pc, pr, mask)) return true;
        }
    }
    return false;
}

void tbot::walkstep() {
    if (at(goalc, goalr)) {
        stopwalking();
        return;
    }
    doing = "walking to " + std::to_string(goalc) + "," + std::to_string(goalr);
    const bool moved = player->x != lastx || player->y != lasty;
    lastx = player->x;
    lasty = player->y;
    if (nudge > 0) {
        // Stuck on a corner: a few steps aside, then the way anew.
        --nudge;
        if (nudge == 0) {
            hands.releaseall();
            path.clear();
        }
        return;
    }
    const bool holding = hands.holding(key_left) || hands.holding(key_right) || hands.holding(key_up) || hands.holding(key_down);
    stuck = holding && !moved ? stuck + 1 : 0;
    // Skip what is behind: the path runs goal first, the castaway's tile last.
    const auto here = std::find(path.begin(), path.end(), tpathstep{player->ox, player->oy});
    if (here == path.end() || stuck > 4) {
        if (stuck > 4) {
            stuck = 0;
            hands.releaseall();
            static const int32_t sides[] = {key_left, key_up, key_right, key_down};
            hands.hold(sides[replans % 4], true);
            nudge = 6;
            ++replans;
        } else if (!planpath()) {
            ++replans;
        }
        if (replans > 12 || (path.empty() && nudge == 0 && replans > 3)) {
            unreachable.insert({goalc, goalr});
            stopwalking();
        }
        return;
    }
    path.erase(here, path.end());
    if (path.empty()) return;
    const ttileobj& t = game->g[static_cast<size_t>(path.back().ox)][static_cast<size_t>(path.back().oy)];
    const float dx = t.x + static_cast<float>(game->tilecenterx) - player->x;
    const float dy = t.y + static_cast<float>(game->tilecentery) - player->y;
    constexpr float band = 2;
    hands.hold(key_left, dx < -band);
    hands.hold(key_right, dx > band);
    hands.hold(key_up, dy < -band);
    hands.hold(key_down, dy > band);
}
