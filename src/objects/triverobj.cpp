// River pieces: permanent flowing water laid by island generation, and their murmur.
#include "objects/triverobj.hpp"

#include <algorithm>
#include <cstdlib>

#include "environment/tstatus.hpp"
#include "objects/tobjtools.hpp"
#include "support/globals.hpp"
#include "support/reader.hpp"
#include "world/tcam.hpp"
#include "world/tgame.hpp"


// Rivers start active, and copyfrom sets active again on every placed copy.
triverobj::triverobj() { active = 1; }
triverobj::~triverobj() = default;

// Builds a fresh list on each call, keeping each definition whose dynamic type is triverobj.
std::vector<std::shared_ptr<triverobj>> triverobj::riverdefs() {
    std::vector<std::shared_ptr<triverobj>> list;
    for (const auto& d : tobj::defs())
        if (auto r = std::dynamic_pointer_cast<triverobj>(d)) list.push_back(r);
    return list;
}

// "sound" writes the class-wide murmur, so among several river definitions the one read last wins.
// Unknown keys are ignored.
void triverobj::initin(const std::string& key, const std::string& value) {
    if (key == "file") {
        loadingstep();  // one step of the loading display per file
        tex.loadimg(readtext(value), -1);
    } else if (key == "sound") {
        readsound(value, cls().riversound, 1);
    } else if (key == "flipped") {
        flipped = readbool(value) ? 1 : 0;
    } else if (key == "direction") {
        direction = readint(value);
    }
}

tobjref triverobj::newinstance() const { return std::make_shared<triverobj>(); }

// The animation, direction and flip are taken only from a river definition; the base copy runs
// last.
void triverobj::copyfrom(const tobjref& def, ttileobj& tile, int32_t tx, int32_t ty,
                         int32_t noreinit) {
    if (auto d = std::dynamic_pointer_cast<triverobj>(def)) {
        tex.copyfrom(d->tex);
        direction = d->direction;
        flipped = d->flipped;
    }
    active = 1;
    tobj::copyfrom(def, tile, tx, ty, noreinit);
}

void triverobj::destroy() {}

// rot is stored as a count of quarter turns in one byte: 270 degrees is written as 3 and read back
// as 270. Without a stream rot becomes 0.
void triverobj::load(const tstreamref& s) {
    tobj::load(s);
    rot = (s ? s->readbyte() : 0) * 90;
}

void triverobj::save(const tstreamref& s) {
    tobj::save(s);
    if (s) s->writebyte(rot / 90);
}

// Resets the distance before the pass so that no minimum from an earlier pass is left over. Each
// piece's upds then lowers it, and postupds sets the murmur from it.
void triverobj::preupds() {
    if (game) game->nearestriver = tgame::farthest;
}

// Without a player the distance stays at farthest. For example, pieces 5 and 2 tiles away leave 2.
void triverobj::upds() {
    int32_t pc = 0, pr = 0;
    if (!game || !game->playertile(pc, pr)) return;
    game->nearestriver = std::min(game->nearestriver, static_cast<float>(std::abs(ox - pc) + std::abs(oy - pr)));
}

void triverobj::postupds() {
    if (game) waterhum(cls().riversound, game->nearestriver);
}

// Shaded by daylight only, with no tile light and no shadow. The world's rotation is added to the
// piece's own, and flipped 1 makes the x scale -1.
void triverobj::draw() {
    if (!game) return;
    tex.updt();
    const auto grey = std::clamp(static_cast<int32_t>(game->brightness), 0, 255);
    gfx_colour(grey, grey, grey);
    gfx_rotation(static_cast<float>(rot) + game->rot);
    gfx_scale(static_cast<float>(1 - 2 * flipped), 1);
    tex.draw(thecam().x + x, thecam().y + y);
    gfx_transform(0, 1, 1);
}
