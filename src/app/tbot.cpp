// The scripted castaway: looking at the world, deciding, and acting through its hands.
#include "app/tbot.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>

#include "creatures/tmeter.hpp"
#include "creatures/tnpcalive.hpp"
#include "creatures/tnpcobj.hpp"
#include "creatures/tplayerobj.hpp"
#include "items/tcombination.hpp"
#include "items/tinventory.hpp"
#include "items/titem.hpp"
#include "items/titembuilding.hpp"
#include "items/titemclothing.hpp"
#include "items/titemfood.hpp"
#include "items/titemseed.hpp"
#include "items/titemtools.hpp"
#include "items/tmeth.hpp"
#include "items/twait.hpp"
#include "objects/tbonfireobj.hpp"
#include "objects/tchestobj.hpp"
#include "objects/tconstructionobj.hpp"
#include "objects/tobj.hpp"
#include "objects/ttreeobj.hpp"
#include "support/codes.hpp"
#include "support/globals.hpp"
#include "world/ttiletex.hpp"

namespace {

constexpr double never = std::numeric_limits<double>::infinity();
constexpr int32_t lookradius = 40;      // how far the castaway looks for materials
constexpr int32_t waterradius = 60;     // and for water or a warm place
constexpr int32_t ticksptile = 10;      // a step from tile to tile, about
constexpr int32_t keepfood = 1;         // food carried besides what is wanted
constexpr int32_t maxdepth = 2;         // recipes within recipes
constexpr float warmground = 25;       // a night on ground this warm does no harm
constexpr int32_t lookagain = 20;       // ticks a resting or idle castaway waits before deciding anew
constexpr int32_t hour = 3600;          // game seconds
constexpr int32_t animalcost = 60;      // steps a tile of the animals' ground counts farther for a shelter
constexpr int32_t fireradius = 20;      // how far the castaway goes to light or cook at its fire
// Item ids of the shipped definitions the steady builder names: its tools and its plans.
constexpr int32_t spearid = 7, drumsticksid = 8, torchid = 55, capeid = 56;
constexpr int32_t tentplan = 60, treehouseplan = 61, bonfireplan = 62, pumpplan = 63, drumplan = 64,
                  basketplan = 65, chestplan = 69, signplan = 70;

tmeter& need(int32_t index) { return player->meter(index); }


// The objects standing on a tile of the grid, by object definition id.
int32_t standingcount(int32_t objid) {
    int32_t n = 0;
    for (const auto& column : game->g)
        for (const auto& tile : column)
            for (const auto& o : tile.o) n += o && !o->destroyed && o->id == objid;
    return n;
}

int32_t itemofkind(bool (*is)(const titem&)) {
    for (const auto& d : titem::itemdefs())
        if (d && is(*d)) return d->id;
    return 0;
}

int32_t axeid() {
    return itemofkind([](const titem& i) { return dynamic_cast<const titemaxe*>(&i) != nullptr; });
}

bool isfood(const titem& i) { return dynamic_cast<const titemfood*>(&i) != nullptr; }

std::shared_ptr<titembuilding> plandef(int32_t planid) {
    for (const auto& d : titem::itemdefs())
        if (d && d->id == planid)
            if (auto p = std::dynamic_pointer_cast<titembuilding>(d)) return p;
    return nullptr;
}

std::vector<tobjref> standingon(const ttileobj& t) {
    std::vector<tobjref> list;
    for (const auto& o : t.o)
        if (o && !o->destroyed) list.push_back(o);
    return list;
}

// Calls fn for every tile of the grid within radius of (c, r).
template <typename F>
void around(int32_t c, int32_t r, int32_t radius, F fn) {
    const int32_t c0 = std::max(0, c - radius), c1 = std::min(game->columns() - 1, c + radius);
    const int32_t r0 = std::max(0, r - radius), r1 = std::min(game->rows() - 1, r + radius);
    for (int32_t i = c0; i <= c1; ++i)
        for (int32_t j = r0; j <= r1; ++j) fn(game->g[static_cast<size_t>(i)][static_cast<size_t>(j)]);
}

}  // namespace

// ---- Looking at the world

bool tbot::boxontop() const { return game->meth->ontop(msgmodedraw()); }
bool tbot::waiting() const { return game->meth->ontop(twait::modedraw()); }
bool tbot::menuontop() const { return game->meth->ontop(buildmenudraw()); }

int32_t tbot::carried(int32_t id) const {
    const tinventory& inv = *player->inventory;
    int32_t n = 0;
    for (int32_t i = 0; i < inv.columns() * inv.rows(); ++i) {
        const auto it = inv.at(i);
        n += it && it->id == id && !it->destroyed;
    }
    return n;
}

int32_t tbot::freecells() const {
    const tinventory& inv = *player->inventory;
    int32_t n = 0;
    for (int32_t i = 0; i < inv.columns() * inv.rows(); ++i) n += !inv.at(i);
    return n;
}

double tbot::searchticks() const {
    const titemref hand = titem::def(item_hand);
    return hand ? static_cast<double>(std::max(1, hand->duration)) : 120.0;
}

double tbot::walkticks(int32_t c, int32_t r) const {
    return static_cast<double>(distance(player->ox, player->oy, c, r) * ticksptile);
}

// Each corner's biome tries its pairs from the last to the first; the first success of the
// whole search is what is found.
double tbot::groundchance(const ttileobj& t, int32_t id) const {
    if (!t.tex) return 0;
    const auto& biomes = tbiome::list();
    double none = 1, found = 0;
    for (int32_t k = 0; k < 4; ++k) {
        const int32_t b = t.tex->link[static_cast<size_t>(k)];
        if (b < 0 || b >= static_cast<int32_t>(biomes.size())) continue;
        const auto& list = biomes[static_cast<size_t>(b)]->finditem;
        for (size_t p = list.size() / 2; p-- > 0;) {
            const double chance = list[2 * p + 1] / 100.0;
            if (list[2 * p] == id) found += none * chance;
            none *= 1 - chance;
        }
    }
    return found;
}

