// Building plans, the build menu's contents, and the placing of construction sites.
#include "items/titembuilding.hpp"

#include <algorithm>
#include <cmath>

#include "creatures/tplayerobj.hpp"
#include "environment/tmsg.hpp"
#include "items/thover.hpp"
#include "items/tinventory.hpp"
#include "items/tmeth.hpp"
#include "objects/tconstructionobj.hpp"
#include "support/codes.hpp"
#include "support/globals.hpp"
#include "support/reader.hpp"
#include "support/timganim.hpp"
#include "world/tgame.hpp"

namespace {

// Colour of the plan's name in the hover box. The description lines below it use white.
constexpr int32_t yellow = 255 + 256 * 255;
constexpr int32_t white = 0xFFFFFF;
constexpr int32_t mostperpair = 255;  // a site records each count in a byte

// Collects every building plan among the item definitions in force, in definition order. It is
// rebuilt on each call, so after checkdefs it holds only the plans that passed.
std::vector<std::shared_ptr<titembuilding>> plans() {
    std::vector<std::shared_ptr<titembuilding>> list;
    for (const auto& d : titem::itemdefs())
        if (auto p = std::dynamic_pointer_cast<titembuilding>(d)) list.push_back(p);
    return list;
}

// What is wrong with a plan, reported on stderr; false when it cannot be used.
bool planusable(const tstreamref& s, const titembuilding& p) {
    // Appended to every warning, so each report names the plan it drops.
    const std::string where = "; the plan \"" + p.name + "\" is skipped";
    // This runs before the pair loop so that material[k + 1] always exists there. For example,
    // {12, 3, 7} has three entries, and the trailing 7 is reported as the id without a count.
    if (p.material.size() % 2 != 0) {
        defwarning(s, "items", "material", std::to_string(p.material.back()), "a material without its count" + where);
        return false;
    }
    // The first bad pair ends the check, so a plan gets at most one warning.
    for (size_t k = 0; k < p.material.size(); k += 2) {
        const std::string pair = std::to_string(p.material[k]) + ", " + std::to_string(p.material[k + 1]);
        if (!titem::find(p.material[k])) {
            defwarning(s, "items", "material", pair, "no item has this id" + where);
            return false;
        }
        // Zero and negative counts are refused as well. For example, (5, 300) and (5, 0) both drop
        // the plan.
        if (p.material[k + 1] < 1 || p.material[k + 1] > mostperpair) {
            defwarning(s, "items", "material", pair, "a construction site records counts of 1 to 255" + where);
            return false;
        }
    }
    // Ids outside 1 to 255 are refused before tobj::def is asked.
    if (p.buildid < 1 || p.buildid > 255 || !tobj::def(p.buildid)) {
        defwarning(s, "items", "build", std::to_string(p.buildid), "no object definition has this id" + where);
        return false;
    }
    return true;
}

}  // namespace

titembuilding::titembuilding() { dragable = 0; }

// Definitions that are not plans are always kept, and the kept list keeps the file order. The menu
// warning names list[12], the thirteenth usable plan; fillmenu stops adding at the cell limit
// anyway.
void titembuilding::checkdefs(const tstreamref& s) {
    // A plan's materials are looked up in the same list, so every plan is judged while the
    // list is still whole and the unusable ones are left out afterwards.
    auto& defs = itemdefs();
    std::vector<titemref> kept;
    for (const titemref& d : defs) {
        const auto p = std::dynamic_pointer_cast<titembuilding>(d);
        if (!p || planusable(s, *p)) kept.push_back(d);
    }
    defs = std::move(kept);
    // Taken after pruning, so only usable plans count toward the menu's twelve cells.
    const auto list = plans();
    if (list.size() > static_cast<size_t>(menucolumns * menurows))
        defwarning(s, "items", "new", list[menucolumns * menurows]->name,
                   "the build menu holds 12 plans; this one and those after it are left out");
    // This only warns. use() itself refuses to place anything while obj_site is not a construction
    // site.
    if (!list.empty() && !std::dynamic_pointer_cast<tconstructionobj>(tobj::def(obj_site)))
        defwarning(s, "objects", "id", std::to_string(obj_site), "no construction site has this id; no plan can be placed");
}

// Searches from the back, so when two plans build the same object the later definition wins.
// Demolition relies on this to learn what a site's plan asked for.
std::shared_ptr<titembuilding> titembuilding::planfor(int32_t id) {
    const auto list = plans();
    for (size_t k = list.size(); k-- > 0;)
        if (list[k]->buildid == id) return list[k];
    return nullptr;
}

void titembuilding::fillmenu(tinventory& menu) {
    // The menu is reset first, so calling this again does not stack plans.
    menu.reset(menucolumns, menurows);
    // Stops at the first plan the menu refuses to add.
    for (const auto& p : plans())
        if (!menu.add(p->id)) break;
}

