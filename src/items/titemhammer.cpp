// The hammer and the demolition.
#include "items/titemhammer.hpp"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "creatures/tplayerobj.hpp"
#include "environment/tmsg.hpp"
#include "items/tinventory.hpp"
#include "items/titembuilding.hpp"
#include "items/titemtools.hpp"
#include "items/tmeth.hpp"
#include "objects/tchestobj.hpp"
#include "objects/tconstructionobj.hpp"
#include "objects/tlightobj.hpp"
#include "objects/triverobj.hpp"
#include "objects/ttreehouseobj.hpp"
#include "objects/ttreeobj.hpp"
#include "support/globals.hpp"
#include "support/reader.hpp"
#include "support/texts.hpp"
#include "support/trnd.hpp"
#include "world/tgame.hpp"
#include "world/ttileobj.hpp"

using namespace tooluse;

namespace {

void text2(const std::string& value, titemhammer::ttext2& t) { readtext2(value, t[0], t[1]); }

// The tile's construction site, the last in its list.
std::shared_ptr<tconstructionobj> lastsite(const ttileobj& t) {
    for (size_t k = t.o.size(); k-- > 0;) {
        auto site = std::dynamic_pointer_cast<tconstructionobj>(t.o[k]);
        if (site && !site->destroyed) return site;
    }
    return nullptr;
}

// Part of the landscape or of a fire: nothing the hammer offers to tear down.
bool fixture(const tobj& o) {
    return dynamic_cast<const ttreeobj*>(&o) || dynamic_cast<const triverobj*>(&o) ||
           dynamic_cast<const tlightobj*>(&o) || tobj::iskind(o, "emitter") || tobj::iskind(o, "fire");
}

// A tree house is built into its tree: the tree outlasts the site and the house.
bool builtinto(const tobj& building, const tobj& o) {
    return dynamic_cast<const ttreehouseobj*>(&building) && dynamic_cast<const ttreeobj*>(&o);
}

// Some building of the list is built into o.
bool bearsbuilding(const std::vector<tobjref>& objects, const tobj& o) {
    return std::any_of(objects.begin(), objects.end(), [&](const tobjref& b) { return builtinto(*b, o); });
}

bool holdsitems(const tobj& o) {
    const auto* chest = dynamic_cast<const tinventoryobj*>(&o);
    return chest && chest->holdsitems();
}

void openbox(const std::string& text, const std::string& buttons, int32_t confirm) {
    if (game && game->msg) game->msg->set(text, buttons, 1, confirm, confirm, 0);
}

}  // namespace

// ---- The hammer

void titemhammer::initin(const std::string& key, const std::string& value) {
    if (key == "sound") readsound(value, cls().sound, 0);
    else if (key == "msgbuild") cls().msgbuild = readtext(value);
    else if (key == "msgnobuild") cls().msgnobuild = readtext(value);
    else if (key == "msgmissing") text2(value, cls().msgmissing);
    else if (key == "msgdemolish") text2(value, cls().msgdemolish);
    else if (key == "msgneeded") text2(value, cls().msgneeded);
}

titemref titemhammer::newinstance() const { return std::make_shared<titemhammer>(); }

void titemhammer::use() {
    ttileobj* t = tile();
    if (!t || !game) return;
    if (const auto site = lastsite(*t)) {
        const int32_t delivered = deliver(*site);
        if (delivered == 0) {
            std::string text = replaceall(cls().msgmissing[0], "@1", site->name);
            text = replaceall(text, "@2", tobj::findname(site->buildid));
            openbox(replaceall(text, "@3", materialtext(site->material)), cls().msgmissing[1], 1);
            return;
        }
        if (site->material.empty()) finish(*site, *t);
        play(cls().sound);
        // Every item after the first adds half the work.
        startwait(duration + duration * (delivered - 1) / 2, cls().msgbuild);
        return;
    }
    const auto objects = standing(*t);
    // A chest's things would be lost with it: it has to be emptied first.
    if (std::any_of(objects.begin(), objects.end(), [](const tobjref& o) { return holdsitems(*o); })) {
        if (game->msg) game->msg->set(tinventoryobj::cls().msgnotempty, "", 0, 0, 0, 1);
        return;
    }
    if (std::any_of(objects.begin(), objects.end(), [](const tobjref& o) { return !fixture(*o); })) {
        openbox(cls().msgdemolish[0], cls().msgdemolish[1], 1);
        return;
    }
    if (game->meth->ontop(buildmenudraw())) {
        game->meth->sub();
    } else {
        game->meth->add(buildmenumode(titembuilding::cls().msgbuilding));
    }
}