double tbot::treechance(const ttreeobj& tree, int32_t id) const {
    if (tree.active) return tree.fruititem == id ? 1.0 : 0.0;
    double none = 1, found = 0;
    for (size_t p = tree.finditem.size() / 2; p-- > 0;) {
        const double chance = tree.finditem[2 * p + 1] / 100.0;
        if (tree.finditem[2 * p] == id) found += none * chance;
        none *= 1 - chance;
    }
    if (ttreeobj::cls().seeditem == id) found += none;
    return found;
}

// A grown tree the hand reaches: the first thing standing on its tile.
std::shared_ptr<ttreeobj> tbot::searchabletree(const ttileobj& t) const {
    const auto list = standingon(t);
    if (list.empty()) return nullptr;
    auto tree = std::dynamic_pointer_cast<ttreeobj>(list.front());
    return tree && tree->growth >= 1 && tree->chopped == 0 ? tree : nullptr;
}

tbot::tsource tbot::source(int32_t id, int32_t depth) const {
    tsource best;
    best.cost = never;
    const double search = searchticks();
    const int32_t axe = axeid();
    double axecost = 0;
    bool axeknown = false;
    std::vector<std::pair<int32_t, int32_t>> animals;
    for (const auto& a : game->npcs)
        if (harmful(*a)) animals.emplace_back(a->ox, a->oy);
    around(player->ox, player->oy, lookradius, [&](const ttileobj& t) {
        if (!tgame::enterable(t, passmask) || unreachable.count({t.ox, t.oy}) || avoided.count({t.ox, t.oy})) return;
        // Nobody searches swimming: the water is cold enough to kill in a few hours.
        if (t.tex && t.tex->water >= 3) return;
        // By night only ground that keeps the castaway warm, away from the water and the boars.
        if (nights && night() &&
            (!t.tex || t.tex->temperature < warmground || t.tex->water > 0 || (t.tex->biomes & animalground())))
            return;
        // Nobody starts a search beside a boar.
        if (std::any_of(animals.begin(), animals.end(), [&](const auto& a) { return distance(a.first, a.second, t.ox, t.oy) <= 1; }))
            return;
        // What is found near the shelter saves the walk back.
        const double walk = walkticks(t.ox, t.oy) + (homec >= 0 ? distance(t.ox, t.oy, homec, homer) * ticksptile / 2.0 : 0);
        auto offer = [&](tway way, double cost) {
            if (cost < best.cost) best = tsource{way, t.ox, t.oy, cost, nullptr};
        };
        if (t.o.empty()) {
            const double p = groundchance(t, id);
            if (p > 0) offer(tway::ground, walk + search / p);
            return;
        }
        const auto tree = searchabletree(t);
        if (!tree) return;
        const double p = treechance(*tree, id);
        if (p > 0) offer(tway::tree, walk + search / p + (tree->active ? search : 0));
        if (tree->chopitem == id && axe) {
            if (!axeknown) {
                axeknown = true;
                axecost = carried(axe) ? 0 : depth < maxdepth ? source(axe, depth + 1).cost : never;
            }
            offer(tway::fell, walk + search + axecost);
        }
    });
    if (depth >= maxdepth) return best;
    for (const auto& recipe : tcombination::combinations()) {
        if (!recipe || recipe->craft != id || (recipe->unique && carried(id))) continue;
        double cost = recipe->duration;
        for (int32_t k = 0; k < 2 && cost < never; ++k) {
            const int32_t ingredient = recipe->item[static_cast<size_t>(k)];
            const int32_t needed = recipe->item[0] == recipe->item[1] ? 2 : 1;
            const int32_t missing = needed - carried(ingredient);
            if (missing <= 0 || (k == 1 && recipe->item[0] == recipe->item[1])) continue;
            cost += missing * source(ingredient, depth + 1).cost;
        }
        if (cost < best.cost) best = tsource{tway::craft, 0, 0, cost, recipe.get()};
    }
    return best;
}

std::shared_ptr<tconstructionobj> tbot::siteof(int32_t planid) const {
    const auto plan = plandef(planid);
    if (!plan || !game->ingrid(sitec, siter)) return nullptr;
    for (const auto& o : standingon(game->g[static_cast<size_t>(sitec)][static_cast<size_t>(siter)])) {
        auto site = std::dynamic_pointer_cast<tconstructionobj>(o);
        if (site && site->buildid == plan->buildid) return site;
    }
    return nullptr;
}

// The most of each material that one plan of the list takes.
std::map<int32_t, int32_t> tbot::planned() const {
    std::map<int32_t, int32_t> most;
    for (const int32_t planid : plans)
        if (const auto plan = plandef(planid))
            for (size_t k = 0; k + 1 < plan->material.size(); k += 2)
                most[plan->material[k]] = std::max(most[plan->material[k]], plan->material[k + 1]);
    return most;
}

