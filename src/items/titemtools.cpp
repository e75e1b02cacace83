// The hand, the axe, the fishing rod and the weapon.
#include "items/titemtools.hpp"

#include "creatures/tmeter.hpp"
#include "creatures/tnpcalive.hpp"
#include "creatures/tplayerobj.hpp"
#include "environment/tmsg.hpp"
#include "environment/tquickmsg.hpp"
#include "items/tinventory.hpp"
#include "items/twait.hpp"
#include "objects/triverobj.hpp"
#include "objects/ttreeobj.hpp"
#include "support/globals.hpp"
#include "support/reader.hpp"
#include "support/texts.hpp"
#include "support/trnd.hpp"
#include "world/tgame.hpp"
#include "world/ttileobj.hpp"
#include "world/ttiletex.hpp"

namespace {

constexpr int32_t seabiomes = 0b11;  // the open sea and the shallows

void readsnd(const std::string& value, tsmp& s) { readsound(value, s, 0); }

bool isriver(const tobj& o) { return dynamic_cast<const triverobj*>(&o) != nullptr; }

// The tile's first tree that still stands (a falling one is already felled).
std::shared_ptr<ttreeobj> standingtree(const ttileobj& t) {
    const std::shared_ptr<ttreeobj> tree = t.findtree();
    return tree && tree->chopped == 0 && !tree->destroyed ? tree : nullptr;
}

}  // namespace

namespace tooluse {

ttileobj* tile() { return player ? player->tile() : nullptr; }

std::vector<std::shared_ptr<tobj>> standing(const ttileobj& t) {
    std::vector<std::shared_ptr<tobj>> list;
    for (const auto& o : t.o)
        if (o && !o->destroyed) list.push_back(o);
    return list;
}

void found(int32_t id, const std::string& msg) {
    if (!player || !player->handsfree()) return;
    player->inventory->add(id);
    titem::quickmsg(replaceall(msg, "@1", titem::findname(id)), 1);
}

}  // namespace tooluse

using namespace tooluse;

// ---- The hand

void titemhand::initin(const std::string& key, const std::string& value) {
    if (key == "searchsound") readsnd(value, cls().searchsound);
    else if (key == "drinksound") readsnd(value, cls().drinksound);
    else if (key == "ahhsound") readsnd(value, cls().ahhsound);
    else if (key == "drinkduration") cls().drinkduration = readminutes(value);
    else if (key == "thirst") cls().thirst = readfloat(value);
    else if (key == "msgfinditem") cls().msgfinditem = readtext(value);
    else if (key == "msgnofinditem") cls().msgnofinditem = readtext(value);
    else if (key == "msgdrink") cls().msgdrink = readtext(value);
    else if (key == "msgsearch") cls().msgsearch = readtext(value);
}

titemref titemhand::newinstance() const { return std::make_shared<titemhand>(); }

bool titemhand::drinkable(const tobj& o) {
    return isriver(o) || tobj::iskind(o, "windmill") || (tobj::iskind(o, "irrigation") && o.active);
}

// A grown animal on the castaway's own tile gives what it has at once (wool from a goat)
// and stays; otherwise the hand uses what stands on the tile, drinks or searches.
void titemhand::use() {
    ttileobj* t = tile();
    if (!t) return;
    int32_t steps = 0;
    const std::shared_ptr<tnpcalive> animal = game->getnearestnpcoxy(*player, steps);
    if (animal && steps == 0 && animal->finditem != 0 && animal->adult()) {
        found(animal->finditem, cls().msgfinditem);
        return;
    }
    int32_t handled = 0;
    bool water = false;
    for (const auto& o : standing(*t)) {
        handled |= o->toggle(player);
        water = water || drinkable(*o);
    }
    if (handled) return;
    if (water) {
        play(cls().drinksound);
        startwait(cls().drinkduration, cls().msgdrink);
    } else {
        play(cls().searchsound);
        startwait(duration, cls().msgsearch);
    }
}

void titemhand::afterwait() {
    const ttileobj* t = tile();
    if (!t) return;
    const std::vector<tobjref> objects = standing(*t);
    for (const auto& o : objects) {
        if (const auto tree = std::dynamic_pointer_cast<ttreeobj>(o)) {
            tree->harvest(player);
            return;
        }
        if (drinkable(*o)) {
            play(cls().ahhsound);
            // The thirst meter counts how well watered the castaway is: a drink raises it.
            if (player) player->meter(tplayerobj::mthirst).pos += cls().thirst;
            return;
        }
    }
    if (!objects.empty()) {
        quickmsg(cls().msgnofinditem, 0);
        return;
    }
    searchground(*t);
}

