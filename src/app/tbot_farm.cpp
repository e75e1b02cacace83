// The scripted castaway's farm and building places: where a site goes, sluices on rivers,
// channels beside watered ones, fields beside water, and reaping the ripe fields.
#include <algorithm>
#include <limits>

#include "app/tbot.hpp"
#include "creatures/tplayerobj.hpp"
#include "items/tinventory.hpp"
#include "items/titem.hpp"
#include "items/titembuilding.hpp"
#include "objects/tcornfieldobj.hpp"
#include "objects/tobj.hpp"
#include "support/codes.hpp"
#include "support/globals.hpp"
#include "world/ttileobj.hpp"

namespace {

constexpr int32_t nearradius = 12;   // how far from the castaway a sign or a chest goes
constexpr int32_t shelterradius = 30;  // and a shelter, which looks for ground the animals avoid
constexpr double offground = 60;  // steps a tile of the animals' ground counts farther for a shelter
constexpr int32_t farmradius = 40;   // and how far it walks for a river or a field
constexpr int32_t fieldradius = 60;  // how far it looks for a ripe field
// A field beside a river or a wind pump counts as this many steps farther than one beside
// a watered channel: the farm grows along the channels and the river banks stay free.
constexpr double riverbank = 2.0 * farmradius;

constexpr int32_t dc[] = {-1, 1, 0, 0}, dr[] = {0, 0, -1, 1};

const ttileobj& tileat(int32_t c, int32_t r) { return game->g[static_cast<size_t>(c)][static_cast<size_t>(r)]; }

// Calls fn for each of the four neighbours (along rows and columns) inside the grid.
template <typename F>
void beside(int32_t c, int32_t r, F fn) {
    for (int32_t n = 0; n < 4; ++n)
        if (game->ingrid(c + dc[n], r + dr[n])) fn(tileat(c + dc[n], r + dr[n]));
}

bool holds(const ttileobj& t, bool (*is)(const tobj&)) {
    return std::any_of(t.o.begin(), t.o.end(), [is](const tobjref& o) { return o && !o->destroyed && is(*o); });
}

bool isriver(const tobj& o) { return tobj::iskind(o, "river"); }
bool isshelter(const tobj& o) { return tobj::iskind(o, "tent") || tobj::iskind(o, "treehouse"); }
bool iswatered(const tobj& o) { return tobj::iskind(o, "irrigation") && o.active; }
bool isripe(const tobj& o) { return tobj::iskind(o, "cornfield") && o.active; }

bool besidewatered(int32_t c, int32_t r) {
    bool found = false;
    beside(c, r, [&](const ttileobj& t) { found = found || holds(t, iswatered); });
    return found;
}

}  // namespace

bool tbot::siteforplan(int32_t planid, int32_t& c, int32_t& r) const {
    for (const auto& d : titem::itemdefs())
        if (const auto plan = std::dynamic_pointer_cast<titembuilding>(d); plan && plan->id == planid)
            if (const tobjref building = tobj::def(plan->buildid)) return sitefor(*plan, *building, c, r);
    return false;
}

// The nearest shelter within reach, for the fire that goes beside it.
bool tbot::shelternear(int32_t& c, int32_t& r) const {
    int32_t best = std::numeric_limits<int32_t>::max();
    const int32_t pc = player->ox, pr = player->oy;
    for (int32_t i = std::max(0, pc - shelterradius); i <= std::min(game->columns() - 1, pc + shelterradius); ++i)
        for (int32_t j = std::max(0, pr - shelterradius); j <= std::min(game->rows() - 1, pr + shelterradius); ++j)
            if (holds(tileat(i, j), isshelter) && distance(pc, pr, i, j) < best) {
                best = distance(pc, pr, i, j);
                c = i;
                r = j;
            }
    return best < std::numeric_limits<int32_t>::max();
}