// What the plan in hand still needs, with the ingredients of what is crafted and of the
// tools that make or fetch it.
std::map<int32_t, int32_t> tbot::wanted() const {
    std::map<int32_t, int32_t> want;
    const auto plan = next < plans.size() ? plandef(plans[next]) : nullptr;
    const auto site = plan ? siteof(plans[next]) : nullptr;
    static const std::vector<int32_t> nothing;
    const std::vector<int32_t>& pairs = site ? site->material : plan ? plan->material : nothing;
    // Down to the recipes within recipes: the lianas of the rope of a cape.
    std::function<void(int32_t, int32_t, int32_t)> made = [&](int32_t id, int32_t count, int32_t depth) {
        for (const auto& recipe : tcombination::combinations()) {
            if (!recipe || recipe->craft != id) continue;
            for (int32_t k = 0; k < 2; ++k) {
                const int32_t ingredient = recipe->item[static_cast<size_t>(k)];
                const bool used = recipe->destroy[static_cast<size_t>(k)] != 0;
                want[ingredient] = used ? want[ingredient] + count : std::max(want[ingredient], 1);
                const int32_t shortfall = want[ingredient] - carried(ingredient);
                if (depth < maxdepth && shortfall > 0 && (k == 0 || recipe->item[0] != recipe->item[1]))
                    made(ingredient, used ? std::min(count, shortfall) : 1, depth + 1);
            }
            return;
        }
    };
    auto ingredients = [&](int32_t id, int32_t count) { made(id, count, 1); };
    bool felling = false;
    for (size_t k = 0; k + 1 < pairs.size(); k += 2) {
        want[pairs[k]] += pairs[k + 1];
        ingredients(pairs[k], std::max(0, pairs[k + 1] - carried(pairs[k])));
        for (const auto& d : tobj::defs())
            if (const auto tree = std::dynamic_pointer_cast<ttreeobj>(d)) felling = felling || tree->chopitem == pairs[k];
    }
    if (!carried(item_hammer)) ingredients(item_hammer, 1);
    for (const int32_t id : tools)
        if (!carried(id)) ingredients(id, 1);
    // And what is being made besides (the drumsticks for the drum).
    if (pursuing && !carried(pursuing)) ingredients(pursuing, 1);
    if (pursuing) want[pursuing] = std::max(want[pursuing], 1);
    const int32_t axe = axeid();
    if (felling && axe && !carried(axe)) ingredients(axe, 1);
    return want;
}

// ---- Stepping and deciding

int64_t tgiveups::now() { return game ? game->ticks() : 0; }

void tgiveups::insert(const ttile& t) {
    const int64_t at = now();
    std::erase_if(until, [at](const auto& entry) { return entry.second <= at; });
    until[t] = at + forget;
}

size_t tgiveups::count(const ttile& t) const {
    const auto it = until.find(t);
    return it != until.end() && it->second > now() ? 1 : 0;
}

void tbot::steady() {
    plans.clear();
    tools = {spearid};
    again = true;
    nights = true;
    steadybuilder = true;
}

// The manual's steady builder: a tent first, then a bonfire kept burning, then signs, with the
// drum, the wind pump and the tree house in between, and late, once each, a fish basket and a
// chest. A plan passed over for want of a place waits for the next day.
int32_t tbot::steadyplan() const {
    const int32_t day = game->days;
    auto wanting = [&](int32_t planid, int32_t from) {
        const auto plan = plandef(planid);
        const auto skip = skippedday.find(planid);
        return plan && day >= from && (skip == skippedday.end() || skip->second != day) && standingcount(plan->buildid) == 0;
    };
    const auto sign = plandef(signplan);
    const int32_t signs = sign ? standingcount(sign->buildid) : 0;
    // Each plan, from its day on, once so many signs stand.
    const struct {
        int32_t plan, from, signs;
    } order[] = {{tentplan, 0, 0},       {bonfireplan, 0, 0}, {drumplan, 4, 1},   {pumpplan, 8, 3},
                 {treehouseplan, 10, 4}, {basketplan, 12, 5}, {chestplan, 14, 6}};
    for (const auto& o : order)
        if (signs >= o.signs && wanting(o.plan, o.from)) return o.plan;
    return signplan;
}

void tbot::step() {
    if (!game || !player || !player->inventory || !game->meth) {
        hands.step();
        return;
    }
    if (hands.busy()) {
        hands.step();
        return;
    }
    if (boxontop()) {
        // Every box the game shows is read and closed with its preselected answer (the
        // last button, which never tears anything down); the world stands still until then.
        doing = "reading a message";
        stopwalking();
        hands.tap(key_return);
    } else if (!player->alive) {
        doing = "dead";
        hands.releaseall();
    } else if (waiting()) {
        stopwalking();
    } else if (player->sleeping()) {
        stopwalking();
        doing = "asleep";
        if (!wasasleep) ++done.sleeps;
        const tmeter& r = need(tplayerobj::msleep);
        // Rested in a warm place the castaway sleeps on until a key wakes it: rested by day,
        // or rested enough for a ripe field that would be wasted otherwise.
        int32_t c = 0, fr = 0;
        const bool day = !(nights && night());
        if ((day && r.pos >= r.ma - 2) || (r.pos >= r.lo + 30 && ripefield(c, fr))) hands.hold(key_left, true);
    } else if (fight()) {
    } else if (flee()) {
        walkstep();
    } else if (walking) {
        walkstep();
    } else if (pause > 0) {
        // Resting or idle: nothing new to see for a while.
        --pause;
    } else {
        decide();
    }
    wasasleep = player->alive && player->sleeping();
    hands.step();
}

void tbot::decide() {
    hands.releaseall();
    // The next plan is chosen as soon as the last is done: what it takes is kept from now on.
    if (steadybuilder && (next >= plans.size() || (plans[next] == signplan && steadyplan() != signplan))) {
        // A fire that burnt down comes before the sign in hand, whose site waits.
        plans = {steadyplan()};
        next = 0;
        placed = false;
    }
    if (drink() || cook() || eat() || forage() || light() || douse() || rest() || throwjunk() || harvest() || equip() ||
        drum() || basket() || chores() || build()) {
        return;
    }
    // Nothing to do on the warm ground by night: to the night's place. By day the castaway
    // stays by what it built last: a field grows only where someone is near.
    if (nights && night() && gotonight()) return;
    if (!(nights && night()) && game->ingrid(sitec, siter) && distance(player->ox, player->oy, sitec, siter) > 4 &&
        goingto(sitec, siter, "its works"))
        return;
    doing = "idle";
    pause = lookagain;
}

bool tbot::night() { return game->time >= 21 * hour || game->time < 5 * hour; }
bool tbot::dusk() { return game->time >= 19 * hour && game->time < 21 * hour; }

