// Rocks: permanent obstacles that animals walk around, drawn with their shadow.
#include "objects/trockobj.hpp"

#include "objects/tobjtools.hpp"
#include "support/globals.hpp"
#include "support/reader.hpp"
#include "support/trnd.hpp"
#include "world/ttileobj.hpp"

trockobj::trockobj() { sortorder = 6; }
trockobj::~trockobj() = default;

void trockobj::initin(const std::string& key, const std::string& value) {
    if (key == "file") {
        tex = loadpicture(value);
    } else if (key == "center") {
        centrepicture(tex, value);
    } else if (key == "rot") {
        rot = readfloat(value);
    }
}

tobjref trockobj::newinstance() const { return std::make_shared<trockobj>(); }

void trockobj::copyfrom(const tobjref& def, ttileobj& tile, int32_t tx, int32_t ty,
                        int32_t noreinit) {
    // Only the picture and the rotation come from a rock definition; anything else keeps its
    // default.
    if (auto d = std::dynamic_pointer_cast<trockobj>(def)) {
        tex = d->tex;
        rot = d->rot;
    }
    // Drawn all the same, so that generation's later draws keep their order.
    if (rnd) rnd->rndint(2);
    flips = tilemirror(tx, ty);
    tobj::copyfrom(def, tile, tx, ty, noreinit);
}

// Adds one to a count rather than setting a flag, so other blockers on the same tile still count.
// Since destroy does nothing, the count is never taken back.
void trockobj::reinit() {
    if (ttileobj* t = tileof(*this)) t->impassable += 1;
}

void trockobj::destroy() {}

// Drawn with its shadow, rotated by rot, mirrored by flips and greyed by its tile's light.
void trockobj::draw() { drawshaded(*this, tex, 0, true, rot, static_cast<float>(flips)); }
