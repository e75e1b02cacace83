// The castaway's needs each tick: modifiers, warnings once per excursion, collapse and death.
#include <algorithm>
#include <string>

#include "creatures/tmeter.hpp"
#include "creatures/tplayerobj.hpp"
#include "creatures/tplayerstate.hpp"
#include "environment/tmsg.hpp"
#include "items/tmeth.hpp"
#include "items/twait.hpp"
#include "support/globals.hpp"
#include "world/tgame.hpp"
#include "world/ttileobj.hpp"

namespace {

// Needs grow this much per tick on their own (health and warmth follow other rules).
constexpr float thirstrate = 0.01f;
constexpr float hungerrate = 0.006f;
constexpr float restrate = 0.0075231478f;     // one full rest lasts about 18 game hours awake
constexpr float warmthlag = 500;             // ticks warmth takes to close its gap (by 1/e)
constexpr float emptythirst = 0.04f;         // health lost per tick with thirst at its minimum
constexpr float emptyhunger = 0.06f;
constexpr float swimexhaustion = 0.25f;      // health lost per tick swimming exhausted
constexpr float criticalshare = 0.1f;        // the second warning at a tenth of a need's range

void playsound(tsmp& s) {
    if (snd) snd->playsmp(s, 1, 1);
}

// A warning: its box the first time in a game, a quick message after that.
void warn(const std::string& text, const std::string& buttons, int32_t bit) {
    if (!game || !game->msg) return;
    game->msg->set(text, buttons, 0, 0, 0, game->castonce(bit));
}

std::string replaced(std::string text, const std::string& what, const std::string& with) {
    const size_t at = text.find(what);
    if (at != std::string::npos) text.replace(at, what.size(), with);
    return text;
}

// Takes the wait mode off the top: the running action is abandoned without its result.
void abandonaction() {
    if (game && game->meth && game->meth->ontop(twait::modedraw())) game->meth->sub();
}

}  // namespace

void tplayerobj::preupdt() {
    agony = 0;
    lastattackers.swap(attackers);
    attackers.clear();
    meter(mhealth).modifier = 0;
    meter(mthirst).modifier = thirstrate;
    meter(mhunger).modifier = hungerrate;
    meter(mwarmth).modifier = 0;
    meter(msleep).modifier = restrate;
}

void tplayerobj::postupdt() {
    if (!alive) return;
    const bool moving = pressed != 0;
    pressed = 0;
    agonyrule();
    warmthrule();
    needrule(mthirst, emptythirst, thirstlatch, cls().msgthirst, tgame::castthirst);
    needrule(mhunger, emptyhunger, hungerlatch, cls().msghunger, tgame::casthunger);
    sleeprule(moving);
    liedownagain(moving);
    tmeter& h = meter(mhealth);
    h.pos += h.modifier;
    if (h.modifier < 0) harmglow = 1;
    if (h.pos < h.mi) die();
    checkmaxstat();
    if (!alive) return;
    criticalrule(mthirst, thirstcritical, cls().msgthirstcritical, cls().hungersound);
    criticalrule(mhunger, hungercritical, cls().msghungercritical, cls().hungersound);
    criticalrule(mhealth, healthcritical, cls().msghealthcritical, cls().agonysound);
    // Sleep is the cure for rest, so this one only tells a castaway still up where to lie down.
    if (!sleeping()) criticalrule(msleep, restcritical, cls().msgrestcritical, cls().yawnsound);
}

void tplayerobj::agonyrule() {
    if (agony == 0) {
        agonyshown = 0;
        return;
    }
    if (agonyshown) return;
    agonyshown = 1;
    if (snd && snd->playing(cls().agonysound.chn, cls().agonysound)) return;
    playsound(cls().agonysound);
    if (!swimming()) setstate(swalk);
    if (game && game->msg) game->msg->set(cls().msgagony, "", 0, 0, 0, 1);
}

void tplayerobj::hurtby(const tobj& animal, const std::string& text) {
    agony = 1;
    // Nobody finishes a search with a boar at their legs.
    abandonaction();
    const bool going = std::find(lastattackers.begin(), lastattackers.end(), &animal) != lastattackers.end();
    attackers.push_back(&animal);
    if (!going && !text.empty() && game && game->msg) game->msg->set(text, "", 0, 0, 0, 1);
}