int32_t tbot::animalground() {
    int32_t mask = 0;
    for (const auto& def : tnpcobj::npcdefs())
        if (const auto* a = dynamic_cast<const tnpcalive*>(def.get()); a && a->strength > 0) mask |= a->allowedbiomes;
    return mask;
}

bool tbot::harmful(const tnpcobj& a) {
    const auto* alive = dynamic_cast<const tnpcalive*>(&a);
    return alive && alive->strength > 0 && a.living() && a.adult();
}

bool tbot::animalnear(int32_t c, int32_t r, int32_t radius) {
    return std::any_of(game->npcs.begin(), game->npcs.end(),
                       [&](const auto& a) { return harmful(*a) && distance(a->ox, a->oy, c, r) <= radius; });
}

// Whatever hurts the castaway where it stands, it steps off at once: to the nearby tile
// farthest from the animal, best one of ground the animals do not walk on, or off a fire.
bool tbot::flee() {
    if (!player->agony || (walking && fleeing)) return false;
    const int32_t pc = player->ox, pr = player->oy, ground = animalground();
    const tnpcobj* animal = nullptr;
    for (const auto& a : game->npcs)
        if (harmful(*a) && (!animal || distance(a->ox, a->oy, pc, pr) < distance(animal->ox, animal->oy, pc, pr)))
            animal = a.get();
    if (animal && distance(animal->ox, animal->oy, pc, pr) > 2) animal = nullptr;
    int32_t bc = -1, br = -1;
    double best = -never;
    for (int32_t c = pc - 2; c <= pc + 2; ++c)
        for (int32_t r = pr - 2; r <= pr + 2; ++r) {
            if ((c == pc && r == pr) || !walkable(c, r)) continue;
            const ttileobj& t = game->g[static_cast<size_t>(c)][static_cast<size_t>(r)];
            const auto list = standingon(t);
            if (std::any_of(list.begin(), list.end(), [](const tobjref& o) { return o->id == obj_lightningfire; })) continue;
            double score = -distance(pc, pr, c, r);
            if (animal) score += 3 * distance(c, r, animal->ox, animal->oy);
            if (t.tex->biomes & ground) score -= 10;
            if ((t.tex->biomes & landmask) == 0 || t.tex->water >= 3) score -= 6;
            if (score > best) {
                best = score;
                bc = c;
                br = r;
            }
        }
    if (bc < 0) return false;
    doing = "stepping away";
    walkto(bc, br);
    fleeing = true;
    return true;
}

// An animal that camps on the castaway's shelter gets the spear, and so does one that follows
// the castaway after it stepped away: the first bite is only stepped away from.
bool tbot::fight() {
    if (!player->agony || player->striking || need(tplayerobj::mhealth).pos < 30) return false;
    const ttileobj* here = player->tile();
    const int64_t now = game->ticks();
    const bool again = now - lastbite < 720;
    if (!again) lastbite = now;
    if (!here || (here->warmth <= 0 && !again)) return false;
    const int32_t weapon = itemofkind([](const titem& i) { return dynamic_cast<const titemweapon*>(&i) != nullptr; });
    if (!weapon || !carried(weapon) || !animalnear(player->ox, player->oy, 1)) return false;
    stopwalking();
    doing = "fighting for the shelter";
    use(weapon);
    return true;
}

// Hungry with nothing to eat: the food that is quickest to find, of what makes nobody ill.
bool tbot::forage() {
    if (need(tplayerobj::mhunger).pos >= (nights && dusk() ? 70 : 50)) return false;
    const tinventory& inv = *player->inventory;
    std::map<int32_t, int32_t> keep = planned();
    for (int32_t i = 0; i < inv.columns() * inv.rows(); ++i)
        if (const auto it = inv.at(i); it && isfood(*it) && keep[it->id]-- <= 0) return false;
    int32_t pick = 0;
    double cheapest = never;
    for (const auto& d : titem::itemdefs()) {
        const auto food = std::dynamic_pointer_cast<titemfood>(d);
        if (!food || food->illness || food->hunger <= 0) continue;
        const double cost = source(food->id, maxdepth).cost;
        if (cost < cheapest) {
            cheapest = cost;
            pick = food->id;
        }
    }
    if (!pick) return false;
    // Food found into a full inventory would be lost: a material makes room for it.
    if (freecells() == 0) {
        const int32_t axe = axeid();
        for (int32_t i = inv.columns() * inv.rows(); i-- > 0;) {
            const auto it = inv.at(i);
            if (!it || it->id == item_hand || it->id == item_hammer || it->id == axe ||
                std::find(tools.begin(), tools.end(), it->id) != tools.end())
                continue;
            doing = "making room for food";
            ++done.thrown;
            throwaway(i);
            return true;
        }
        return false;
    }
    return obtain(pick, maxdepth);
}

// The tools of the list, each made once and kept, once a first shelter stands.
bool tbot::equip() {
    if (done.built == 0) return false;
    for (const int32_t id : tools)
        if (!carried(id)) return obtain(id, 0);
    return false;
}

bool tbot::drink() {
    const tmeter& thirst = need(tplayerobj::mthirst);
    if (!drinking && thirst.pos < (nights && dusk() ? 80 : 40)) drinking = true;
    if (drinking && thirst.pos >= thirst.ma - 5) drinking = false;
    if (!drinking) return false;
    int32_t bestc = -1, bestr = -1, bestd = std::numeric_limits<int32_t>::max();
    around(player->ox, player->oy, waterradius, [&](const ttileobj& t) {
        const auto list = standingon(t);
        if (list.empty() || unreachable.count({t.ox, t.oy})) return;
        const bool water = std::any_of(list.begin(), list.end(), [](const tobjref& o) { return titemhand::drinkable(*o); });
        const bool others = std::any_of(list.begin(), list.end(), [](const tobjref& o) { return o->cantoggle; });
        const int32_t d = distance(player->ox, player->oy, t.ox, t.oy);
        if (water && !others && d < bestd) {
            bestd = d;
            bestc = t.ox;
            bestr = t.oy;
        }
    });
    if (bestc < 0) {
        drinking = false;
        return false;
    }
    doing = "going to drink";
    if (!at(bestc, bestr)) {
        walkto(bestc, bestr);
        return true;
    }
    doing = "drinking";
    ++done.drinks;
    use(item_hand);
    return true;
}