bool tbot::sitefor(const titembuilding& plan, tobj& building, int32_t& c, int32_t& r) const {
    const bool farm = tobj::iskind(building, "irrigation") || tobj::iskind(building, "cornfield");
    const bool shelter = isshelter(building);
    int32_t homec = -1, homer = -1;
    const bool fire = tobj::iskind(building, "bonfire") && shelternear(homec, homer);
    const int32_t ground = animalground();
    double best = std::numeric_limits<double>::infinity();
    c = r = -1;
    int32_t pc = player->ox, pr = player->oy;
    const int32_t radius = farm ? farmradius : shelter || fire ? shelterradius : nearradius;
    // Anything else goes up where the bulk of its material is found (the stones of a sign),
    // so that the trips to deliver are short.
    int32_t bulk = 0, most = 0;
    for (size_t k = 0; k + 1 < plan.material.size(); k += 2)
        if (plan.material[k + 1] > most) {
            most = plan.material[k + 1];
            bulk = plan.material[k];
        }
    int32_t bc = pc, br = pr;
    if (!farm && !shelter && !fire && most >= 4 && searchplace(bulk, bc, br)) {
        pc = bc;
        pr = br;
    }
    for (int32_t i = std::max(0, pc - radius); i <= std::min(game->columns() - 1, pc + radius); ++i)
        for (int32_t j = std::max(0, pr - radius); j <= std::min(game->rows() - 1, pr + radius); ++j) {
            const ttileobj& t = tileat(i, j);
            if (!tgame::enterable(t, landmask) || unreachable.count({i, j}) || !building.placeable(i, j)) continue;
            double cost = distance(pc, pr, i, j) + (farm ? farmcost(plan, building, t) : 0);
            // A shelter where the boars do not come; the fire right beside it warms it too.
            if (shelter && (t.tex->biomes & ground)) cost += offground;
            if (fire) cost += 4 * distance(homec, homer, i, j);
            if (cost < best) {
                best = cost;
                c = i;
                r = j;
            }
        }
    return c >= 0;
}

// What a place adds to the walk there for a piece of the farm; infinite where it would not
// serve. A sluice needs room beside it to lead a channel away; a channel plan on a river
// would turn into a second sluice, and away from watered irrigation it stays dry. The room is
// ground where corn grows: a farm led into the hills or the jungle bears nothing.
double tbot::farmcost(const titembuilding& plan, const tobj& building, const ttileobj& t) const {
    constexpr double never = std::numeric_limits<double>::infinity();
    const bool onriver = holds(t, isriver);
    if (tobj::iskind(building, "cornfield")) return besidewatered(t.ox, t.oy) ? 0 : riverbank;
    if (plan.river) {
        bool room = false;
        beside(t.ox, t.oy, [&](const ttileobj& n) { room = room || fieldland(n); });
        return onriver && room ? 0 : never;
    }
    if (onriver || !besidewatered(t.ox, t.oy)) return never;
    // Room beside it for a field or the next channel.
    int32_t room = 0;
    beside(t.ox, t.oy, [&](const ttileobj& n) { room += fieldland(n); });
    return room > 0 ? 0 : never;
}

// Free land where a corn field may grow.
bool tbot::fieldland(const ttileobj& t) const {
    static const auto ground = [] {
        for (const auto& d : tobj::defs())
            if (d && tobj::iskind(*d, "cornfield")) return d->allowedbiomes;
        return 0;
    };
    return freeland(t.ox, t.oy) && t.tex && (t.tex->biomes & ground()) != 0;
}

// An empty tile of land the castaway can stand on.
bool tbot::freeland(int32_t c, int32_t r) const {
    const ttileobj& t = tileat(c, r);
    return t.o.empty() && tgame::enterable(t, landmask) && !unreachable.count({c, r});
}

bool tbot::ripefield(int32_t& c, int32_t& r) const {
    int32_t bestd = std::numeric_limits<int32_t>::max();
    const int32_t pc = player->ox, pr = player->oy;
    for (int32_t i = std::max(0, pc - fieldradius); i <= std::min(game->columns() - 1, pc + fieldradius); ++i)
        for (int32_t j = std::max(0, pr - fieldradius); j <= std::min(game->rows() - 1, pr + fieldradius); ++j) {
            const int32_t d = distance(pc, pr, i, j);
            if (d < bestd && !unreachable.count({i, j}) && holds(tileat(i, j), isripe)) {
                bestd = d;
                c = i;
                r = j;
            }
        }
    return bestd < std::numeric_limits<int32_t>::max();
}

// The nearest ripe field is reaped by hand, while there is room for the crop.
bool tbot::harvest() {
    int32_t bestc = -1, bestr = -1;
    if (freecells() == 0 || !ripefield(bestc, bestr)) return false;
    doing = "going to the ripe field";
    if (!at(bestc, bestr)) {
        walkto(bestc, bestr);
        return true;
    }
    doing = "harvesting the field";
    ++done.harvests;
    use(item_hand);
    return true;
}
