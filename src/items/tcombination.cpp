// Crafting recipes: reading and checking them, and the inventory's two ways of crafting.
#include "items/tcombination.hpp"

#include <algorithm>
#include <functional>
#include <limits>

#include "creatures/tplayerobj.hpp"
#include "environment/tmsg.hpp"
#include "items/tinventory.hpp"
#include "items/titem.hpp"
#include "items/titemtransform.hpp"
#include "objects/tobj.hpp"
#include "support/gameclock.hpp"
#include "support/globals.hpp"
#include "support/reader.hpp"
#include "world/tgame.hpp"
#include "world/ttileobj.hpp"

namespace {

// The value counts game minutes and becomes ticks, kept in 0..INT32_MAX, so a negative duration
// becomes 0.
int32_t minutes(const std::string& value) {
    const int64_t ticks = int64_t{readint(value)} * gameclock::ticksperminute;
    return static_cast<int32_t>(std::clamp<int64_t>(ticks, 0, std::numeric_limits<int32_t>::max()));
}

void playsmp(tsmp& smp) {
    // Without a sound system nothing plays. Otherwise the sample plays at normal rate and full
    // volume.
    if (snd) snd->playsmp(smp, 1, 1);
}

// This is null when the transform item is missing or is not a titemtransform; check() warns about
// that case.
std::shared_ptr<titemtransform> transform() { return std::dynamic_pointer_cast<titemtransform>(transformitem()); }

// A crafting wakes a sleeper, as any use does.
void wake() {
    if (player && player->sleeping()) player->setstate(tplayerobj::swalk);
}

// The recipe a line of one of its keys adds to. "craftitem" starts a new one (its result is
// an id to check) and takes the line itself: null then, and for a line before the first
// recipe, which is reported.
template <typename trecipe>
trecipe* recipefor(const tstreamref& s, const std::string& section, std::vector<std::shared_ptr<trecipe>>& list,
                   const std::string& key, const std::string& value) {
    // The result id is recorded as an item to check, so a recipe producing an undefined item is
    // dropped too.
    if (key == "craftitem") {
        auto r = std::make_shared<trecipe>();
        r->craft = readint(value);
        r->named.push_back({key, value, r->craft, false});
        list.push_back(r);
        return nullptr;
    }
    if (list.empty()) {
        defwarning(s, section, key, value, "comes before the first craftitem; it is ignored");
        return nullptr;
    }
    return list.back().get();
}

// msgnocraft is class-wide and needs no recipe. Other keys outside the listed five are ignored
// without a warning.
void readcombination(const tstreamref& s, const std::string& key, const std::string& value) {
    if (key == "msgnocraft") {
        readtext2(value, tcombination::cls().msgnocraft[0], tcombination::cls().msgnocraft[1]);
        return;
    }
    if (key != "craftitem" && key != "duration" && key != "unique" && key != "use" && key != "sound") return;
    tcombination* c = recipefor(s, "combinations", tcombination::combinations(), key, value);
    if (!c) return;
    if (key == "duration") {
        c->duration = minutes(value);
    } else if (key == "unique") {
        c->unique = readbool(value);
    } else if (key == "sound") {
        readsound(value, c->smp, 0);
    } else if (c->uses >= 2) {
        defwarning(s, "combinations", key, value, "a combination has two ingredients; this one is ignored");
    } else {
        // A "use" value is a flag and an item id. The flag decides whether that ingredient is used
        // up, and ingredients fill slots 0 then 1 in file order.
        std::string flag, id;
        readpair(value, flag, id);
        const auto k = static_cast<size_t>(c->uses++);
        c->destroy[k] = readbool(flag);
        c->item[k] = readint(id);
        c->named.push_back({key, value, c->item[k], false});
    }
}

void readworldcombination(const tstreamref& s, const std::string& key, const std::string& value) {
    if (key != "craftitem" && key != "duration" && key != "itemwithbuilding" && key != "sound") return;
    tworldcombi* w = recipefor(s, "worldcraft", tworldcombi::worldcombinations(), key, value);
    if (!w) return;
    if (key == "duration") {
        w->duration = minutes(value);
    } else if (key == "sound") {
        readsound(value, w->smp, 0);
    } else {
        // Repeated itemwithbuilding lines overwrite the item but append to the building list. Each
        // building id is recorded as an object, so it is checked against the object kinds.
        std::string item, buildings;
        readpair(value, item, buildings);
        w->item = readint(item);
        w->named.push_back({key, value, w->item, false});
        const size_t before = w->building.size();
        readintlist(buildings, w->building);
        for (size_t k = before; k < w->building.size(); ++k) w->named.push_back({key, value, w->building[k], true});
    }
}

// Object ids are looked up among object kinds, and all other ids among items.
bool defined(const tnamedid& n) { return (n.object ? tobj::find(n.id) : titem::find(n.id)) != 0; }

// A building that nothing defines is dropped from its recipe, with a line on stderr: the
// recipe still serves at the others.
void dropunknownbuildings(const tstreamref& s, tworldcombi& w) {
    for (const tnamedid& n : w.named) {
        if (!n.object || defined(n)) continue;
        defwarning(s, "worldcraft", n.key, n.value, "object " + std::to_string(n.id) + " is not defined; it is left out");
        std::erase(w.building, n.id);
    }
    std::erase_if(w.named, [](const tnamedid& n) { return !defined(n) && n.object; });
}

// Drops the recipes that cannot be made, each with one line on stderr: those naming an item
// that nothing defines, and those `lacking` finds incomplete.
template <typename trecipe>
void checklist(const tstreamref& s, const std::string& section, std::vector<std::shared_ptr<trecipe>>& list,
               const std::function<std::string(const trecipe&)>& lacking) {
    // Only the first undefined id of a recipe is reported. The lacking test runs only for recipes
    // whose ids are all defined.
    std::erase_if(list, [&](const std::shared_ptr<trecipe>& r) {
        const auto n = std::find_if(r->named.begin(), r->named.end(), [](const tnamedid& i) { return !defined(i); });
        if (n != r->named.end()) {
            defwarning(s, section, n->key, n->value, "item " + std::to_string(n->id) + " is not defined; the recipe is skipped");
            return true;
        }
        const std::string what = lacking(*r);
        if (what.empty()) return false;
        defwarning(s, section, "craftitem", std::to_string(r->craft), what + "; the recipe is skipped");
        return true;
    });
}

}  // namespace