bool tbot::eat() {
    const tmeter& hunger = need(tplayerobj::mhunger);
    const tmeter& thirst = need(tplayerobj::mthirst);
    const double full = nights && dusk() ? 75 : 60;
    if (hunger.pos >= full && thirst.pos >= 40) return false;
    const tinventory& inv = *player->inventory;
    // Food a plan of the list is made of (the corn of a field) is eaten only in need.
    std::map<int32_t, int32_t> keep = hunger.pos >= 25 ? planned() : std::map<int32_t, int32_t>();
    std::shared_ptr<titemfood> best;
    for (int32_t i = 0; i < inv.columns() * inv.rows(); ++i) {
        const auto food = std::dynamic_pointer_cast<titemfood>(inv.at(i));
        if (!food || food->destroyed) continue;
        if (hunger.pos >= full && food->thirst <= 0) continue;
        if (keep[food->id] > 0) {
            --keep[food->id];
            continue;
        }
        // What may make the castaway ill is eaten only when nothing else is left.
        if (!best || (best->illness && !food->illness)) best = food;
    }
    if (!best || (best->illness && hunger.pos >= 25)) return false;
    // Nobody eats while swimming: ashore first.
    if (player->swimming()) {
        int32_t c = player->ox, r = player->oy;
        if (!game->nearesttile(c, r, [](int32_t i, int32_t j) {
                const ttileobj& t = game->g[static_cast<size_t>(i)][static_cast<size_t>(j)];
                return tgame::enterable(t, landmask) && (t.tex->biomes & ~landmask) == 0;
            }))
            return false;
        doing = "going ashore to eat";
        walkto(c, r);
        return true;
    }
    doing = "eating";
    ++done.meals;
    use(best->id);
    return true;
}

bool tbot::nightplace(int32_t& bc, int32_t& br) const {
    const int32_t ground = animalground();
    const bool spear = carried(spearid) > 0;
    double best = never;
    bc = br = -1;
    around(player->ox, player->oy, waterradius, [&](const ttileobj& t) {
        if (!t.tex || !walkable(t.ox, t.oy) || t.tex->water > 0 || unreachable.count({t.ox, t.oy})) return;
        const bool shelter = t.warmth > 0;
        if (!shelter && !t.o.empty()) return;
        if (!spear && animalnear(t.ox, t.oy, 0)) return;
        // Ten degrees colder at midnight: ground that warm stays in the warmth's band, and
        // anything colder costs health by the degree.
        const float warmth = t.tex->temperature + static_cast<float>(t.warmth);
        const double cold = warmth >= warmground ? 0 : 2000 + 100 * (warmground - warmth);
        const double cost = distance(player->ox, player->oy, t.ox, t.oy) + (shelter ? 0 : 1000) + cold +
                            ((t.tex->biomes & ground) ? animalcost : 0);
        if (cost < best) {
            best = cost;
            bc = t.ox;
            br = t.oy;
        }
    });
    return bc >= 0;
}

bool tbot::searchplace(int32_t id, int32_t& c, int32_t& r) const {
    const tsource s = source(id, maxdepth);
    c = s.c;
    r = s.r;
    return s.way == tway::ground || s.way == tway::tree;
}

bool tbot::wantsrest() const {
    int32_t c = 0, r = 0;
    // Tired enough to fall asleep at once; by night a little before, so that the night is
    // slept through. Rested at night, the castaway works on where the night is mild.
    const tmeter& rest = need(tplayerobj::msleep);
    if (nights && night()) return rest.pos <= rest.lo + 10 && nightplace(c, r);
    if (rest.pos > rest.lo || !nightplace(c, r)) return false;
    // Without a warm place nobody sleeps: the shelter is built first.
    return game->g[static_cast<size_t>(c)][static_cast<size_t>(r)].warmth > 0;
}

bool tbot::rest() { return wantsrest() && gotonight(); }

bool tbot::gotonight() {
    int32_t c = 0, r = 0;
    if (!nightplace(c, r)) return false;
    if (game->g[static_cast<size_t>(c)][static_cast<size_t>(r)].warmth > 0) {
        homec = c;
        homer = r;
    }
    if (!at(c, r)) {
        doing = "going to a warm place";
        walkto(c, r);
        return true;
    }
    // Standing still in the warmth the castaway sits down, and falls asleep when tired.
    doing = "resting";
    pause = lookagain;
    return true;
}

// The nearest tile within `radius` where something stands for which `is` holds; false when
// there is none.
bool tbot::nearestwith(int32_t radius, const std::function<bool(const tobj&)>& is, int32_t& c, int32_t& r) const {
    int32_t bestd = std::numeric_limits<int32_t>::max();
    around(player->ox, player->oy, radius, [&](const ttileobj& t) {
        const int32_t d = distance(player->ox, player->oy, t.ox, t.oy);
        if (d >= bestd || unreachable.count({t.ox, t.oy})) return;
        for (const auto& o : standingon(t))
            if (is(*o)) {
                bestd = d;
                c = t.ox;
                r = t.oy;
            }
    });
    return bestd < std::numeric_limits<int32_t>::max();
}

// Walks to (c, r) saying where to; true while on the way, false once there.
bool tbot::goingto(int32_t c, int32_t r, const std::string& what) {
    if (at(c, r)) return false;
    doing = "going to " + what;
    walkto(c, r);
    return true;
}

