// The tent: its warmth, its foot and its record.
#include "objects/ttentobj.hpp"

#include "objects/tobjtools.hpp"
#include "support/encodings.hpp"
#include "support/globals.hpp"
#include "support/reader.hpp"
#include "world/tgame.hpp"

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

float footy(int32_t c, int32_t r, const timage& img) {
    if (!game || !game->ingrid(c, r)) return 0;
    const float y = game->g[static_cast<size_t>(c)][static_cast<size_t>(r)].y + static_cast<float>(game->tilecentery);
    return img ? y + img->hy - static_cast<float>(img->h / 2) : y;
}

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
