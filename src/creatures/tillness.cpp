// Illnesses: definition lines, the course of an active illness, its forced actions and overlay.
#include "creatures/tillness.hpp"

#include <cmath>

#include "creatures/tmeter.hpp"
#include "creatures/tplayerobj.hpp"
#include "creatures/tplayerstate.hpp"
#include "environment/tstatus.hpp"
#include "items/tmeth.hpp"
#include "items/twait.hpp"
#include "objects/tobj.hpp"
#include "support/gameclock.hpp"
#include "support/globals.hpp"
#include "support/numbers.hpp"
#include "support/pixels.hpp"
#include "support/reader.hpp"
#include "support/timgpool.hpp"
#include "support/trnd.hpp"
#include "support/ttimer2.hpp"
#include "support/twin.hpp"
#include "world/tgame.hpp"

namespace {

// Definition numbers that are not finite would carry NaN into the course and the overlay.
float finite(const std::string& value) {
    const float v = readfloat(value);
    return std::isfinite(v) ? v : 0.0f;
}

// A timed action (an item's or an earlier fit's) runs somewhere on the mode stack.
bool waitrunning() { return game && game->meth && game->meth->has(twait::modedraw()); }

void setblend(int32_t& blend, const std::string& word) {
    const std::string w = lowercase(readtext(word));
    if (w == "alphablend") blend = 3;
    else if (w == "lightblend") blend = 4;
    else if (w == "shadeblend") blend = 5;
    else if (w == "xorblend") blend = tillness::xorblend;
}

}  // namespace

tillness::tillness() = default;
tillness::~tillness() = default;

void tillness::resize() {
    if (!img || img->w <= 0 || img->h <= 0) return;
    scx = static_cast<float>(thecanvas().w) / static_cast<float>(img->w);
    scy = static_cast<float>(thecanvas().h) / static_cast<float>(img->h);
}

void tillness::initin(const std::string& key, const std::string& value) {
    if (key == "newillness") {
        name = readtext(value);
    } else if (key == "file") {
        loadingstep();
        img = poolload(readtext(value), -1);
        img2 = nullptr;
        if (!img) return;
        img2 = img_create(img->w, img->h, 1, img_filtered | img_dynamic);
        imgcopy(img2, img, 0, 0, 0, 0);
        img_handle(img2, 0, 0);
        resize();
    } else if (key == "sound") {
        readsound(value, smp, 0);
    } else if (key == "msg") {
        readtext2(value, msg[0], msg[1]);
    } else if (key == "illnessid") {
        id = readint(value);
    } else if (key == "probability") {
        probability = readint(value);
    } else if (key == "blend") {
        setblend(blend, value);
    } else if (key == "max") {
        maxpos = finite(value);
    } else if (key == "duration") {
        speed = static_cast<float>(readint(value));
    } else if (key == "shiver") {
        shiver = readbool(value) ? 1 : 0;
    } else if (key == "rotspeed") {
        std::string a, b;
        readpair(value, a, b);
        rotspeedx = finite(a);
        rotspeedy = finite(b);
    } else if (key == "actiontext") {
        actiontext = readtext(value);
    } else if (key == "actionfreq") {
        // Measured in the progress units of the course, which "max" and "duration" set.
        if (speed <= 0) {
            defwarning(tobj::reading, "objects", key, value, "needs \"max\" and \"duration\" before it; the line is skipped");
            return;
        }
        actionfreq = finite(value) * maxpos * 2 / speed;
    } else if (key == "actionduration") {
        actionduration = readminutes(value);
    } else if (key == "health") {
        health = finite(value);
    } else if (key == "thirst") {
        thirst = finite(value);
    } else if (key == "hunger") {
        hunger = finite(value);
    } else if (key == "warmth") {
        warmth = finite(value);
    } else if (key == "sleep") {
        sleepy = finite(value);
    }
}

std::shared_ptr<tillness> tillness::newcopy(const tillness& def) {
    auto c = std::make_shared<tillness>();
    c->id = def.id;
    c->name = def.name;
    c->img = def.img;
    c->img2 = def.img2;
    c->scx = def.scx;
    c->scy = def.scy;
    c->smp.copyfrom(def.smp);
    c->msg = def.msg;
    c->maxpos = def.maxpos;
    c->probability = def.probability;
    c->blend = def.blend;
    c->shiver = def.shiver;
    c->rotspeedx = def.rotspeedx;
    c->rotspeedy = def.rotspeedy;
    c->actiontext = def.actiontext;
    c->actionfreq = def.actionfreq;
    c->actionduration = def.actionduration;
    c->health = def.health;
    c->thirst = def.thirst;
    c->hunger = def.hunger;
    c->warmth = def.warmth;
    c->sleepy = def.sleepy;
    // The whole course takes `duration` game hours. Without a duration the course is over at
    // the first update (2 * maxpos in one step), rather than never ending.
    const float duration = def.speed;
    c->speed = duration > 0 ? c->maxpos * 2 / (duration * static_cast<float>(gameclock::ticksperhour)) : c->maxpos * 2;
    return c;
}