int32_t titemhammer::deliver(tconstructionobj& site) {
    tinventory& inv = *player->inventory;
    std::vector<int32_t>& m = site.material;
    int32_t delivered = 0;
    for (size_t k = m.size() / 2; k-- > 0;) {
        const int32_t id = m[2 * k];
        while (m[2 * k + 1] > 0) {
            const int32_t cell = inv.find(id);
            if (cell == 0) break;
            const int32_t c = (cell - 1) % inv.columns(), r = (cell - 1) / inv.columns();
            // Leaving the inventory, the item lets go of what it did there (a torch's light).
            inv.g[static_cast<size_t>(c)][static_cast<size_t>(r)]->moveout();
            inv.g[static_cast<size_t>(c)][static_cast<size_t>(r)] = nullptr;
            m[2 * k + 1] -= 1;
            addoutstanding(id, -1);
            ++delivered;
        }
        if (m[2 * k + 1] <= 0) m.erase(m.begin() + static_cast<std::ptrdiff_t>(2 * k), m.begin() + static_cast<std::ptrdiff_t>(2 * k + 2));
    }
    return delivered;
}

void titemhammer::finish(const tconstructionobj& site, ttileobj& t) {
    const tobjref building = tobj::def(site.buildid);
    if (!building) {
        // Only a site from another definition file can get here (plans are checked at start).
        std::fprintf(stderr, "sandreef: a construction site builds object id %d, which no definition has; it stays a site\n", site.buildid);
        return;
    }
    for (const auto& o : standing(t))
        if (!builtinto(*building, *o)) o->destroy();
    tobj::newcopy(building, t, player->ox, player->oy, 0);
}

void titemhammer::afterwait() {
    const ttileobj* t = tile();
    if (!t) return;
    for (const auto& o : standing(*t)) {
        const auto site = std::dynamic_pointer_cast<tconstructionobj>(o);
        if (!site || site->material.empty()) continue;
        openbox(replaceall(cls().msgneeded[0], "@1", materialtext(site->material)), cls().msgneeded[1], 0);
    }
}

// ---- The demolition

void titemdemolish::initin(const std::string& key, const std::string& value) {
    if (key == "sound") readsound(value, cls().sound, 0);
    else if (key == "msgdemolish") cls().msgdemolish = readtext(value);
}

titemref titemdemolish::newinstance() const { return std::make_shared<titem>(); }

void titemdemolish::use() {
    play(cls().sound);
    startwait(duration, cls().msgdemolish);
}

// The site's own destroy takes what it still lacked off the world's count.
void titemdemolish::afterwait() {
    const ttileobj* t = tile();
    if (!t) return;
    const auto objects = standing(*t);
    for (const auto& o : objects) {
        if (const auto site = std::dynamic_pointer_cast<tconstructionobj>(o)) giveback(*site);
        if (holdsitems(*o) || bearsbuilding(objects, *o)) continue;
        o->destroy();
    }
}

void titemdemolish::giveback(const tconstructionobj& site) {
    const auto plan = titembuilding::planfor(site.buildid);
    if (!plan || !player || !player->inventory) return;
    // What the site no longer lacks in full was delivered, at least in part.
    std::vector<int32_t> delivered;
    const auto& m = site.material;
    for (size_t k = 0; k + 1 < plan->material.size(); k += 2) {
        const int32_t id = plan->material[k];
        bool whole = false;
        for (size_t j = 0; j + 1 < m.size(); j += 2)
            if (m[j] == id) whole = m[j + 1] == plan->material[k + 1];
        if (!whole && std::find(delivered.begin(), delivered.end(), id) == delivered.end()) delivered.push_back(id);
    }
    if (delivered.empty()) return;
    const int32_t pick = rnd ? rnd->rndint(static_cast<int32_t>(delivered.size())) : 0;
    player->inventory->add(delivered[static_cast<size_t>(pick)]);
}
