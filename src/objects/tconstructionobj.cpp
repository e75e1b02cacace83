// The construction site, and the world's count of materials still missing on sites.
#include "objects/tconstructionobj.hpp"

#include <algorithm>
#include <cstdio>

#include "environment/tstatus.hpp"
#include "creatures/tplayerobj.hpp"
#include "items/thover.hpp"
#include "items/tinventory.hpp"
#include "items/titem.hpp"
#include "support/encodings.hpp"
#include "support/globals.hpp"
#include "support/pngfont.hpp"
#include "support/reader.hpp"
#include "support/timgpool.hpp"
#include "world/tcam.hpp"
#include "world/tgame.hpp"

namespace {

constexpr int32_t titlecolour = 0x00FFFF;  // yellow in the hover box's packing
constexpr int32_t white = 0xFFFFFF;

}  // namespace

// Looks the item up in the item definitions; a result of 0 means no definition has it, and
// anything else is its place plus one, so the world's count is keyed by n - 1. A count of 0
// changes nothing and is skipped.
void addoutstanding(int32_t itemid, int32_t count) {
    const int32_t n = titem::find(itemid);
    if (n && game && count) game->addallmaterial(n - 1, count);
}

std::vector<int32_t> indeforder(const std::vector<int32_t>& pairs) {
    std::vector<std::pair<int32_t, int32_t>> list;
    // Only whole pairs are taken: a trailing odd entry is dropped.
    for (size_t k = 0; k + 1 < pairs.size(); k += 2) list.emplace_back(pairs[k], pairs[k + 1]);
    // A stable sort keeps pairs with the same definition place, such as two entries of one item,
    // in their listed order. Ids no definition has look up as 0 and so come first.
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        return titem::find(a.first) < titem::find(b.first);
    });
    std::vector<int32_t> sorted;
    for (const auto& [id, count] : list) {
        sorted.push_back(id);
        sorted.push_back(count);
    }
    return sorted;
}

std::vector<std::string> materiallines(const std::vector<int32_t>& pairs) {
    std::vector<std::string> lines;
    const std::vector<int32_t> sorted = indeforder(pairs);
    // Each line reads as the count, "x " and the item name. For example, the pair (id, 3) for an
    // item named Rope gives "3x Rope".
    for (size_t k = 0; k + 1 < sorted.size(); k += 2)
        lines.push_back(std::to_string(sorted[k + 1]) + "x " + titem::findname(sorted[k]));
    return lines;
}

int32_t materialcolour(int32_t id, int32_t count) {
    // With no castaway or no inventory, nothing counts as carried, so every line shows as missing.
    const int32_t carried = player && player->inventory ? player->inventory->count(id) : 0;
    return carried >= count ? carriedcolour : missingcolour;
}

void hovermaterials(const std::vector<int32_t>& pairs) {
    if (!game || !game->hover) return;
    // The list is sorted here as well as inside materiallines, so that line k matches pair k of
    // sorted when its colour is looked up.
    const std::vector<int32_t> sorted = indeforder(pairs);
    const std::vector<std::string> lines = materiallines(sorted);
    for (size_t k = 0; k < lines.size(); ++k)
        game->hover->add(lines[k], materialcolour(sorted[2 * k], sorted[2 * k + 1]));
}

std::string materialtext(const std::vector<int32_t>& pairs) {
    std::string text;
    for (const auto& line : materiallines(pairs)) text += line + "|";
    return text;
}

tconstructionobj::tconstructionobj() { sortorder = 4; }
tconstructionobj::~tconstructionobj() = default;

void tconstructionobj::initin(const std::string& key, const std::string& value) {
    if (key != "file") return;
    loadingstep();
    cls().tex = poolload(readtext(value));
}

tobjref tconstructionobj::newinstance() const { return std::make_shared<tconstructionobj>(); }

void tconstructionobj::need(int32_t id, const std::vector<int32_t>& pairs) {
    buildid = id;
    material = pairs;
    // Each pair is added to the world's outstanding count on top of whatever was already counted.
    // Calling this twice on one site counts the list twice.
    for (size_t k = 0; k + 1 < material.size(); k += 2) addoutstanding(material[k], material[k + 1]);
}

void tconstructionobj::destroy() {
    // Lightning and a demolition may both strike before the clean-up: count it off once.
    if (destroyed) return;
    // The counts are negated, which takes exactly what need or load added back off the world's
    // count.
    for (size_t k = 0; k + 1 < material.size(); k += 2) addoutstanding(material[k], -material[k + 1]);
    tobj::destroy();
}

void tconstructionobj::load(const tstreamref& s) {
    tobj::load(s);
    buildid = s->readbyte();
    const int32_t n = readvint(s);
    material.clear();
    // Each entry is a byte and they come in pairs: a length the rest of the record cannot
    // hold is damage, and so is an item no definition has (nobody could deliver it).
    if (n < 0 || n % 2 != 0 || n > s->size() - s->pos()) {
        std::fprintf(stderr, "sandreef: a saved construction site lists %d materials, which its file cannot hold\n", n);
        s->setbad();
        return;
    }
    // The list is read in full before any id is checked. A rejected record therefore leaves
    // material empty and adds nothing to the world's count.
    for (int32_t k = 0; k < n; ++k) material.push_back(s->readbyte());
    for (size_t k = 0; k < material.size(); k += 2) {
        if (titem::find(material[k])) continue;
        std::fprintf(stderr, "sandreef: a saved construction site needs item id %d, which no definition has\n", material[k]);
        material.clear();
        s->setbad();
        return;
    }
    // The site is counted only once the whole list has been read and checked.
    for (size_t k = 0; k + 1 < material.size(); k += 2) addoutstanding(material[k], material[k + 1]);
}

void tconstructionobj::save(const tstreamref& s) {
    tobj::save(s);
    s->writebyte(buildid);
    // The length written is the number of entries, not of pairs, which is what load expects.
    writevint(s, static_cast<int32_t>(material.size()));
    for (const int32_t v : material) s->writebyte(v);
}

void tconstructionobj::draw() {
    if (!game || !cls().tex) return;
    const int32_t light = game->ingrid(ox, oy) ? game->g[static_cast<size_t>(ox)][static_cast<size_t>(oy)].light : 0;
    // The shade is the world's brightness plus the light on the site's tile, held to 0..255. For
    // example, 200 + 80 gives 255.
    const auto grey = std::clamp(static_cast<int32_t>(game->brightness + static_cast<float>(light)), 0, 255);
    gfx_colour(grey, grey, grey);
    gfx_image(cls().tex, thecam().x + x, thecam().y + y, 0);
}

std::string tconstructionobj::title() const { return name + " (" + tobj::findname(buildid) + ")"; }

void tconstructionobj::hoverinfo() {
    if (!game || !game->hover) return;
    game->hover->add(title(), titlecolour);
    hovermaterials(material);
}

void tconstructionobj::drawtileinfo(int32_t& y) {
    drawtext(title(), 10, static_cast<float>(y));
    // The caller's y moves down one text line for the title and one for each material, so whatever
    // the caller draws next starts below the list.
    y += textheight;
    gfx_colour(255, 255, 255);
    for (const auto& line : materiallines(material)) {
        drawtext(line, 10, static_cast<float>(y));
        y += textheight;
    }
    // The colour is left at yellow for whatever the caller draws next.
    gfx_colour(255, 255, 0);
}
