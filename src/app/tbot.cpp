// The scripted castaway: looking at the world, deciding, and acting through its hands.
#include "app/tbot.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "creatures/tmeter.hpp"
#include "creatures/tnpcalive.hpp"
#include "creatures/tplayerobj.hpp"
#include "items/tcombination.hpp"
#include "items/tinventory.hpp"
#include "items/titem.hpp"
#include "items/titembuilding.hpp"
#include "items/titemfood.hpp"
#include "items/titemseed.hpp"
#include "items/titemtools.hpp"
#include "items/tmeth.hpp"
#include "items/twait.hpp"
#include "objects/tbonfireobj.hpp"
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
constexpr int32_t keepfood = 2;         // food carried besides what is wanted
constexpr int32_t maxdepth = 2;         // recipes within recipes
constexpr float warmground = 25;       // a night on ground this warm does no harm
constexpr int32_t lookagain = 20;       // ticks a resting or idle castaway waits before deciding anew

tmeter& need(int32_t index) { return player->meter(index); }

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
    around(player->ox, player->oy, lookradius, [&](const ttileobj& t) {
        if (!tgame::enterable(t, passmask) || unreachable.count({t.ox, t.oy})) return;
        const double walk = walkticks(t.ox, t.oy);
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
    if (next >= plans.size()) return want;
    const auto plan = plandef(plans[next]);
    if (!plan) return want;
    const auto site = siteof(plans[next]);
    const std::vector<int32_t>& pairs = site ? site->material : plan->material;
    auto ingredients = [&](int32_t id, int32_t count) {
        for (const auto& recipe : tcombination::combinations()) {
            if (!recipe || recipe->craft != id) continue;
            for (int32_t k = 0; k < 2; ++k) {
                const int32_t ingredient = recipe->item[static_cast<size_t>(k)];
                want[ingredient] += recipe->destroy[static_cast<size_t>(k)] ? count : 0;
                if (!recipe->destroy[static_cast<size_t>(k)]) want[ingredient] = std::max(want[ingredient], 1);
            }
            return;
        }
    };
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
    // Item ids of the shipped definitions: the tent, bonfire and chest plans, the sluice, two
    // channels and the corn field, the sign; the spear.
    plans = {60, 62, 69, 66, 67, 67, 68, 70};
    tools = {7};
    again = true;
    nights = true;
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
        const bool night = nights && (game->time >= 21 * 3600 || game->time < 5 * 3600);
        // Rested in a warm place the castaway sleeps on until a key wakes it.
        if (r.pos >= r.ma - 2 && !night) hands.hold(key_left, true);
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
    if (drink() || eat() || forage() || light() || rest() || throwjunk() || harvest() || equip() || build()) {
        return;
    }
    doing = "idle";
    pause = lookagain;
}

// Whatever hurts the castaway where it stands, it runs from: a fire at once, an animal once
// the castaway's health runs low (running from every nip, it would never rest), a few tiles
// away from the nearest animal, or anywhere off this tile.
bool tbot::flee() {
    if (!player->agony || (walking && fleeing)) return false;
    int32_t steps = 0;
    const auto animal = game->getnearestnpcoxy(*player, steps);
    if (animal && steps <= 1 && need(tplayerobj::mhealth).pos >= 40) return false;
    int32_t dc = 1, dr = 0;
    if (animal && steps <= 2 && (animal->ox != player->ox || animal->oy != player->oy)) {
        dc = player->ox - animal->ox;
        dr = player->oy - animal->oy;
    } else {
        dc = (game->time / 5) % 3 - 1;
        dr = dc == 0 ? 1 : (game->time / 15) % 3 - 1;
    }
    const int32_t len = std::max(1, std::max(std::abs(dc), std::abs(dr)));
    int32_t c = std::clamp(player->ox + dc * 8 / len, 0, game->columns() - 1);
    int32_t r = std::clamp(player->oy + dr * 8 / len, 0, game->rows() - 1);
    const int32_t wc = c, wr = r;
    if (!game->nearesttile(c, r, [&](int32_t i, int32_t j) {
            return distance(i, j, wc, wr) <= 4 && (i != player->ox || j != player->oy) &&
                   tgame::enterable(game->g[static_cast<size_t>(i)][static_cast<size_t>(j)], landmask);
        }))
        return false;
    doing = "running away";
    walkto(c, r);
    fleeing = true;
    return true;
}

// An animal that hurts the castaway gets the weapon, if there is one at hand.
bool tbot::fight() {
    if (!player->agony || player->striking) return false;
    int32_t steps = 0;
    const auto animal = game->getnearestnpcoxy(*player, steps);
    const int32_t weapon = itemofkind([](const titem& i) { return dynamic_cast<const titemweapon*>(&i) != nullptr; });
    if (!animal || steps > 1 || !weapon || !carried(weapon)) return false;
    stopwalking();
    doing = "fighting " + animal->name;
    use(weapon);
    return true;
}

// Hungry with nothing to eat: the food that is quickest to find, of what makes nobody ill.
bool tbot::forage() {
    if (need(tplayerobj::mhunger).pos >= 50) return false;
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
    if (!drinking && thirst.pos < 40) drinking = true;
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
    if (hunger.pos >= 60 && thirst.pos >= 40) return false;
    const tinventory& inv = *player->inventory;
    // Food a plan of the list is made of (the corn of a field) is eaten only in need.
    std::map<int32_t, int32_t> keep = hunger.pos >= 25 ? planned() : std::map<int32_t, int32_t>();
    std::shared_ptr<titemfood> best;
    for (int32_t i = 0; i < inv.columns() * inv.rows(); ++i) {
        const auto food = std::dynamic_pointer_cast<titemfood>(inv.at(i));
        if (!food || food->destroyed) continue;
        if (hunger.pos >= 60 && food->thirst <= 0) continue;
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

bool tbot::rest() {
    const tmeter& r = need(tplayerobj::msleep);
    const bool night = nights && (game->time >= 21 * 3600 || game->time < 5 * 3600);
    if (r.pos >= 35 && !night) return false;
    // A shelter or a fire; without one, the warmest ground (the beach keeps the night mild),
    // where the castaway cannot sleep but at least does not freeze.
    int32_t bestc = -1, bestr = -1;
    double best = never;
    around(player->ox, player->oy, waterradius, [&](const ttileobj& t) {
        if (!t.tex || !tgame::enterable(t, landmask) || unreachable.count({t.ox, t.oy})) return;
        const double d = distance(player->ox, player->oy, t.ox, t.oy);
        const double cost = t.warmth > 0 ? d : t.tex->temperature >= warmground && t.o.empty() ? 1000 + d : never;
        if (cost < best) {
            best = cost;
            bestc = t.ox;
            bestr = t.oy;
        }
    });
    if (bestc < 0) return false;
    if (!at(bestc, bestr)) {
        doing = "going to a warm place";
        walkto(bestc, bestr);
        return true;
    }
    // Standing still in the warmth the castaway sits down, and falls asleep when tired.
    doing = "resting";
    pause = lookagain;
    return true;
}

// In the evening the nearest bonfire is lit, once a day: it warms and lights the night.
bool tbot::light() {
    if (!nights || litday == game->days || game->time < 18 * 3600 || game->time >= 22 * 3600) return false;
    int32_t bestc = -1, bestr = -1, bestd = std::numeric_limits<int32_t>::max();
    around(player->ox, player->oy, 20, [&](const ttileobj& t) {
        const int32_t d = distance(player->ox, player->oy, t.ox, t.oy);
        if (d >= bestd || unreachable.count({t.ox, t.oy})) return;
        for (const auto& o : standingon(t))
            if (const auto fire = std::dynamic_pointer_cast<tbonfireobj>(o)) {
                bestd = d;
                bestc = t.ox;
                bestr = t.oy;
                if (fire->active) bestc = -1;
            }
    });
    if (bestc < 0) return false;
    doing = "going to light the bonfire";
    if (!at(bestc, bestr)) {
        walkto(bestc, bestr);
        return true;
    }
    doing = "lighting the bonfire";
    litday = game->days;
    ++done.fires;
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
    if (carry > 0 && (missing.empty() || freecells() == 0)) {
        doing = "delivering to the site";
        if (!at(sitec, siter)) {
            walkto(sitec, siter);
            return true;
        }
        ++done.deliveries;
        use(item_hammer);
        return true;
    }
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

bool tbot::obtain(int32_t id, int32_t depth) {
    if (depth > maxdepth) return false;
    const tsource s = source(id, depth);
    doing = "looking for " + titem::findname(id);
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
            craft(recipe);
            return true;
        }
    }
    return false;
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
    const float x = (inv.left + static_cast<float>(c * tinventory::cellsize) + half) * settings.uiscale;
    const float y = (inv.top + static_cast<float>(r * tinventory::cellsize) + half) * settings.uiscale;
    return {static_cast<int32_t>(x), static_cast<int32_t>(y)};
}

bool tbot::at(int32_t c, int32_t r) const { return player->ox == c && player->oy == r; }
