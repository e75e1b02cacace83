// Bonfires: lighting and putting out, warmth, burning down, crackling and drawing.
#include "objects/tbonfireobj.hpp"

#include "objects/tlightobj.hpp"
#include "objects/tobjtools.hpp"
#include "support/codes.hpp"
#include "support/encodings.hpp"
#include "support/globals.hpp"
#include "support/reader.hpp"
#include "support/trnd.hpp"
#include "world/tgame.hpp"


namespace {

constexpr int32_t togglehearing = 4;  // tiles within which lighting and putting out are heard
constexpr float ticksperday = tgame::ticksperday;

}  // namespace

tbonfireobj::tbonfireobj() { sortorder = 4; }
tbonfireobj::~tbonfireobj() = default;

// Each key sets one field of the definition. A "togglesound" list clears the shared list first, so
// a repeated key replaces the sounds instead of adding to them. Unknown keys are ignored.
void tbonfireobj::initin(const std::string& key, const std::string& value) {
    if (key == "togglesound") {
        cls().togglesounds.clear();
        readsoundlist(value, cls().togglesounds);
    } else if (key == "file") {
        loadstrip(img, value, true);
    } else if (key == "sound") {
        readsound(value, firesnd, 1);
    } else if (key == "warmth") {
        warmth = readint(value);
    } else if (key == "radius") {
        radius = readint(value);
    } else if (key == "light") {
        light = readint(value);
    } else if (key == "lightradius") {
        lightradius = readint(value);
    } else if (key == "shadow") {
        shadow = readbool(value);
    } else if (key == "smoke") {
        smoke = readbool(value);
    } else if (key == "life") {
        life = readfloat(value);
    }
}

tobjref tbonfireobj::newinstance() const { return std::make_shared<tbonfireobj>(); }

// The definition's fields are copied only when `def` is a bonfire. The light and smoke are placed
// only when `noreinit` is zero, so a call with `noreinit` set adds no second companions to the
// tile.
void tbonfireobj::copyfrom(const tobjref& def, ttileobj& tile, int32_t tx, int32_t ty,
                           int32_t noreinit) {
    if (auto d = std::dynamic_pointer_cast<tbonfireobj>(def)) {
        img.copyfrom(d->img);
        firesnd.copyfrom(d->firesnd);
        warmth = d->warmth;
        radius = d->radius;
        shadow = d->shadow;
        life = d->life;
        light = d->light;
        lightradius = d->lightradius;
        smoke = d->smoke;
    }
    tobj::copyfrom(def, tile, tx, ty, noreinit);
    if (!noreinit) placecompanions(tile);
}

void tbonfireobj::placecompanions(ttileobj& tile) {
    if (smoke) placeid(obj_smoke, tile, ox, oy);
    // The light takes this bonfire's amount and radius. If the placed object is not a light,
    // nothing is set on it.
    if (auto l = std::dynamic_pointer_cast<tlightobj>(placeid(obj_firelight, tile, ox, oy))) {
        l->radius = lightradius;
        l->light = light;
    }
}

// The same radius and warmth are applied with the opposite sign to undo them. Every +1 must be
// matched by a -1, or the tile's warmth drifts.
void tbonfireobj::stamp(int32_t sign) {
    if (game) game->setwarmth(ox, oy, radius, warmth, sign);
}

// The frame is drawn from 0 up to frames-1 only when the strip has frames, which keeps rndint away
// from zero.
void tbonfireobj::reinit() {
    if (active) {
        stamp(1);
        if (rnd && img.frames > 0) img.frame = static_cast<float>(rnd->rndint(img.frames));
    } else if (game) {
        // Placing added the rescue value; an unlit bonfire does not count.
        game->rescue -= rescue;
    }
}

// `active` indexes the toggle sounds (0 put out, 1 lit). Each is heard only within `togglehearing`
// tiles, and only if the list has that entry. A crackle already playing fades to volume 1 when lit
// and 0 when put out.
void tbonfireobj::switched() {
    const int32_t d = playerdistance(*this);
    if (snd && d < togglehearing && active < static_cast<int32_t>(cls().togglesounds.size()))
        snd->playsmp(cls().togglesounds[static_cast<size_t>(active)], 1.0f, hearing(d, togglehearing));
    if (snd && snd->playing(firesnd.chn, firesnd)) snd->fadeto(firesnd.chn, static_cast<float>(active));
}

// Rescue and warmth change with the same sign as the new `active`. Lighting and then putting out
// therefore leaves both totals where they started.
int32_t tbonfireobj::toggle(const tobjref&) {
    // Gone in this tick (burnt out before an animal's visit): what it added now would stay.
    if (destroyed) return 0;
    active = active ? 0 : 1;
    if (game) game->rescue += active ? rescue : -rescue;
    stamp(active ? 1 : -1);
    switched();
    return 1;
}

// Putting it out first removes its warmth. The base removes the rescue value, so the unlit branch
// adds it back and leaves the total unchanged.
void tbonfireobj::destroy() {
    if (destroyed) return;
    if (active) {
        active = 0;
        stamp(-1);
        switched();
    } else if (game) {
        // The base takes the rescue value off, which an unlit bonfire no longer adds.
        game->rescue += rescue;
    }
    // A light or smoke left behind would stay on over nothing.
    destroycompanions(*this);
    tobj::destroy();
}

// `life` counts days and loses 1/ticksperday each tick, and only while lit. A life of 1 burns for
// exactly ticksperday ticks.
void tbonfireobj::updt() {
    if (!active || destroyed || life == forever) return;
    life -= 1 / ticksperday;
    if (life > 0) return;
    ttileobj* t = tileof(*this);
    if (!t) {
        destroy();
        return;
    }
    // Destroying only marks: the list stays whole until the world's clean-up.
    for (size_t k = 0; k < t->o.size(); ++k) t->o[k]->destroy();
}

// A running loop follows the player's distance. A stopped one restarts only within `radius` tiles
// and with sound on.
void tbonfireobj::upds() {
    if (!active || !snd) return;
    const int32_t d = playerdistance(*this);
    if (snd->playing(firesnd.chn, firesnd)) {
        snd->fadeto(firesnd.chn, hearing(d, radius));
    } else if (d < radius && settings.soundson) {
        snd->playsmp(firesnd, 1.0f, 1.0f, 1);
    }
}

void tbonfireobj::draw() {
    if (!game) return;
    const float sx = screenx(*this), sy = screeny(*this);
    if (shadow) drawshadow(img.img, img.frames, sx, sy);
    if (active) {
        img.updt();
        gfx_colour(255, 255, 255);
    } else {
        // An unlit bonfire is tinted by the grey of its surroundings. A lit one is drawn at full
        // colour with its animation advancing.
        const int32_t grey = shadegrey(*this);
        gfx_colour(grey, grey, grey);
    }
    img.draw(sx, sy, active);
}

// These fields are read in the same order save writes them: the base record, then one byte for
// `active`, then `life`.
void tbonfireobj::load(const tstreamref& s) {
    tobj::load(s);
    if (!s) return;
    active = s->readbyte() ? 1 : 0;
    life = readf24(s);
}

void tbonfireobj::save(const tstreamref& s) {
    tobj::save(s);
    if (!s) return;
    s->writebyte(active);
    writef24(s, life);
}
