// Ground animals: resting and walking, calls near the castaway, hits, loot and harm.
#include "creatures/tnpcalive.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "creatures/tmeter.hpp"
#include "creatures/tplayerobj.hpp"
#include "items/tinventory.hpp"
#include "items/titem.hpp"
#include "items/titemfood.hpp"
#include "objects/tlootobj.hpp"
#include "support/encodings.hpp"
#include "support/gameclock.hpp"
#include "support/globals.hpp"
#include "support/reader.hpp"
#include "support/timgbox.hpp"
#include "support/trnd.hpp"
#include "world/tcam.hpp"
#include "world/tgame.hpp"

namespace {

// One point of health per game hour of rest, capped at maxhealth in updt.
constexpr float healperhour = 1.0f / gameclock::ticksperhour;  // health regained per resting tick
// From 0, a hit is back to 1 after 7 ticks (7 × 0.15 = 1.05, capped at 1).
constexpr float flashback = 0.15f;           // of `hittingtime` per tick after a hit
// This is also the distance at which a playing call's volume reaches zero in upds.
constexpr int32_t hearing = 4;               // tiles (Manhattan) within which calls are heard

// The rest is always at least one tick, so a rest set here never starts at zero. Without rnd it is
// exactly 1.
int32_t restticks(int32_t pause) { return rnd ? 1 + rnd->rndint(pause) : 1; }

}  // namespace

tnpcalive::tnpcalive() = default;
tnpcalive::~tnpcalive() = default;

void tnpcalive::readsnd(const std::string& key, const std::string& value, tsmp& smp) {
    readsound(value, smp, 0);
    if (!smp.smp) fail(key, value, "the sound did not load");
}

void tnpcalive::initin(const std::string& key, const std::string& value) {
    // The base class sees every line first, and the keys below are read here as well.
    tnpcobj::initin(key, value);
    if (key == "shadow") shadow = readbool(value);
    else if (key == "pause") pause = readhours(value);
    else if (key == "lootid") lootid = readint(value);
    else if (key == "finditem") finditem = readint(value);
    else if (key == "strength") strength = readfloat(value);
    else if (key == "msgattack") msgattack = readtext(value);
    else if (key == "health") maxhealth = readint(value);
    else if (key == "sound") readsnd(key, value, sound);
    else if (key == "deathsound") readsnd(key, value, deathsnd);
}

tobjref tnpcalive::newinstance() const { return std::make_shared<tnpcalive>(); }

bool tnpcalive::checkdef(const tstreamref& s) {
    // Each nonzero id that names no item is warned about separately, so both bad ids are reported
    // before the animal is left out.
    bool usable = !skipped;
    for (const auto& [key, id] : {std::pair<const char*, int32_t>{"lootid", lootid}, {"finditem", finditem}}) {
        if (id == 0 || titem::find(id) != 0) continue;
        defwarning(s, "objects", key, std::to_string(id), "no item has this id; the animal \"" + name + "\" is left out");
        usable = false;
    }
    return usable;
}

int32_t tnpcalive::placeable(int32_t tx, int32_t ty) {
    if (!game || !game->ingrid(tx, ty)) return 0;
    const ttileobj& t = game->g[static_cast<size_t>(tx)][static_cast<size_t>(ty)];
    if (!tgame::enterable(t, allowedbiomes)) return 0;
    // The sign of waterlevel flips the test. With waterlevel 2, water 1 passes and water 3 is
    // refused. With waterlevel -2, the water is negated, so water 3 passes (-3 <= -2) and water 1
    // is refused.
    const int32_t s = waterlevel < 0 ? -1 : 1;
    return t.tex->water * s <= waterlevel ? 1 : 0;
}

void tnpcalive::copyfrom(const tobjref& def, ttileobj& tile, int32_t tx, int32_t ty, int32_t noreinit) {
    // The definition's fields are copied only when def is a tnpcalive. Either way, health starts
    // at maxhealth.
    if (auto d = std::dynamic_pointer_cast<tnpcalive>(def)) {
        sound.copyfrom(d->sound);
        deathsnd.copyfrom(d->deathsnd);
        shadow = d->shadow;
        pause = d->pause;
        lootid = d->lootid;
        finditem = d->finditem;
        strength = d->strength;
        msgattack = d->msgattack;
        maxhealth = d->maxhealth;
    }
    health = static_cast<float>(maxhealth);
    soundtime = 100 + 20 * (rnd ? rnd->rndint(5) : 0);
    // With noreinit, the rest already under way is kept.
    if (!noreinit) time = restticks(pause);
    tnpcobj::copyfrom(def, tile, tx, ty, noreinit);
}

void tnpcalive::load(const tstreamref& s) {
    tnpcobj::load(s);
    // A negative stored rest is read as none.
    time = std::max(0, readvint(s));
    health = readf24(s);
    if (!std::isfinite(health)) s->setbad();
}

void tnpcalive::save(const tstreamref& s) {
    tnpcobj::save(s);
    writevint(s, time);
    writef24(s, health);
}

void tnpcalive::harm() {
    // Nothing happens for an animal without strength, for a dead castaway, or for one on another
    // grid tile.
    if (strength == 0 || !player || !player->alive || player->ox != ox || player->oy != oy) return;
    // The loss goes into the health meter's modifier for this tick.
    player->meter(tplayerobj::mhealth).modifier -= strength;
    player->hurtby(*this, msgattack);
}

