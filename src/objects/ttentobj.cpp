// The tent: its warmth, its foot and its record.
#include "objects/ttentobj.hpp"

#include "objects/tobjtools.hpp"
#include "support/encodings.hpp"
#include "support/reader.hpp"
#include "world/ttileobj.hpp"


ttentobj::ttentobj() { sortorder = 6; }
ttentobj::~ttentobj() = default;

void ttentobj::initin(const std::string& key, const std::string& value) {
    if (key == "file") cls().tex = loadpicture(value);
    else if (key == "center") centrepicture(cls().tex, value);
    else if (key == "warmth") cls().warmth = readint(value);
}

tobjref ttentobj::newinstance() const { return std::make_shared<ttentobj>(); }

// The warmth added here is subtracted again in destroy. Both use the class-wide value, so changing
// it between the two calls would leave the tile unbalanced.
void ttentobj::reinit() {
    y = footy(ox, oy, cls().tex);
    if (ttileobj* t = tileof(*this)) t->warmth += cls().warmth;
}

void ttentobj::destroy() {
    // The destroyed test makes a second destroy do nothing, so the warmth is taken back only once.
    if (destroyed) return;
    if (ttileobj* t = tileof(*this)) t->warmth -= cls().warmth;
    tobj::destroy();
}

void ttentobj::draw() { drawshaded(*this, cls().tex, 0, true); }

// Column and row follow the base record and are read with readvint in the same order save writes
// them.
void ttentobj::load(const tstreamref& s) {
    tobj::load(s);
    if (!s) return;
    ox = readvint(s);
    oy = readvint(s);
}

void ttentobj::save(const tstreamref& s) {
    tobj::save(s);
    if (!s) return;
    writevint(s, ox);
    writevint(s, oy);
}