bool tbot::cookable(int32_t id) {
    for (const auto& wc : tworldcombi::worldcombinations())
        if (wc && wc->item == id && std::dynamic_pointer_cast<titemfood>(titem::def(wc->craft))) return true;
    return false;
}

bool tbot::carriesraw() const {
    const tinventory& inv = *player->inventory;
    for (int32_t i = 0; i < inv.columns() * inv.rows(); ++i)
        if (const auto it = inv.at(i); it && cookable(it->id)) return true;
    return false;
}

// The nearest bonfire is kept burning from the evening on: it warms the night, cooks, and
// counts for the rescue only while it burns. By day it is lit for cooking.
bool tbot::light() {
    if (!nights) return false;
    const bool evening = game->time >= 19 * hour || game->time < 5 * hour;
    if (!evening && !carriesraw()) return false;
    int32_t c = -1, r = -1;
    const auto fire = [](const tobj& o) { return dynamic_cast<const tbonfireobj*>(&o) != nullptr; };
    if (!nearestwith(fireradius, fire, c, r)) return false;
    const auto list = standingon(game->g[static_cast<size_t>(c)][static_cast<size_t>(r)]);
    if (std::any_of(list.begin(), list.end(), [&](const tobjref& o) { return fire(*o) && o->active; })) return false;
    if (goingto(c, r, "light the bonfire")) return true;
    doing = "lighting the bonfire";
    ++done.fires;
    use(item_hand);
    return true;
}

// By day the fire is put out once nothing is to be cooked: its two days of burning last for
// many nights, and it counts for the rescue at the day's change only.
bool tbot::douse() {
    if (!nights || game->time < 5 * hour || game->time >= 16 * hour || carriesraw()) return false;
    int32_t c = -1, r = -1;
    const auto burning = [](const tobj& o) { return o.active && dynamic_cast<const tbonfireobj*>(&o) != nullptr; };
    if (!nearestwith(3, burning, c, r)) return false;
    if (goingto(c, r, "put out the fire")) return true;
    doing = "putting out the fire";
    use(item_hand);
    return true;
}

// Raw food is cooked at a burning bonfire nearby: cooked, it is safe and more filling.
bool tbot::cook() {
    for (const auto& wc : tworldcombi::worldcombinations()) {
        if (!wc || !carried(wc->item) || !cookable(wc->item)) continue;
        const auto where = [&wc](const tobj& o) {
            return o.active && std::find(wc->building.begin(), wc->building.end(), o.id) != wc->building.end();
        };
        int32_t c = -1, r = -1;
        if (!nearestwith(fireradius, where, c, r)) continue;
        if (goingto(c, r, "cook")) return true;
        doing = "cooking " + titem::findname(wc->item);
        ++done.cooked;
        ++done.buildcrafts;
        use(wc->item);
        return true;
    }
    return false;
}

// The fish basket nearby is emptied once a day: a fish may have swum in.
bool tbot::basket() {
    if (!steadybuilder || basketday == game->days || freecells() == 0) return false;
    int32_t c = -1, r = -1;
    if (!nearestwith(fireradius, [](const tobj& o) { return tobj::iskind(o, "fishbasket"); }, c, r)) return false;
    if (goingto(c, r, "the fish basket")) return true;
    doing = "emptying the fish basket";
    basketday = game->days;
    ++done.baskets;
    use(item_hand);
    return true;
}

// Once in a long run, things a castaway tries: a torch lit for a night, and a cape that is
// worn from then on.
bool tbot::chores() {
    if (!steadybuilder || game->days < 9) return false;
    // Made as a tool is, its ingredients kept on the way; the torch goes once it is lit.
    const auto tool = std::find(tools.begin(), tools.end(), torchid);
    if (done.torches == 0 && tool == tools.end()) {
        tools.push_back(torchid);
        return true;
    }
    if (done.torches == 0 && carried(torchid)) {
        doing = "lighting a torch";
        ++done.torches;
        tools.erase(tool);
        hands.tap(key_f);
        return true;
    }
    // The cape is worn for two days: kept longer, its cell would carry no more stones.
    const auto cape = std::find(tools.begin(), tools.end(), capeid);
    if (game->days >= 10 && game->days < 12 && cape == tools.end() && done.clothes == 0) {
        tools.push_back(capeid);
        return true;
    }
    if (game->days >= 12 && cape != tools.end()) {
        tools.erase(cape);
        return true;
    }
    return done.stored == 0 && store();
}

// Something is put into the chest nearby: opened with the hands, an item dragged into it.
bool tbot::store() {
    int32_t c = -1, r = -1;
    if (!nearestwith(fireradius, [](const tobj& o) { return dynamic_cast<const tchestobj*>(&o) != nullptr; }, c, r)) return false;
    std::shared_ptr<tchestobj> chest;
    for (const auto& o : standingon(game->g[static_cast<size_t>(c)][static_cast<size_t>(r)]))
        if (auto found = std::dynamic_pointer_cast<tchestobj>(o)) chest = found;
    if (chest->holdsitems()) {
        ++done.stored;
        return false;
    }
    const tinventory& inv = *player->inventory;
    const int32_t axe = axeid();
    int32_t cell = -1;
    for (int32_t i = 0; i < inv.columns() * inv.rows() && cell < 0; ++i)
        if (const auto it = inv.at(i); it && it->id != item_hand && it->id != item_hammer && it->id != axe &&
                                       std::find(tools.begin(), tools.end(), it->id) == tools.end())
            cell = i;
    if (cell < 0) return false;
    if (goingto(c, r, "the chest")) return true;
    if (!chest->active || game->interact != chest) {
        doing = "opening the chest";
        use(item_hand);
        return true;
    }
    doing = "putting something into the chest";
    const auto [x0, y0] = cellpoint(inv, cell);
    const auto [x1, y1] = cellpoint(*chest->inventory, 0);
    hands.drag(x0, y0, x1, y1);
    return true;
}