void tnpcalive::updt() {
    // When fade() reports true, nothing else runs this tick.
    if (fade()) return;
    if (hittingtime < 1.0f) hittingtime = std::min(1.0f, hittingtime + flashback);
    grow();
    // Resting heals by healperhour each tick. The tick that ends the rest picks a target and falls
    // through to walk in the same tick.
    if (time > 0) {
        --time;
        health = std::min(health + healperhour, static_cast<float>(maxhealth));
        if (time > 0) return;
        picktarget();
    }
    // A nonzero report from aiupdt, which means the way has ended or was given up, starts a new
    // rest.
    if (aiupdt()) time = restticks(pause);
}

void tnpcalive::upds() {
    if (!living() || !snd) return;
    int32_t d = 0;
    // This is the Manhattan distance in tiles. With no player, the distance counts as just out of
    // hearing.
    if (player) d = std::abs(player->ox - ox) + std::abs(player->oy - oy);
    else d = hearing;
    // The volume is 1 - d / 4: full on the same tile, 0.25 at three tiles, and 0 from four tiles
    // on.
    if (snd->playing(sound.chn, sound)) snd->fadeto(sound.chn, 1.0f - static_cast<float>(d) / hearing);
    if (--soundtime > 0) return;
    // soundtime counts slow updates, and the next call comes 5 plus rndint(100) updates later.
    soundtime = 5 + (rnd ? rnd->rndint(100) : 0);
    if (d < hearing && settings.soundson) {
        // Young animals call higher.
        const float rate = (1.0f - std::min(1.0f, growth)) + 1.2f - (rnd ? rnd->rndfloat(0.4f) : 0.0f);
        // At growth 1, the rate is 1.2 minus rndfloat(0.4). At growth 0, it is one whole step
        // higher.
        snd->playsmp(sound, rate, 1.0f);
    }
}

void tnpcalive::hit() {
    if (!living()) return;
    if (time > 0) time = 1;  // a resting animal gets up next tick
    hittingtime = 0;
    // Each hit takes one point, so an animal at full health with maxhealth 3 dies at the third
    // hit.
    health -= 1;
    if (health > 0) return;
    health = 0;
    if (snd && settings.soundson) snd->playsmp(deathsnd, 1.0f, 1.0f);
    // Only a grown animal with a loot id leaves loot, and only while a player exists.
    if (adult() && lootid && player) {
        // With full hands the loot stays on the ground, where the hand picks it up later.
        const auto loot = player->handsfree() ? player->inventory->add(lootid) : tlootobj::drop(lootid, ox, oy);
        // Meat remembers the kind it came from.
        if (auto food = std::dynamic_pointer_cast<titemfood>(loot)) food->source = tobj::find(id) - 1;
    }
    // The animal is destroyed only after its loot has been handed out.
    destroy();
}

void tnpcalive::draw() {
    if (!game || destroyed) return;
    tex.updt();
    const float sx = thecam().x + x, sy = thecam().y + y;
    const float s = std::min(1.0f, growth);
    // The width also takes the flips and killed factors. Young animals are drawn smaller, up to
    // full size at growth 1.
    const float scalex = static_cast<float>(flips) * s * killed;
    if (shadow) {
        // The shadow is the same picture drawn in black, using the world's shadow angle, length
        // and alpha.
        gfx_transform(grot + game->shadowrot, scalex, s * game->shadowlen);
        gfx_colour(0, 0, 0);
        gfx_alpha(game->shadowalpha);
        tex.draw(sx, sy);
        gfx_alpha(1);
    }
    const int32_t light = game->ingrid(ox, oy) ? game->g[static_cast<size_t>(ox)][static_cast<size_t>(oy)].light : 0;
    // Brightness is the world's brightness plus the tile's light, kept within 0..255. Outside the
    // grid, the tile adds nothing.
    const auto g = std::clamp(static_cast<int32_t>(game->brightness + static_cast<float>(light)), 0, 255);
    // After a hit, green and blue drop to 0 and return with hittingtime, so the animal shows red:
    // g 200 at hittingtime 0.45 gives colour (200, 90, 90).
    const auto gb = static_cast<int32_t>(static_cast<float>(g) * hittingtime);
    gfx_colour(g, gb, gb);
    gfx_transform(grot, scalex, s);
    tex.draw(sx, sy);
    gfx_transform(0, 1, 1);
    // The bar shows only for a living, hurt animal with a positive maxhealth, which also keeps the
    // width below from dividing by zero.
    if (!living() || health >= static_cast<float>(maxhealth) || maxhealth <= 0) return;
    gfx_colour(255, 0, 0);
    // The bar is 100 pixels wide at full health and starts 50 left of and above the animal: health
    // 3 of 4 draws 75 pixels.
    gfx_rect(sx - 50, sy - 50, 100.0f * health / static_cast<float>(maxhealth), 10);
    gfx_colour(255, 255, 255);
    // The frame goes round the bar: its edges lie outside it, above and below as at the
    // ends, or a frame with thick edges would cover the bar it frames.
    const float c = box && box->corner ? static_cast<float>(box->corner->w) : 0.0f;
    // c and e are zero when the box has no corner or side picture, so the frame then lies right
    // along the bar.
    const float e = box && box->side ? static_cast<float>(box->side->h) : 0.0f;
    if (box) box->draw(sx - 50 - c, sy - 50 - e, 2 * c + 100, 10 + 2 * e);
}