void tillness::reset() {
    if (pos <= maxpos) return;
    pos += (maxpos - pos) * 2;
    actionfreqc = actionfreq - actionfreqc;
}

void tillness::updt() {
    pos += speed;
    if (pos >= 2 * maxpos) {
        destroyed = 1;
        return;
    }
    pingpong = fpingpong(pos, maxpos);
    actionfreqc += speed;
    if (actionfreq > 0 && actionfreqc > actionfreq) {
        // A fit never breaks off a running action (whose result would be lost): it comes
        // right after the action ends.
        if (waitrunning()) {
            actionfreqc -= speed;
        } else {
            actionfreqc -= actionfreq;
            forcedaction();
        }
    }
    // A sleeper shivers in place: drifting would carry it off its shelter or into the sea.
    if (shiver && player && player->currentstate && rnd && !player->sleeping()) {
        const float r1 = rnd->rndfloat(2 * pingpong);
        const float r2 = rnd->rndfloat(2 * pingpong);
        player->currentstate->move((r2 - pingpong) * 2, (r1 - pingpong) * 2, 0);
    }
}

void tillness::forcedaction() {
    if (snd) snd->playsmp(smp, 1, 1, 0, 0, 0);
    if (!player) return;
    if (!player->swimming()) player->setstate(tplayerobj::swalk);
    player->meter(tplayerobj::mhealth).modifier += health;
    player->meter(tplayerobj::mthirst).modifier += thirst;
    player->meter(tplayerobj::mhunger).modifier += hunger;
    player->meter(tplayerobj::mwarmth).modifier += warmth;
    player->meter(tplayerobj::msleep).modifier += sleepy;
    if (game && game->wait) game->wait->start(actionduration, actiontext, nullptr);
}

// Only the colours are scaled, and only when the strength moved by a visible step: the
// picture goes to the graphics card again after each change.
void tillness::scaleoverlay() {
    if (!img || !img2 || img->w != img2->w || img->h != img2->h) return;
    if (std::fabs(pingpong - overlaystrength) < 1.0f / 255.0f) return;
    overlaystrength = pingpong;
    const tpixmap from = img_lock(img, 0);
    const tpixmap to = img_lock(img2, 0);
    for (int32_t y = 0; y < from.h; ++y) {
        const uint8_t* s = from.pixels + static_cast<ptrdiff_t>(y) * from.pitch;
        uint8_t* d = to.pixels + static_cast<ptrdiff_t>(y) * to.pitch;
        for (int32_t k = 0; k < from.w * 4; ++k)
            d[k] = (k & 3) == 3 ? s[k] : static_cast<uint8_t>(static_cast<float>(s[k]) * pingpong);
    }
    img_unlock(img, 0);
    img_unlock(img2, 0);
}

void tillness::draw() {
    if (!img2) return;
    if (blend == xorblend) {
        scaleoverlay();
        gfx_xor(true);
    } else {
        gfx_blend(blend);
        gfx_alpha(pingpong);
    }
    gfx_colour(255, 255, 255);
    gfx_transform(0, scx, scy);
    const int32_t t = frametimer ? frametimer->ticks() : 0;
    const auto w = static_cast<float>(thecanvas().w), h = static_cast<float>(thecanvas().h);
    const auto bx = static_cast<float>(static_cast<int32_t>(w > 0 ? fwrap(static_cast<float>(t) * rotspeedx, w) : 0));
    const auto by = static_cast<float>(static_cast<int32_t>(h > 0 ? fwrap(static_cast<float>(t) * rotspeedy, h) : 0));
    // Four copies, so that the scrolled picture covers the canvas in both directions.
    gfx_image(img2, bx, by, 0);
    gfx_image(img2, bx - w, by, 0);
    gfx_image(img2, bx, by - h, 0);
    gfx_image(img2, bx - w, by - h, 0);
    gfx_xor(false);
    gfx_blend(3);
    gfx_transform(0, 1, 1);
    gfx_alpha(1);
}

void tillness::load(const tstreamref& s) {
    pos = s->readfloat();
    actionfreqc = s->readfloat();
    if (!std::isfinite(pos) || !std::isfinite(actionfreqc)) s->setbad();
}

void tillness::save(const tstreamref& s) const {
    s->writefloat(pos);
    s->writefloat(actionfreqc);
}
