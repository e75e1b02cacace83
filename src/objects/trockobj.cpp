// Rocks: permanent obstacles that animals walk around, drawn with their shadow.
#include "objects/trockobj.hpp"

#include <algorithm>

#include "environment/tstatus.hpp"
#include "support/globals.hpp"
#include "support/reader.hpp"
#include "support/timgpool.hpp"
#include "support/trnd.hpp"
#include "world/tcam.hpp"
#include "world/tgame.hpp"

trockobj::trockobj() { sortorder = 6; }
trockobj::~trockobj() = default;

void trockobj::initin(const std::string& key, const std::string& value) {
    if (key == "file") {
        loadingstep();  // one step of the loading display per file
        const std::string path = readtext(value);
        tex = poolload(path);
    } else if (key == "center") {
        std::string a, b;
        readpair(value, a, b);
        if (tex) img_handle(tex, readfloat(a) * static_cast<float>(tex->w), readfloat(b) * static_cast<float>(tex->h));
    } else if (key == "rot") {
        rot = readfloat(value);
    }
}

tobjref trockobj::newinstance() const { return std::make_shared<trockobj>(); }

void trockobj::copyfrom(const tobjref& def, ttileobj& tile, int32_t tx, int32_t ty,
                        int32_t noreinit) {
    if (auto d = std::dynamic_pointer_cast<trockobj>(def)) {
        tex = d->tex;
        rot = d->rot;
    }
    flips = rnd && rnd->rndint(2) ? -1 : 1;
    tobj::copyfrom(def, tile, tx, ty, noreinit);
}

void trockobj::reinit() {
    if (game && game->ingrid(ox, oy)) game->g[static_cast<size_t>(ox)][static_cast<size_t>(oy)].impassable += 1;
}

void trockobj::destroy() {}

void trockobj::draw() {
    if (!game || !tex) return;
    const float sx = thecam().x + x, sy = thecam().y + y;
    const auto fl = static_cast<float>(flips);
    gfx_colour(0, 0, 0);
    gfx_alpha(game->shadowalpha);
    gfx_transform(rot + game->shadowrot, fl, game->shadowlen);
    gfx_image(tex, sx, sy, 0);
    gfx_alpha(1);
    const int32_t light = game->ingrid(ox, oy) ? game->g[static_cast<size_t>(ox)][static_cast<size_t>(oy)].light : 0;
    const auto grey = std::clamp(static_cast<int32_t>(game->brightness + static_cast<float>(light)), 0, 255);
    gfx_colour(grey, grey, grey);
    gfx_transform(rot, fl, 1);
    gfx_image(tex, sx, sy, 0);
    gfx_transform(0, 1, 1);
}