void titemhand::searchground(const ttileobj& t) {
    const auto& biomes = tbiome::list();
    for (int32_t corner = 0; t.tex && corner < 4; ++corner) {
        const int32_t b = t.tex->link[static_cast<size_t>(corner)];
        if (b < 0 || b >= static_cast<int32_t>(biomes.size())) continue;
        const std::vector<int32_t>& list = biomes[static_cast<size_t>(b)]->finditem;
        for (size_t k = list.size() / 2; k-- > 0;) {
            // An item no definition has is no find.
            if (!titem::find(list[2 * k]) || !chance(list[2 * k + 1])) continue;
            found(list[2 * k], cls().msgfinditem);
            return;
        }
    }
    quickmsg(cls().msgnofinditem, 0);
}

// ---- The axe

void titemaxe::initin(const std::string& key, const std::string& value) {
    if (key == "sound") readsnd(value, cls().sound);
    else if (key == "msgsmallplant") cls().msgsmallplant = readtext(value);
    else if (key == "msgfinditem") cls().msgfinditem = readtext(value);
    else if (key == "msgchop") cls().msgchop = readtext(value);
}

titemref titemaxe::newinstance() const { return std::make_shared<titemaxe>(); }

void titemaxe::use() {
    const ttileobj* t = tile();
    if (!t || !standingtree(*t)) {
        showhint("msgnotree", name);
        return;
    }
    play(cls().sound);
    startwait(duration, cls().msgchop);
}

// A tree that fell on its own during the chopping gives nothing more.
void titemaxe::afterwait() {
    const ttileobj* t = tile();
    const std::shared_ptr<ttreeobj> tree = t ? standingtree(*t) : nullptr;
    if (!tree) return;
    const bool grown = tree->growth >= 1;
    // Its wood would have nowhere to go: the tree is left standing.
    if (tree->chopitem != 0 && grown && !player->handsfree()) return;
    if (tree->thirst != 0 && grown) {
        play(titemhand::cls().ahhsound);
        // The castaway subtracts the modifier from the meter at the end of the tick, so a
        // tree's negative "thirst" is a drink (a palm's coconut water) and a positive one
        // makes thirsty work.
        player->meter(tplayerobj::mthirst).modifier += static_cast<float>(tree->thirst);
    }
    if (tree->chopitem != 0) {
        if (grown) {
            found(tree->chopitem, cls().msgfinditem);
        } else {
            quickmsg(cls().msgsmallplant, 0);
        }
    }
    tree->destroy();
}

// ---- The fishing rod

void titemfishing::initin(const std::string& key, const std::string& value) {
    if (key == "sound") {
        readsnd(value, cls().sound);
    } else if (key == "finditem") {
        cls().finditem.clear();
        readintlist(value, cls().finditem);
    } else if (key == "msgfishing") {
        cls().msgfishing = readtext(value);
    } else if (key == "msgnofishing") {
        cls().msgnofishing = readtext(value);
    } else if (key == "msgcatch") {
        cls().msgcatch = readtext(value);
    } else if (key == "msgnocatch") {
        cls().msgnocatch = readtext(value);
    }
}

void titemfishing::checkdefs(const tstreamref& s) {
    std::vector<int32_t> kept;
    for (size_t k = 0; k + 1 < cls().finditem.size(); k += 2) {
        if (titem::find(cls().finditem[k])) {
            kept.insert(kept.end(), {cls().finditem[k], cls().finditem[k + 1]});
            continue;
        }
        defwarning(s, "items", "finditem", std::to_string(cls().finditem[k]) + ", " + std::to_string(cls().finditem[k + 1]),
                   "no item has this id; the rod does not catch it");
    }
    if (cls().finditem.size() % 2 != 0)
        defwarning(s, "items", "finditem", std::to_string(cls().finditem.back()), "a catch without its chance is left out");
    cls().finditem = kept;
}

titemref titemfishing::newinstance() const { return std::make_shared<titemfishing>(); }

void titemfishing::use() {
    const ttileobj* t = tile();
    if (!t) return;
    bool water = t->tex && (t->tex->biomes & seabiomes) != 0;
    for (const auto& o : standing(*t)) water = water || isriver(*o);
    if (!water) {
        quickmsg(cls().msgnofishing, 0);
        return;
    }
    play(cls().sound);
    startwait(duration, cls().msgfishing);
}

void titemfishing::afterwait() {
    for (size_t k = cls().finditem.size() / 2; k-- > 0;) {
        if (!chance(cls().finditem[2 * k + 1])) continue;
        // With full hands the fish gets away.
        found(cls().finditem[2 * k], cls().msgcatch);
        return;
    }
    quickmsg(cls().msgnocatch, 0);
}

// ---- The weapon

titemref titemweapon::newinstance() const { return std::make_shared<titemweapon>(); }

void titemweapon::use() {
    if (player) player->strike();
}