// The drum nearby is played once: the drumsticks are made for it. It counts for the rescue
// whether it is played or not.
bool tbot::drum() {
    int32_t c = -1, r = -1;
    if (!steadybuilder || done.drums > 0 ||
        !nearestwith(fireradius, [](const tobj& o) { return tobj::iskind(o, "taikodrum"); }, c, r))
        return false;
    if (!carried(drumsticksid)) return obtain(drumsticksid, 0);
    if (goingto(c, r, "the drum")) return true;
    doing = "drumming";
    ++done.drums;
    use(item_hand);
    return true;
}

bool tbot::throwjunk() {
    std::map<int32_t, int32_t> keep = wanted();
    const int32_t axe = axeid();
    int32_t food = 0;
    const tinventory& inv = *player->inventory;
    for (int32_t i = 0; i < inv.columns() * inv.rows(); ++i) {
        const auto it = inv.at(i);
        if (!it || it->destroyed || it->id == item_hand || it->id == item_hammer || (axe && it->id == axe) ||
            std::find(tools.begin(), tools.end(), it->id) != tools.end())
            continue;
        if (keep[it->id] > 0) {
            --keep[it->id];
            continue;
        }
        if (isfood(*it) && (food < keepfood || planned()[it->id] > 0)) {
            ++food;
            continue;
        }
        // A seedling is planted where the castaway stands, if anything can grow there.
        const auto seed = std::dynamic_pointer_cast<titemseed>(it);
        const ttileobj* here = player->tile();
        if (seed && here && here->o.empty() && seed->plantable()) {
            doing = "planting " + it->name;
            ++done.plants;
            use(it->id);
            return true;
        }
        doing = "throwing away " + it->name;
        ++done.thrown;
        throwaway(i);
        return true;
    }
    return false;
}

bool tbot::build() {
    if (next >= plans.size()) {
        if (!again || plans.empty()) return false;
        next = 0;
    }
    const int32_t planid = plans[next];
    const auto plan = plandef(planid);
    if (!plan) {
        ++next;
        return true;
    }
    const auto site = siteof(planid);
    if (!site && placed) {
        const auto& t = game->g[static_cast<size_t>(sitec)][static_cast<size_t>(siter)];
        const auto list = standingon(t);
        if (std::any_of(list.begin(), list.end(), [&](const tobjref& o) { return o->id == plan->buildid; })) {
            ++done.built;
            builtplan = planid;
            ++next;
        } else {
            // Refused there, or burnt or torn down: somewhere else.
            unreachable.insert({sitec, siter});
        }
        // Built, or the site is gone (burnt, torn down): the next plan, or this one anew.
        placed = false;
        return true;
    }
    if (!carried(item_hammer)) return obtain(item_hammer, 0);
    if (!site && adoptsite(*plan)) return true;
    if (!site) {
        if (placesite(planid)) {
            passed = 0;
            return true;
        }
        // Nowhere to put it within reach: the next plan. Once every one was passed over the
        // castaway idles a while before looking again (it may have walked elsewhere since).
        if (++passed > plans.size()) {
            passed = 0;
            return false;
        }
        ++done.skipped;
        skippedday[planid] = game->days;
        ++next;
        return true;
    }
    // Deliver what is carried once it is all that is missing or nothing more fits.
    int32_t carry = 0;
    std::vector<int32_t> missing;
    for (size_t k = 0; k + 1 < site->material.size(); k += 2) {
        const int32_t id = site->material[k], count = site->material[k + 1];
        const int32_t have = std::min(count, carried(id));
        carry += have;
        if (have < count) missing.push_back(id);
    }
    if (carry > 0 && (missing.empty() || freecells() == 0)) return deliver();
    // The material that is quickest to come by first.
    int32_t pick = 0;
    double cheapest = never;
    for (int32_t id : missing) {
        const double cost = source(id, 0).cost;
        if (cost < cheapest) {
            cheapest = cost;
            pick = id;
        }
    }
    return pick && obtain(pick, 0);
}

// What is carried for the site goes into it with the hammer.
bool tbot::deliver() {
    if (goingto(sitec, siter, "the site")) return true;
    doing = "delivering to the site";
    ++done.deliveries;
    use(item_hammer);
    return true;
}

// The hands are full and `id` is to be found: what the site in hand takes is delivered, or
// else what is least wanted goes (anything before the materials of the plan, food before the
// last piece of it).
bool tbot::makeroom(int32_t id) {
    const int32_t planid = next < plans.size() ? plans[next] : 0;
    if (const auto site = planid ? siteof(planid) : nullptr) {
        for (size_t k = 0; k + 1 < site->material.size(); k += 2)
            if (carried(site->material[k]) > 0) return deliver();
    }
    std::map<int32_t, int32_t> keep = wanted();
    keep[id] = std::max(0, keep[id] - 1);
    const int32_t axe = axeid();
    const tinventory& inv = *player->inventory;
    int32_t worst = -1, worstrank = 0;
    for (int32_t i = 0; i < inv.columns() * inv.rows(); ++i) {
        const auto it = inv.at(i);
        if (!it || it->id == item_hand || it->id == item_hammer || it->id == axe ||
            std::find(tools.begin(), tools.end(), it->id) != tools.end())
            continue;
        const bool needed = keep[it->id]-- > 0;
        const int32_t rank = !needed && !isfood(*it) ? 3 : !needed ? 2 : isfood(*it) ? 1 : 0;
        if (worst < 0 || rank > worstrank) {
            worst = i;
            worstrank = rank;
        }
    }
    if (worst < 0 || worstrank == 0) return false;
    doing = "making room";
    ++done.thrown;
    throwaway(worst);
    return true;
}