void tcombination::init(const tstreamref& s) {
    readsection(s, "combinations", [&](const std::string& key, const std::string& value) { readcombination(s, key, value); });
    readsection(s, "worldcraft", [&](const std::string& key, const std::string& value) { readworldcombination(s, key, value); });
}

void tcombination::check(const tstreamref& s) {
    checklist<tcombination>(s, "combinations", combinations(), [](const tcombination& c) {
        return c.uses < 2 ? std::string("a combination needs two \"use\" lines") : std::string();
    });
    // Unknown buildings are dropped first, so a recipe left with no building is reported by the
    // lacking test below rather than as an undefined id.
    for (const auto& w : tworldcombi::worldcombinations()) dropunknownbuildings(s, *w);
    checklist<tworldcombi>(s, "worldcraft", tworldcombi::worldcombinations(), [](const tworldcombi& w) {
        return w.building.empty() ? std::string("it names no building that is defined") : std::string();
    });
    // The missing-transform warning is given only when some recipe survived the checks.
    const bool any = !combinations().empty() || !tworldcombi::worldcombinations().empty();
    if (any && !transform())
        defwarning(s, "items", "new", "transform", "no definition of this kind carries out the crafting; nothing can be crafted");
}

// Example: with a recipe of items {5, 7}, dragging 7 onto 5 fails at j = 0 and matches at j = 1.
// When nothing matches, j is left at 2, or unchanged when there are no recipes.
std::shared_ptr<tcombination> tcombination::match(int32_t dragged, int32_t target, const tinventory& inv, int32_t& j) {
    for (const auto& c : combinations())
        for (j = 0; j < 2; ++j)
            if (c->item[static_cast<size_t>(j)] == dragged && c->item[static_cast<size_t>(1 - j)] == target &&
                (!c->unique || !inv.find(c->craft)))
                return c;
    return nullptr;
}

int32_t tinventory::combinable(const std::shared_ptr<titem>& dragged, const std::shared_ptr<titem>& target) {
    const tdrag d = drag();
    // Crafting happens only within the player's own inventory, when the drag started there, and
    // never with an item dropped onto itself.
    if (!player || player->inventory.get() != this || d.dragsource != this || !dragged || !target || dragged == target)
        return 0;
    int32_t j = 0;
    const auto c = tcombination::match(dragged->id, target->id, *this, j);
    const auto t = transform();
    if (!c || !t) return 0;
    // While swimming the refusal message is shown, and neither the sound nor the transform starts.
    if (player->swimming()) {
        if (game && game->msg) game->msg->set(tcombination::cls().msgnocraft[0], tcombination::cls().msgnocraft[1], 0, 0, 0, 0);
        return 0;
    }
    playsmp(c->smp);
    // k is the target's ingredient slot. In the example above, j = 1 and k = 0, so the target's
    // use-up flag is destroy[0].
    const int32_t k = 1 - j;
    const int32_t usedragged = c->destroy[static_cast<size_t>(j)], usetarget = c->destroy[static_cast<size_t>(k)];
    // The cell given first takes the result: the target's cell when the target is used up, else
    // the dragged item's cell. The other cell follows with the dragged item's flag, 0, or 2 when
    // both are kept.
    if (usetarget) {
        t->set(c->craft, c->duration, onx, ony, usedragged, d.dragx, d.dragy);
    } else if (usedragged) {
        t->set(c->craft, c->duration, d.dragx, d.dragy, 0, onx, ony);
    } else {
        // Both kept: the result goes to a free cell. The target's cell comes along so that
        // the crafting can tell whether both ingredients are still there at its end.
        t->set(c->craft, c->duration, d.dragx, d.dragy, 2, onx, ony);
    }
    wake();
    return 1;
}

int32_t tinventory::worldcombine(tinventory& inv, int32_t x, int32_t y) {
    // Only the player's own inventory is accepted, and x, y must lie inside its grid.
    if (!player || player->inventory.get() != &inv || x < 0 || y < 0 || x >= inv.columns() || y >= inv.rows()) return 0;
    const titemref it = inv.g[static_cast<size_t>(x)][static_cast<size_t>(y)];
    const ttileobj* here = player->tile();
    const auto t = transform();
    if (!it || !here || !t) return 0;
    // The search runs over recipes in file order, then the objects on the player's tile, then the
    // recipe's buildings, and the first id that matches ends it.
    for (const auto& w : tworldcombi::worldcombinations()) {
        if (w->item != it->id) continue;
        for (const auto& o : here->o)
            for (int32_t b : w->building) {
                if (o->id != b) continue;
                // The first building of a recipe decides, even when it is out.
                if (!o->active) return 0;
                playsmp(w->smp);
                // The result takes the used item's cell (x, y), and the building found is handed
                // to the transform.
                t->set(w->craft, w->duration, x, y, 0, 0, 0);
                t->at(o);
                wake();
                return 1;
            }
    }
    return 0;
}