// Keys not listed here are ignored. Plan fields fill this definition, while the msg keys write the
// settings all plans share, so the last block that gives one wins. msgnobuildwhy slots 0 to 2
// answer refusal reasons 1 to 3 in refusaltext.
void titembuilding::initin(const std::string& key, const std::string& value) {
    if (key == "info") info = readtext(value);
    else if (key == "material") readintlist(value, material);
    else if (key == "build") buildid = readint(value);
    else if (key == "framer") framer = readint(value);
    else if (key == "river") river = readbool(value);
    else if (key == "msgnobuild") readtext2(value, cls().msgnobuild[0], cls().msgnobuild[1]);
    else if (key == "msgnobuildtaken") cls().msgnobuildwhy[0] = readtext(value);
    else if (key == "msgnobuildground") cls().msgnobuildwhy[1] = readtext(value);
    else if (key == "msgnobuildwater") cls().msgnobuildwhy[2] = readtext(value);
    else if (key == "msgbuilding") cls().msgbuilding = readtext(value);
}

titemref titembuilding::newinstance() const { return std::make_shared<titembuilding>(); }

// Plan fields are taken only from another plan, and framer is not among them. The frame shift runs
// after the base copy. It needs frames > 0 because fmod by zero gives NaN.
void titembuilding::copyfrom(const titemref& def) {
    const auto d = std::dynamic_pointer_cast<titembuilding>(def);
    if (d) {
        info = d->info;
        material = d->material;
        buildid = d->buildid;
        river = d->river;
    }
    titem::copyfrom(def);
    // Worked example: frame 0, framer 5 and 4 frames give fmod(5, 4) = 1.
    if (d && img->frames > 0) img->frame = std::fmod(img->frame + static_cast<float>(d->framer), static_cast<float>(img->frames));
}

// The refusal, with the reason where the plain placement rules give one: a newcomer on the
// coast cannot tell that a corner of the tile touches water.
std::string titembuilding::refusaltext(const std::shared_ptr<tobj>& building) const {
    std::string text = cls().msgnobuild[0];
    // A reason of 0 means none: the building is null, or refusal gave no reason at the castaway's
    // position.
    const int32_t why = building ? building->refusal(player->ox, player->oy) : 0;
    // Reason 3 picks msgnobuildwhy[2], the water text. An empty reason text adds nothing, and "|"
    // starts the reason's own line.
    if (why > 0 && !cls().msgnobuildwhy[static_cast<size_t>(why - 1)].empty())
        text += "|" + cls().msgnobuildwhy[static_cast<size_t>(why - 1)];
    return text;
}

void titembuilding::use() {
    if (!game || !player) return;
    ttileobj* t = player->tile();
    const tobjref building = tobj::def(buildid);
    const tobjref sitedef = tobj::def(obj_site);
    // The site definition must really be a construction site, which is what makes the static cast
    // below valid.
    if (!t || !building || !std::dynamic_pointer_cast<tconstructionobj>(sitedef) || !building->placeable(player->ox, player->oy)) {
        // Over the open build menu: another plan may still fit here.
        if (game->msg) game->msg->set(refusaltext(building), cls().msgnobuild[1], 0, 0, 0, 0);
        return;
    }
    // The build menu closes only once placement succeeds.
    game->meth->remove(buildmenudraw());
    const auto site = std::static_pointer_cast<tconstructionobj>(tobj::newcopy(sitedef, *t, player->ox, player->oy, 0));
    // The site records the building and a copy of the plan's materials that it still waits for.
    site->need(buildid, material);
    // With the hammer at hand the castaway starts delivering what it carries.
    tinventory& inv = *player->inventory;
    // find gives a 1-based cell number, with 0 meaning no hammer; without one the site simply
    // waits.
    const int32_t hammer = inv.find(item_hammer);
    if (hammer == 0) return;
    // Converts the cell number to a column and row. For example, with 4 columns, cell 6 is column
    // 1, row 1.
    inv.onx = (hammer - 1) % inv.columns();
    inv.ony = (hammer - 1) / inv.columns();
    // Uses the selected hammer cell, so the hammer delivers carried materials to the new site
    // right away.
    inv.use();
}

void titembuilding::hoverinfo() {
    if (!game || !game->hover) return;
    game->hover->add(name, yellow);
    hovermaterials(material);
    // info is split at "|", one hover line per part.
    for (const auto& line : splitbars(info)) game->hover->add(line, white);
}

// Replaces the base picture with the bonfire animation before any key is read.
titembuildingbonfire::titembuildingbonfire() { img = std::make_shared<timganimbonfire>(); }

void titembuildingbonfire::initin(const std::string& key, const std::string& value) {
    titembuilding::initin(key, value);
    // Only after the "file" key, and only with more than one cell. For example, 5 cells leave 4
    // flame cells, while a single-cell picture keeps its frame.
    if (key == "file" && img->frames > 1) img->frames -= 1;
}

titemref titembuildingbonfire::newinstance() const { return std::make_shared<titembuildingbonfire>(); }

titembuildingsmooth::titembuildingsmooth() { img = std::make_shared<timganimsmooth>(); }

titemref titembuildingsmooth::newinstance() const { return std::make_shared<titembuildingsmooth>(); }