bool tbot::obtain(int32_t id, int32_t depth) {
    if (depth > maxdepth) return false;
    if (depth == 0) pursuing = id;
    const tsource s = source(id, depth);
    doing = "looking for " + titem::findname(id);
    // A find into full hands stays where it was: room first.
    if (s.way != tway::none && s.way != tway::craft && freecells() == 0) return makeroom(id);
    switch (s.way) {
        case tway::none:
            return false;
        case tway::ground:
        case tway::tree:
            if (!at(s.c, s.r)) {
                walkto(s.c, s.r);
                return true;
            }
            doing = "searching for " + titem::findname(id);
            ++done.searches;
            use(item_hand);
            return true;
        case tway::fell: {
            const int32_t axe = axeid();
            if (!carried(axe)) return obtain(axe, depth + 1);
            if (!at(s.c, s.r)) {
                walkto(s.c, s.r);
                return true;
            }
            doing = "felling a tree";
            ++done.fellings;
            use(axe);
            return true;
        }
        case tway::craft: {
            const tcombination& recipe = *s.recipe;
            const bool pair = recipe.item[0] == recipe.item[1];
            for (int32_t k = 0; k < 2; ++k) {
                const int32_t ingredient = recipe.item[static_cast<size_t>(k)];
                if (carried(ingredient) < (pair ? 2 : 1)) return obtain(ingredient, depth + 1);
            }
            doing = "crafting " + titem::findname(id);
            ++done.crafts;
            if (const titemref made = titem::def(id); made && dynamic_cast<const titemclothing*>(made.get())) ++done.clothes;
            craft(recipe);
            return true;
        }
    }
    return false;
}

// A site of the plan left unfinished nearby (another plan came first) is taken up again.
bool tbot::adoptsite(const titembuilding& plan) {
    int32_t bestd = std::numeric_limits<int32_t>::max();
    around(player->ox, player->oy, lookradius, [&](const ttileobj& t) {
        const int32_t d = distance(player->ox, player->oy, t.ox, t.oy);
        if (d >= bestd || unreachable.count({t.ox, t.oy})) return;
        for (const auto& o : standingon(t))
            if (const auto site = std::dynamic_pointer_cast<tconstructionobj>(o); site && site->buildid == plan.buildid) {
                bestd = d;
                sitec = t.ox;
                siter = t.oy;
            }
    });
    if (bestd == std::numeric_limits<int32_t>::max()) return false;
    placed = true;
    return true;
}

bool tbot::placesite(int32_t planid) {
    const auto plan = plandef(planid);
    const tobjref building = plan ? tobj::def(plan->buildid) : nullptr;
    if (!building) return false;
    if (menuontop()) {
        if (pendingplan == planid) {
            doing = "choosing the plan";
            clickplan(planid);
            pendingplan = 0;
            placed = true;
            return true;
        }
        // Open for nothing: the hammer closes it again.
        use(item_hammer);
        return true;
    }
    int32_t bestc = -1, bestr = -1;
    if (!sitefor(*plan, *building, bestc, bestr)) return false;
    doing = "going to build " + plan->name;
    if (!at(bestc, bestr)) {
        walkto(bestc, bestr);
        return true;
    }
    doing = "opening the build menu";
    sitec = bestc;
    siter = bestr;
    pendingplan = planid;
    ++done.sites;
    use(item_hammer);
    return true;
}

// ---- Acting

void tbot::use(int32_t id) {
    const tinventory& inv = *player->inventory;
    const int32_t cell = inv.find(id);
    if (cell == 0) return;
    if (menuontop()) {
        // The use key would also choose the plan under the menu's cursor: a click it is.
        const auto [x, y] = cellpoint(inv, cell - 1);
        hands.click(x, y);
        return;
    }
    const int32_t n = inv.columns() * inv.rows();
    const int32_t cursor = inv.onx + inv.ony * inv.columns();
    for (int32_t k = ((cell - 1 - cursor) % n + n) % n; k > 0; --k) hands.tap(key_pagedown);
    hands.tap(key_return);
}

void tbot::craft(const tcombination& recipe) {
    const tinventory& inv = *player->inventory;
    const int32_t first = inv.find(recipe.item[0]);
    int32_t second = 0;
    for (int32_t i = 0; i < inv.columns() * inv.rows() && !second; ++i) {
        const auto it = inv.at(i);
        if (it && it->id == recipe.item[1] && i != first - 1) second = i + 1;
    }
    if (!first || !second) return;
    const auto [x0, y0] = cellpoint(inv, first - 1);
    const auto [x1, y1] = cellpoint(inv, second - 1);
    hands.drag(x0, y0, x1, y1);
}

void tbot::clickplan(int32_t planid) {
    const tinventory& menu = *game->buildmenu;
    const int32_t cell = menu.find(planid);
    if (cell == 0) return;
    const auto [x, y] = cellpoint(menu, cell - 1);
    hands.click(x, y);
}

// Dropped where no grid is, an item is thrown away.
void tbot::throwaway(int32_t cell) {
    const tinventory& inv = *player->inventory;
    const auto [x, y] = cellpoint(inv, cell);
    hands.drag(x, y, hands.parkx, y + 3 * tinventory::cellsize);
}

std::pair<int32_t, int32_t> tbot::cellpoint(const tinventory& inv, int32_t index) {
    const int32_t c = index % std::max(1, inv.columns()), r = index / std::max(1, inv.columns());
    const auto half = static_cast<float>(tinventory::cellsize) / 2;
    // At the scale the grid was last drawn: the heads-up display shrinks to fit a small canvas.
    const float x = (inv.left + static_cast<float>(c * tinventory::cellsize) + half) * inv.scale;
    const float y = (inv.top + static_cast<float>(r * tinventory::cellsize) + half) * inv.scale;
    return {static_cast<int32_t>(x), static_cast<int32_t>(y)};
}

bool tbot::at(int32_t c, int32_t r) const { return player->ox == c && player->oy == r; }
