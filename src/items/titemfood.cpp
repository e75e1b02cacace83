// Food: reading, eating, rotting and its hover lines.
#include "items/titemfood.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "creatures/tmeter.hpp"
#include "creatures/tplayerobj.hpp"
#include "environment/tmsg.hpp"
#include "environment/tstatus.hpp"
#include "items/tinventory.hpp"
#include "objects/tobj.hpp"
#include "support/encodings.hpp"
#include "support/globals.hpp"
#include "support/reader.hpp"
#include "support/texts.hpp"
#include "support/trnd.hpp"
#include "world/tgame.hpp"

namespace {

// Kept as a float so that 1 / ticksperday in updt is a floating division and not zero.
constexpr float ticksperday = tgame::ticksperday;

}  // namespace

// The key "sleep" fills sleepy. The msg keys are shared by all foods, and the last block that
// gives one wins.
void titemfood::initin(const std::string& key, const std::string& value) {
    if (key == "eatsound") readsound(value, eatsnd, 0);
    else if (key == "finishsound") readfinishsounds(value);
    else if (key == "spoil") spoil = readfloat(value);
    else if (key == "health") health = readfloat(value);
    else if (key == "thirst") thirst = readfloat(value);
    else if (key == "hunger") hunger = readfloat(value);
    else if (key == "warmth") warmth = readfloat(value);
    else if (key == "sleep") sleepy = readfloat(value);
    else if (key == "illness") illness = readint(value);
    else if (key == "msguse") cls().msguse = readtext(value);
    else if (key == "msgswim") readtext2(value, cls().msgswim[0], cls().msgswim[1]);
    else if (key == "msgspoil") cls().msgspoil = readtext(value);
    else if (key == "msgspoiled") cls().msgspoiled = readtext(value);
}

// Groups "[file, volume, chance]": the samples come from the shared sound-list reader, the
// chances from the groups' third parts. A group without its chance is left out.
void titemfood::readfinishsounds(const std::string& value) {
    // The k-th sample is paired with the k-th bracketed group of the value. Splitting that group
    // at commas leaves the file, then the volume, then the chance in percent; for example,
    // "[a.wav, 80, 25]" gives 25. Skipping a group without a chance keeps finishsnd and
    // finishprobability the same length.
    std::vector<tsmp> samples;
    readsoundlist(value, samples);
    std::string rest = value;
    for (const tsmp& smp : samples) {
        std::string file = nextquoted(rest, '[', ']');
        std::string volume, percent;
        splitkey(file, volume, ",");
        splitkey(volume, percent, ",");
        if (percent.empty()) continue;
        finishsnd.push_back(smp);
        finishprobability.push_back(readint(percent));
    }
}

titemref titemfood::newinstance() const { return std::make_shared<titemfood>(); }

// Sounds are copied one by one through tsmp::copyfrom. spoil comes from the definition, so new
// food starts with its full days.
void titemfood::copyfrom(const titemref& def) {
    if (auto d = std::dynamic_pointer_cast<titemfood>(def)) {
        eatsnd.copyfrom(d->eatsnd);
        finishsnd.clear();
        for (const tsmp& smp : d->finishsnd) {
            finishsnd.emplace_back();
            finishsnd.back().copyfrom(smp);
        }
        finishprobability = d->finishprobability;
        health = d->health;
        thirst = d->thirst;
        hunger = d->hunger;
        warmth = d->warmth;
        sleepy = d->sleepy;
        spoil = d->spoil;
        illness = d->illness;
    }
    titem::copyfrom(def);
}

void titemfood::load(const tstreamref& s) {
    spoil = readf24(s);
    const int32_t v = readvint(s);
    // A stored 0 is read back as -1 (no source), mirroring save.
    source = v == 0 ? -1 : v;
    // The checks run after both reads: a NaN or infinite spoil, or a source outside the object
    // definitions, marks the stream bad.
    if (!std::isfinite(spoil) || v < 0 || v >= static_cast<int32_t>(tobj::defs().size())) s->setbad();
}

void titemfood::save(const tstreamref& s) {
    writef24(s, spoil);
    // A source of -1 is written as 0.
    writevint(s, std::max(source, 0));
}

void titemfood::use() {
    if (player && player->swimming()) {
        if (game && game->msg) {
            // castonce is given the food-while-swimming flag.
            game->msg->set(cls().msgswim[0], cls().msgswim[1], 0, 0, 0, game->castonce(tgame::castfoodswim));
        }
        return;
    }
    play(eatsnd);
    // The meal's effect waits for afterwait at the end of this delay.
    startwait(duration, cls().msguse);
}

void titemfood::updt() {
    // An exact comparison: only a spoil of exactly -1 stops the countdown.
    if (spoil == never) return;
    // With 600 ticks a day, for example, a spoil of 2 lasts 1200 ticks.
    spoil -= 1 / ticksperday;
    if (spoil > 0) return;
    // Said only when it rots in the castaway's hands: a cell just falls empty otherwise.
    if (heldbyplayer() && !cls().msgspoiled.empty()) quickmsg(replaceall(cls().msgspoiled, "@1", name), 0);
    destroy();
}

void titemfood::finishsound() {
    // Tried from the last sound to the first, each with its own chance, and the first hit ends the
    // search. With chances {50, 20}, for example, the second sound plays 20% of the time and
    // otherwise the first gets its 50%, so possibly neither plays.
    for (size_t k = finishsnd.size(); k-- > 0;) {
        if (k >= finishprobability.size() || !chance(finishprobability[k])) continue;
        play(finishsnd[k]);
        return;
    }
}

void titemfood::afterwait() {
    // Thrown away or rotten while it was being eaten: there is no meal.
    if (!heldbyplayer()) return;
    finishsound();
    // All five needs change before checkmaxstat runs. An illness is set only when the id is
    // nonzero, and the food is used up afterwards.
    player->meter(tplayerobj::mhealth).pos += health;
    player->meter(tplayerobj::mthirst).pos += thirst;
    player->meter(tplayerobj::mhunger).pos += hunger;
    player->meter(tplayerobj::mwarmth).pos += warmth;
    player->meter(tplayerobj::msleep).pos += sleepy;
    player->checkmaxstat();
    if (illness != 0) player->setillness(illness);
    destroy();
}

void titemfood::hoverinfo() {
    std::string line = name;
    const auto& defs = tobj::defs();
    // The object's name is added only when source indexes an existing definition.
    if (source >= 0 && source < static_cast<int32_t>(defs.size())) line += " (" + defs[static_cast<size_t>(source)]->name + ")";
    hoverline(line);
    if (spoil == never) return;
    char days[32];
    // One decimal place, so for example 2.345 days shows as "2.3".
    std::snprintf(days, sizeof days, "%.1f", static_cast<double>(spoil));
    hoverline(replaceall(cls().msgspoil, "@1", days));
}