void tplayerobj::warmthrule() {
    tmeter& w = meter(mwarmth);
    tmeter& h = meter(mhealth);
    const ttileobj* t = tile();
    float target = w.modifier + (game ? game->temperature : 0.0f);
    if (t) target += static_cast<float>(t->warmth) + (t->tex ? t->tex->temperature : 0.0f);
    w.pos += (target - w.pos) / warmthlag;
    if (w.pos > w.hi) {
        h.modifier -= (w.pos - w.hi) / 100;
        if (!hotlatch) {
            hotlatch = 1;
            warn(replaced(cls().msghot[0], "@1", std::to_string(static_cast<int32_t>(w.hi))), cls().msghot[1], tgame::casthot);
        }
    } else if (w.pos < w.lo) {
        h.modifier -= (w.lo - w.pos) / 100;
        if (!coldlatch) {
            coldlatch = 1;
            playsound(cls().freezingsound);
            // In the water no fire or shelter helps: the way out is the shore.
            const ttext2& text = inwater() && !cls().msgcoldwater[0].empty() ? cls().msgcoldwater : cls().msgcold;
            warn(text[0], text[1], tgame::castcold);
            setillness(cls().illnesscoldid);
        }
    } else {
        hotlatch = coldlatch = 0;
    }
}

void tplayerobj::needrule(int32_t index, float loss, int32_t& latch, const ttext2& text, int32_t bit) {
    tmeter& m = meter(index);
    m.pos -= m.modifier;
    if (m.pos <= m.mi) {
        meter(mhealth).modifier -= loss;
    } else if (m.pos > m.lo) {
        latch = 0;
    } else if (!latch) {
        playsound(cls().hungersound);
        latch = 1;
        warn(text[0], text[1], bit);
    }
}

void tplayerobj::criticalrule(int32_t index, int32_t& latch, const std::string& text, tsmp& sound) {
    const tmeter& m = meter(index);
    if (m.pos > m.lo) {
        latch = 0;
        return;
    }
    if (latch || m.pos > m.mi + (m.ma - m.mi) * criticalshare) return;
    latch = 1;
    playsound(sound);
    if (!text.empty() && game && game->msg) game->msg->set(text, "", 0, 0, 0, 1);
    // Nobody dies in their sleep without a chance to act; woken for this, the castaway stays up.
    if (sleeping()) {
        collapsed = 0;
        playsound(cls().yawnsound);
        setstate(swalk);
    }
}

void tplayerobj::sleeprule(bool moving) {
    tmeter& s = meter(msleep);
    s.pos -= s.modifier;
    if (s.pos <= s.mi && !sleeping()) {
        if (swimming()) {
            meter(mhealth).modifier -= swimexhaustion;
        } else if (collapsed && (agony || moving)) {
            // Woken from a collapse by a hit, it may still get away: liedownagain lays it
            // down once the hurt is over and no key walks it on.
        } else {
            abandonaction();
            // Woken from a collapse before rest came back, the body pays only once.
            if (!collapsed) meter(mhealth).modifier += cls().sleeppenalty;
            collapsed = 1;
            setstate(ssleep);
        }
    } else if (s.pos > s.ma) {
        playsound(cls().yawnsound);
        setstate(swalk);
    } else if (s.pos >= s.lo) {
        sleeplatch = 0;
        collapsed = 0;
    } else if (!sleeplatch) {
        playsound(cls().yawnsound);
        sleeplatch = 1;
        warn(cls().msgsleep[0], cls().msgsleep[1], tgame::castsleep);
    }
}

// A hit or a fit woke a collapsed castaway still worn out: once the hurt and the fit are over
// and no key walks it on, it lies down again where it is.
void tplayerobj::liedownagain(bool moving) {
    const tmeter& s = meter(msleep);
    if (!collapsed || sleeping() || swimming() || moving || agony || s.pos >= s.lo) return;
    if (game && game->meth && game->meth->ontop(twait::modedraw())) return;
    setstate(ssleep);
}

void tplayerobj::die() {
    alive = 0;
    setstate(sdead);
    playsound(cls().deathsound);
    if (!game || !game->msg) return;
    // The dead keep no chest open, whatever lies over its mode.
    if (game->meth) game->meth->remove(chestmodedraw());
    // An open box (a warning nobody answered) would turn the news into a passing line.
    game->msg->close();
    game->msg->set(cls().msgdeath[0], cls().msgdeath[1], 0, 0, 1, 0);
}
