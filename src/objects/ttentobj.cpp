// The tent: its warmth, its foot and its record.
#include "objects/ttentobj.hpp"

#include "objects/tobjtools.hpp"
#include "support/encodings.hpp"
#include "support/reader.hpp"
#include "world/ttileobj.hpp"

timage ttentobj::tex;
int32_t ttentobj::warmth = 0;

ttentobj::ttentobj() { sortorder = 6; }
ttentobj::~ttentobj() = default;

void ttentobj::initin(const std::string& key, const std::string& value) {
    if (key == "file") tex = loadpicture(value);
    else if (key == "center") centrepicture(tex, value);
    else if (key == "warmth") warmth = readint(value);
}

tobjref ttentobj::newinstance() const { return std::make_shared<ttentobj>(); }

void ttentobj::reinit() {
    y = footy(ox, oy, tex);
    if (ttileobj* t = tileof(*this)) t->warmth += warmth;
}

void ttentobj::destroy() {
    if (destroyed) return;
    if (ttileobj* t = tileof(*this)) t->warmth -= warmth;
    tobj::destroy();
}

void ttentobj::draw() { drawshaded(*this, tex, 0, true); }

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
