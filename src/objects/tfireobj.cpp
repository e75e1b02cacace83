// Wild fires: where they may start, their companions, burning down, hurting and crackling.
#include "objects/tfireobj.hpp"

#include <algorithm>

#include "creatures/tmeter.hpp"
#include "creatures/tplayerobj.hpp"
#include "objects/temitterobj.hpp"
#include "objects/tlightobj.hpp"
#include "objects/tobjtools.hpp"
#include "objects/triverobj.hpp"
#include "support/codes.hpp"
#include "support/encodings.hpp"
#include "support/globals.hpp"
#include "support/reader.hpp"
#include "world/tgame.hpp"

namespace {

constexpr float burnhealth = 0.25f;  // health a tick of the castaway standing in the fire

// What a fire cannot take hold of: water, light, smoke and the living.
bool fireproof(const tobj& o) {
    if (dynamic_cast<const triverobj*>(&o) || dynamic_cast<const tlightobj*>(&o)) return true;
    if (dynamic_cast<const temitterobj*>(&o) || dynamic_cast<const tplayerobj*>(&o)) return true;
    for (const char* animal : {"npcbird", "npcastardist", "npcastarspeed"})
        if (tobj::iskind(o, animal)) return true;
    return false;
}

// Switched on and locked, so the castaway's use cannot switch it off.
void lock(const tobjref& o) {
    if (!o) return;
    o->toggle(nullptr);
    o->cantoggle = 0;
}

}  // namespace

tfireobj::tfireobj() { sortorder = 4; }
tfireobj::~tfireobj() = default;

int32_t tfireobj::placeable(int32_t tx, int32_t ty) {
    if (!game || !game->ingrid(tx, ty)) return 0;
    const ttileobj& t = game->g[static_cast<size_t>(tx)][static_cast<size_t>(ty)];
    for (const auto& o : t.o)
        if (o && !fireproof(*o)) return 1;
    return t.tex && (t.tex->biomes & allowedbiomes) != 0 ? 1 : 0;
}

void tfireobj::initin(const std::string& key, const std::string& value) {
    if (key == "file") loadstrip(img, value, false);
    else if (key == "sound") readsound(value, firesnd, 1);
    else if (key == "radius") radius = readint(value);
    else if (key == "light") light = readint(value);
}

tobjref tfireobj::newinstance() const { return std::make_shared<tfireobj>(); }

void tfireobj::copyfrom(const tobjref& def, ttileobj& tile, int32_t tx, int32_t ty,
                        int32_t noreinit) {
    if (auto d = std::dynamic_pointer_cast<tfireobj>(def)) {
        img.copyfrom(d->img);
        firesnd.copyfrom(d->firesnd);
        radius = d->radius;
        light = d->light;
    }
    tobj::copyfrom(def, tile, tx, ty, noreinit);
    if (noreinit) return;
    lock(placeid(obj_smoke, tile, tx, ty));
    tobjref glow = placeid(obj_firelight, tile, tx, ty);
    if (auto l = std::dynamic_pointer_cast<tlightobj>(glow)) {
        l->radius = radius;
        l->light = light;
    }
    lock(glow);
}

void tfireobj::destroy() {
    if (destroyed) return;
    if (snd && snd->playing(firesnd.chn, firesnd)) snd->fadeto(firesnd.chn, 0);
    destroycompanions(*this);
    tobj::destroy();
}

void tfireobj::reinit() {
    if (game) game->wildfires.push_back(std::static_pointer_cast<tfireobj>(shared_from_this()));
}

void tfireobj::burndown() {
    if (--life <= 0) destroy();
}

void tfireobj::updt() {
    if (destroyed) return;
    burndown();
    int32_t pc = 0, pr = 0;
    if (!game || !player || !game->playertile(pc, pr) || pc != ox || pr != oy) return;
    player->meter(tplayerobj::mhealth).modifier -= burnhealth;
    player->agony = 1;
}

float tfireobj::cracklevolume(int32_t d, int32_t r) {
    // Within a tile of a fire the sound is full; the plain ratio would divide by zero at a
    // radius of 1 and pass 1 next to the fire.
    if (r <= 1) return hearing(d, r);
    return std::clamp(static_cast<float>(r - d) / static_cast<float>(r - 1), 0.0f, 1.0f);
}

void tfireobj::upds() {
    if (destroyed || !snd) return;
    const int32_t d = playerdistance(*this);
    if (snd->playing(firesnd.chn, firesnd)) {
        snd->fadeto(firesnd.chn, cracklevolume(d, radius));
    } else if (d < radius && settings.soundson) {
        snd->playsmp(firesnd, 1.0f, 1.0f, 1);
    }
}

void tfireobj::draw() {
    img.updt();
    gfx_colour(255, 255, 255);
    img.draw(screenx(*this), screeny(*this));
}

void tfireobj::load(const tstreamref& s) {
    tobj::load(s);
    if (s) life = readvint(s);
}

void tfireobj::save(const tstreamref& s) {
    tobj::save(s);
    if (s) writevint(s, life);
}
