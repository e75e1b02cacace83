// The castaway: definition block, creation, keys, states, illnesses, strikes and records.
#include "creatures/tplayerobj.hpp"

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <cstdio>
#include <map>

#include "creatures/tillness.hpp"
#include "creatures/tmeter.hpp"
#include "creatures/tnpcalive.hpp"
#include "creatures/tplayerstate.hpp"
#include "environment/tmsg.hpp"
#include "environment/tquickmsg.hpp"
#include "environment/tstatus.hpp"
#include "items/tinventory.hpp"
#include "items/titemtools.hpp"
#include "items/titemtorch.hpp"
#include "items/tmeth.hpp"
#include "items/twait.hpp"
#include "objects/tlightobj.hpp"
#include "support/codes.hpp"
#include "support/encodings.hpp"
#include "support/globals.hpp"
#include "support/numbers.hpp"
#include "support/reader.hpp"
#include "support/timgpool.hpp"
#include "support/tkeybind.hpp"
#include "support/trnd.hpp"
#include "world/tgame.hpp"
#include "world/ttileobj.hpp"

namespace {

constexpr int32_t metercount = 5;  // health, thirst, hunger, warmth, sleep
constexpr int32_t statecount = 5;  // walk, sit, swim, sleep, dead
constexpr int32_t carrycolumns = 4, carryrows = 2;  // the castaway's inventory
constexpr float stepsize = 8.0f;  // world units a movement key asks for, before the ground's speed
constexpr float reach = 65.0f;     // a strike hits an animal nearer than this (world units, x + y)

using tkeyreader = void (*)(const std::string& value);

// The two parts of the value go into t[0] and t[1].
void text2(ttext2& t, const std::string& value) { readtext2(value, t[0], t[1]); }
void sound(tsmp& s, const std::string& value) { readsound(value, s, 0); }

void readicon(const std::string& value) {
    loadingstep();
    // The icon belongs to the class, not to any definition; its handle is then set to (w + 10, 0)
    // of the loaded image.
    tplayerobj::cls().illnessicon = poolload(readtext(value), -1);
    const timage& icon = tplayerobj::cls().illnessicon;
    if (icon) img_handle(icon, static_cast<float>(icon->w + 10), 0);
}

void readstrike(tplayerobj& def, const std::string& value) {
    loadingstep();
    def.strikeanim.loadimg(readtext(value), -1);
}

// Keys of the block that set the class itself (the sub-definitions get theirs afterwards).
const std::map<std::string, tkeyreader>& classkeys() {
    using P = tplayerobj;
    // Built once. Each key writes class-wide state through cls(), never the definition being read.
    static const std::map<std::string, tkeyreader> keys = {
        {"msgday", [](const std::string& v) { P::cls().msgday = readtext(v); }},
        {"msgtime", [](const std::string& v) { P::cls().msgtime = readtext(v); }},
        {"msgrescue", [](const std::string& v) { P::cls().msgrescue = readtext(v); }},
        {"msgagony", [](const std::string& v) { P::cls().msgagony = readtext(v); }},
        {"msgthirstcritical", [](const std::string& v) { P::cls().msgthirstcritical = readtext(v); }},
        {"msghungercritical", [](const std::string& v) { P::cls().msghungercritical = readtext(v); }},
        {"msghealthcritical", [](const std::string& v) { P::cls().msghealthcritical = readtext(v); }},
        {"msgrestcritical", [](const std::string& v) { P::cls().msgrestcritical = readtext(v); }},
        {"msgcoldwater", [](const std::string& v) { text2(P::cls().msgcoldwater, v); }},
        {"msgrescued", [](const std::string& v) { text2(P::cls().msgrescued, v); }},
        {"msgstart", [](const std::string& v) { text2(P::cls().msgstart, v); }},
        {"msgswim", [](const std::string& v) { text2(P::cls().msgswim, v); }},
        {"msghot", [](const std::string& v) { text2(P::cls().msghot, v); }},
        {"msgcold", [](const std::string& v) { text2(P::cls().msgcold, v); }},
        {"msgthirst", [](const std::string& v) { text2(P::cls().msgthirst, v); }},
        {"msghunger", [](const std::string& v) { text2(P::cls().msghunger, v); }},
        {"msgsleep", [](const std::string& v) { text2(P::cls().msgsleep, v); }},
        {"msgdeath", [](const std::string& v) { text2(P::cls().msgdeath, v); }},
        {"endsound", [](const std::string& v) { sound(P::cls().endsound, v); }},
        {"deathsound", [](const std::string& v) { sound(P::cls().deathsound, v); }},
        {"sleepsound", [](const std::string& v) { sound(P::cls().sleepsound, v); }},
        {"yawnsound", [](const std::string& v) { sound(P::cls().yawnsound, v); }},
        {"hungersound", [](const std::string& v) { sound(P::cls().hungersound, v); }},
        {"agonysound", [](const std::string& v) { sound(P::cls().agonysound, v); }},
        {"freezingsound", [](const std::string& v) { sound(P::cls().freezingsound, v); }},
        {"splashsound", [](const std::string& v) { sound(P::cls().splashsound, v); }},
        {"strikesound", [](const std::string& v) { sound(P::cls().strikesound, v); }},
        {"illnessiconfile", readicon},
        {"illnesscoldid", [](const std::string& v) { P::cls().illnesscoldid = readint(v); }},
        {"sleeppenalty", [](const std::string& v) { P::cls().sleeppenalty = static_cast<float>(readint(v)); }},
    };
    return keys;
}

void newmeter(tplayerobj& def, const std::string& value) {
    const std::string n = lowercase(readtext(value));
    // Health, warmth and sleep get plain meters, thirst and hunger reversed ones. An unknown name
    // adds none, yet the submode still switches, so the following lines go to the previous meter,
    // if any. A meter's index is its place among these lines.
    if (n == "health" || n == "warmth" || n == "sleep") {
        def.meters.push_back(std::make_shared<tmeter>());
    } else if (n == "thirst" || n == "hunger") {
        def.meters.push_back(std::make_shared<tmeterrev>());
    }
    def.submode = 1;
}

void newstate(tplayerobj& def, const std::string& value) {
    const std::string n = lowercase(readtext(value));
    std::shared_ptr<tplayerstate> s;
    if (n == "walk") s = std::make_shared<tstatewalk>();
    else if (n == "sit") s = std::make_shared<tstatesit>();
    else if (n == "swim") s = std::make_shared<tstateswim>();
    else if (n == "sleep") s = std::make_shared<tstatesleep>();
    else if (n == "dead") s = std::make_shared<tstatedead>();
    // An unknown state name adds nothing, but the following lines still go to the last state made.
    if (s) def.playerstates.push_back(s);
    def.submode = 2;
}

void playsound(tsmp& s) {
    // Without a sound system the sound is skipped.
    if (snd) snd->playsmp(s, 1, 1);
}

// The castaway of the definitions, whose meters every new castaway copies; null when the
// file defines none.
const tplayerobj* playerdef() {
    // The first definition that is a castaway; any later ones are never consulted here.
    for (const auto& d : tobj::defs())
        if (const auto* p = dynamic_cast<const tplayerobj*>(d.get())) return p;
    return nullptr;
}

bool ontop(const tmethfn& draw) { return game && game->meth && game->meth->ontop(draw); }

}  // namespace

// The inventory is made with every castaway, so the code uses it without a null check.
tplayerobj::tplayerobj() : inventory(std::make_shared<tinventory>()) { sortorder = 6; }
tplayerobj::~tplayerobj() = default;

tmeter& tplayerobj::meter(int32_t index) {
    if (index >= 0 && index < static_cast<int32_t>(meters.size())) return *meters[static_cast<size_t>(index)];
    if (standins.empty()) standins.resize(metercount);
    return standins[static_cast<size_t>(std::clamp(index, 0, metercount - 1))];
}

const tmeter& tplayerobj::meter(int32_t index) const { return const_cast<tplayerobj*>(this)->meter(index); }

void tplayerobj::checkdefs(const tstreamref& s) {
    // Without a castaway definition a default one is checked, so every warning still reports
    // counts of zero.
    const tplayerobj none;
    const tplayerobj& def = playerdef() ? *playerdef() : none;
    // Only the counts are checked; the order is only stated in the warning.
    if (def.meters.size() < metercount)
        defwarning(s, "objects", "newmeter", std::to_string(def.meters.size()) + " meters",
                   "health, thirst, hunger, warmth and sleep are needed in this order");
    if (def.playerstates.size() < statecount)
        defwarning(s, "objects", "newstate", std::to_string(def.playerstates.size()) + " states",
                   "walk, sit, swim, sleep and dead are needed in this order");
    const bool known = std::any_of(def.illnessdefs.begin(), def.illnessdefs.end(),
                                   [](const auto& d) { return d->id == cls().illnesscoldid; });
    if (!known) {
        defwarning(s, "objects", "illnesscoldid", std::to_string(cls().illnesscoldid),
                   "no illness has this id; freezing catches nothing");
        // With -1 as the id, a freezing castaway's setillness finds no illness and catches
        // nothing.
        cls().illnesscoldid = -1;
    }
}

void tplayerobj::initin(const std::string& key, const std::string& value) {
    auto it = classkeys().find(key);
    if (it != classkeys().end()) {
        // A class key is still passed on below to the current sub-definition, which ignores keys
        // it does not know.
        it->second(value);
    } else if (key == "strikefile") {
        readstrike(*this, value);
    } else if (key == "newmeter") {
        newmeter(*this, value);
    } else if (key == "newstate") {
        newstate(*this, value);
    } else if (key == "newillness") {
        illnessdefs.push_back(std::make_shared<tillness>());
        submode = 3;
    }
    // The newest sub-definition reads every later line of the block, its own "new..." line
    // included; it ignores the keys it does not know.
    if (submode == 1 && !meters.empty()) meters.back()->initin(key, value);
    if (submode == 2 && !playerstates.empty()) playerstates.back()->initin(key, value);
    if (submode == 3 && !illnessdefs.empty()) illnessdefs.back()->initin(key, value);
}

tobjref tplayerobj::newinstance() const { return std::make_shared<tplayerobj>(); }

ttileobj* tplayerobj::tile() const {
    // Null when there is no world or the castaway is off the grid.
    if (!game || !game->ingrid(ox, oy)) return nullptr;
    return &game->g[static_cast<size_t>(ox)][static_cast<size_t>(oy)];
}

bool tplayerobj::swimming() const {
    // States are told apart by identity with the castaway's own state objects, so a state must sit
    // at its fixed index.
    return currentstate && playerstates.size() > sswim && currentstate == playerstates[sswim];
}

bool tplayerobj::sleeping() const {
    return currentstate && playerstates.size() > ssleep && currentstate == playerstates[ssleep];
}

bool tplayerobj::inwater() const {
    constexpr int32_t waterbiomes = 0b11;  // the open sea and the shallows
    const ttileobj* t = tile();
    // Swimming counts as in water whatever the tile is.
    return swimming() || (t && t->tex && (t->tex->biomes & waterbiomes) != 0);
}

void tplayerobj::copyfrom(const tobjref& def, ttileobj& t, int32_t tx, int32_t ty, int32_t noreinit) {
    meters.clear();
    playerstates.clear();
    if (const auto* d = dynamic_cast<const tplayerobj*>(def.get())) {
        // Meters and states are cloned, so each castaway has its own; the illness definitions and
        // the strike animation are taken from the definition.
        for (const auto& m : d->meters) meters.push_back(m->clone());
        for (const auto& st : d->playerstates) playerstates.push_back(st->clone());
        // Illnesses caught are copies of their own (`tillness::newcopy`): the definitions
        // are shared.
        illnessdefs = d->illnessdefs;
        strikeanim = d->strikeanim;
    }
    // A castaway always starts in the walk state, or in none when the definition has no states.
    currentstate = playerstates.empty() ? nullptr : playerstates[swalk];
    // Nothing of an earlier castaway carries over into this one.
    if (currentstate && !noreinit) currentstate->reset();
    agony = agonyshown = striking = 0;
    hotlatch = coldlatch = thirstlatch = hungerlatch = sleeplatch = 0;
    const ttileobj* here = game && game->ingrid(tx, ty) ? &game->g[static_cast<size_t>(tx)][static_cast<size_t>(ty)] : nullptr;
    // Warmth starts at the temperature of the tile it is made on.
    if (here && here->tex) meter(mwarmth).pos = here->tex->temperature;
    inventory->reset(carrycolumns, carryrows);
    if (game) {
        dynlight = std::make_shared<tdynlight>();
        // The light sits on the bucket tile's list so the world updates it; carrylight later moves
        // it with the castaway.
        game->bucket.o.push_back(dynlight);
        dynlight->sortorder = 2;
        dynlight->ox = tx;
        dynlight->oy = ty;
        dynlight->radius = 2;
        dynlight->reinit();
    }
    tobj::copyfrom(def, t, tx, ty, noreinit);
    // Without reinitialisation the starting meter values, the hand item and the start message are
    // left out.
    if (noreinit) return;
    // Health starts at 80; thirst, hunger and sleep start at 100.
    meter(mhealth).pos = 80;
    meter(mthirst).pos = 100;
    meter(mhunger).pos = 100;
    meter(msleep).pos = 100;
    inventory->add(item_hand);
    if (game && game->msg) game->msg->set(cls().msgstart[0], cls().msgstart[1], 1, 0, 1, 0);
}

void tplayerobj::takeunsaved(const tplayerobj& old) {
    // Copies from the old castaway what save never writes: the agony, strike and message latches,
    // the critical flags, collapse, harm glow and the meter modifiers. Meters are matched by
    // index, up to the shorter list.
    agony = old.agony, agonyshown = old.agonyshown, striking = old.striking;
    hotlatch = old.hotlatch, coldlatch = old.coldlatch, thirstlatch = old.thirstlatch;
    hungerlatch = old.hungerlatch, sleeplatch = old.sleeplatch;
    thirstcritical = old.thirstcritical, hungercritical = old.hungercritical, healthcritical = old.healthcritical;
    restcritical = old.restcritical;
    collapsed = old.collapsed;
    harmglow = old.harmglow;
    for (size_t i = 0; i < meters.size() && i < old.meters.size(); ++i) meters[i]->modifier = old.meters[i]->modifier;
}

void tplayerobj::reinit() {
    // Makes this object the world's castaway.
    player = std::static_pointer_cast<tplayerobj>(shared_from_this());
    // A state restored from a save keeps its countdown: it only starts again.
    if (currentstate) currentstate->start();
    if (ttileobj* t = tile()) t->playsnd();
}

// Empty: a castaway never dies out of the world this way; death is a state.
void tplayerobj::destroy() {}

void tplayerobj::set(int32_t tx, int32_t ty) {
    if (!game || !game->ingrid(tx, ty)) return;
    ttileobj& t = game->g[static_cast<size_t>(tx)][static_cast<size_t>(ty)];
    // The tile sound plays even when the castaway stays on the same tile.
    t.playsnd();
    const int32_t oldc = ox, oldr = oy;
    ox = tx;
    oy = ty;
    x = t.x + static_cast<float>(game->tilecenterx);
    y = t.y + static_cast<float>(game->tilecentery);
    // The old tile is kept so carrylight can move the light's share off it.
    reveal();
    if (t.tex) meter(mwarmth).pos = t.tex->temperature;
    carrylight(oldc, oldr);
}

void tplayerobj::carrylight(int32_t oldc, int32_t oldr) {
    if (!dynlight) return;
    dynlight->x = x;
    dynlight->y = y;
    // The light always takes the exact position, but the grid lighting changes only when the tile
    // changes.
    if (ox == oldc && oy == oldr) return;
    dynlight->ox = ox;
    dynlight->oy = oy;
    if (dynlight->active && game) {
        // The old tile loses the light (-1) and the new one gets it (+1), but only while the light
        // is on.
        game->setlight(oldc, oldr, dynlight->radius, dynlight->light, -1);
        game->setlight(ox, oy, dynlight->radius, dynlight->light, 1);
    }
}

void tplayerobj::checkmaxstat() {
    // Warmth is left unclamped. min(max(…)) is used instead of std::clamp, which would need mi ≤
    // ma.
    for (int32_t i : {mhealth, mthirst, mhunger, msleep}) {
        tmeter& m = meter(i);
        m.pos = std::min(std::max(m.pos, m.mi), m.ma);
    }
}

void tplayerobj::reveal() {
    if (!game) return;
    const ttileobj* own = tile();
    if (!own || !own->tex) return;
    // A tile's height is the highest bit of its biome mask; tiles higher than the castaway's own
    // hide what lies behind them.
    const int32_t height = hibit(static_cast<uint32_t>(own->tex->biomes));
    const timage& map = ttileobj::mapimg;
    tpixmap pix;
    // The map image is locked once for the whole square and unlocked after it.
    if (map) pix = img_lock(map, 0);
    // A square of 7 × 7 tiles around the castaway, cut at the edges: at column 1 it runs over
    // columns 0 to 4.
    const int32_t c0 = std::max(0, ox - 3), c1 = std::min(game->columns() - 1, ox + 3);
    const int32_t r0 = std::max(0, oy - 3), r1 = std::min(game->rows() - 1, oy + 3);
    for (int32_t i = c0; i <= c1; ++i)
        for (int32_t j = r0; j <= r1; ++j) {
            ttileobj& t = game->g[static_cast<size_t>(i)][static_cast<size_t>(j)];
            // What the castaway stands beside is never hidden, uphill or not.
            const bool beside = std::abs(i - ox) <= 1 && std::abs(j - oy) <= 1;
            if (!t.tex || (!beside && hibit(static_cast<uint32_t>(t.tex->biomes)) > height)) continue;
            t.revealed = 1;
            const int32_t mx = i - ttileobj::mapx0, my = j - ttileobj::mapy0;
            // Only tiles inside the map image are painted; each pixel is 4 bytes, and rows are
            // pitch bytes apart.
            if (pix.pixels && mx >= 0 && my >= 0 && mx < pix.w && my < pix.h)
                t.mappixel(pix.pixels + static_cast<ptrdiff_t>(my) * pix.pitch + mx * 4);
        }
    if (map) img_unlock(map, 0);
}

void tplayerobj::setstate(int32_t n) {
    // An index the definitions do not have is ignored.
    if (n < 0 || n >= static_cast<int32_t>(playerstates.size())) return;
    // The dead stay dead, whatever else asks.
    if (!alive && n != sdead) return;
    const tmeter& rest = meter(msleep);
    // While the wait screen is on top, sleep is refused unless the rest meter is at or below its
    // low mark.
    if (rest.pos > rest.lo && n == ssleep && ontop(twait::modedraw())) return;
    const auto& s = playerstates[static_cast<size_t>(n)];
    if (s == currentstate) {
        // Asking for the current state restarts it instead of switching.
        s->reset();
        return;
    }
    currentstate = s;
    s->set();
}

void tplayerobj::setillness(int32_t illnessid) {
    for (const auto& i : currentillness)
        if (i->id == illnessid) {
            // An illness already caught restarts, with no new chance roll.
            i->reset();
            return;
        }
    std::shared_ptr<tillness> def;
    // Searched from the last definition, so a later one with the same id wins; load searches the
    // same way.
    for (size_t k = illnessdefs.size(); k-- > 0;)
        if (illnessdefs[k]->id == illnessid) {
            def = illnessdefs[k];
            break;
        }
    // An id no illness has (reported while the definitions were read) catches nothing.
    if (!def) return;
    // Without a random source the roll is 0, so any probability above 0 catches the illness.
    const int32_t r = rnd ? rnd->rndint(100) : 0;
    if (r >= def->probability) return;
    currentillness.push_back(tillness::newcopy(*def));
    // The message is shown only when the illness has text.
    if (!def->msg[0].empty() && game && game->msg) game->msg->set(def->msg[0], def->msg[1], 0, 0, 0, 0);
}

void tplayerobj::strike() {
    // The dead cannot swing (and must not stand up to do it).
    if (!alive || striking || swimming()) return;
    // A sitting or sleeping castaway stands up to swing.
    setstate(swalk);
    playsound(cls().strikesound);
    striking = 1;
    strikeanim.frame = 0;
    float dist = 0;
    if (!game) return;
    const std::shared_ptr<tnpcalive> prey = game->getnearestnpc(*this, dist);
    // Only the nearest animal can be hit, and only when closer than reach.
    if (prey && dist < reach) prey->hit();
}

void tplayerobj::updkey() {
    if (!alive) return;
    if (inventory->updkey()) {
        // wakefor runs before use, so a sleeper wakes first and an empty cell is reported.
        wakefor(*inventory);
        inventory->use();
    }
    // The command key lights the first torch that usetorch finds.
    if (keybind && keybind->get(logical_command)) usetorch();
    // Held down the action key strikes (updtkey); a hit without a weapon is told why not.
    if (keybind && keybind->get(logical_action) && !holdsweapon()) showhint("msgnoweapon");
}

void tplayerobj::updpointer() {
    if (!alive || !inventory->updpointer()) return;
    wakefor(*inventory);
    inventory->use();
}

void tplayerobj::wakefor(const tinventory& grid) {
    // Using anything wakes a sleeper first; using an empty cell is told.
    if (!grid.at(grid.onx + grid.ony * grid.columns())) {
        showhint("msgemptycell");
    } else if (sleeping()) {
        setstate(swalk);
    }
}

bool tplayerobj::holdsweapon() const {
    // Any weapon anywhere in the inventory counts as held.
    for (const auto& column : inventory->g)
        for (const auto& it : column)
            if (std::dynamic_pointer_cast<titemweapon>(it)) return true;
    return false;
}

bool tplayerobj::handsfree() const {
    if (inventory->freespace()) return true;
    showquickmsg("msghandsfull");
    return false;
}

void tplayerobj::usetorch() {
    // The rightmost column first, each from the top.
    for (int32_t c = inventory->columns(); c-- > 0;)
        for (int32_t r = 0; r < inventory->rows(); ++r)
            if (auto torch = std::dynamic_pointer_cast<titemtorch>(inventory->g[static_cast<size_t>(c)][static_cast<size_t>(r)])) {
                torch->use();
                return;
            }
    showhint("msgnotorch");
}

void tplayerobj::updtkey() {
    // pressed is cleared every tick and set again by any movement key held.
    pressed = 0;
    const ttileobj* t = tile();
    // The step is scaled by the ground's speed; ground of speed 0.5 gives 4 units, and off the
    // grid the step is 0. The two axes are read independently, so diagonal steps happen.
    const float step = stepsize * (t && t->tex ? t->tex->speed : 0.0f);
    // The first key of each pair wins when both are held.
    auto axis = [&](int32_t back, int32_t forth) {
        if (!keybind) return 0.0f;
        if (keybind->gett(back)) {
            pressed = 1;
            return -step;
        }
        if (keybind->gett(forth)) {
            pressed = 1;
            return step;
        }
        return 0.0f;
    };
    const float dx = axis(logical_left, logical_right);
    const float dy = axis(logical_up, logical_down);
    // Holding the action key strikes again whenever the last swing has ended.
    if (keybind && keybind->gett(logical_action) && holdsweapon()) strike();
    // Walking off closes the open chest or the build menu.
    if (pressed && game && game->meth) {
        // The chest is closed by toggling it; the build menu is closed by removing the top screen.
        if (game->meth->ontop(chestmodedraw()) && game->interact) game->interact->toggle(player);
        else if (game->meth->ontop(buildmenudraw())) game->meth->sub();
    }
    // The current state decides what the step does.
    if (currentstate) currentstate->updtkey(dx, dy);
}

void tplayerobj::updt() {
    if (!alive) return;
    // The list is walked backwards so an erase does not skip the next entry; the erase is done
    // only if the same illness still sits at k.
    for (size_t k = currentillness.size(); k-- > 0;) {
        // Held: an illness's update may wake or move the castaway, never drop the list.
        const std::shared_ptr<tillness> i = currentillness[k];
        i->updt();
        if (i->destroyed && k < currentillness.size() && currentillness[k] == i)
            currentillness.erase(currentillness.begin() + static_cast<std::ptrdiff_t>(k));
    }
    if (striking) {
        strikeanim.frame += 1;
        // A swing lasts one animation frame per tick, and clearing striking lets the next one
        // start.
        if (strikeanim.frame >= static_cast<float>(strikeanim.frames)) striking = 0;
    }
    inventory->updt();
    if (currentstate) currentstate->updt();
}

void tplayerobj::load(const tstreamref& s) {
    tobj::load(s);
    inventory->load(s);
    const int32_t flags = s->readbyte();
    // Bit 0 is alive, bit 1 the light being on, and the bits from 2 up the facing in steps of 45
    // degrees: byte 13 means alive, light off, facing 135.
    alive = flags & 1;
    if (dynlight) dynlight->active = (flags >> 1) & 1;
    rot = static_cast<float>((flags >> 2) * 45);
    currentillness.clear();
    const int32_t count = readvint(s);
    // An illness or a state the definitions do not have belongs to another definition file
    // (or to damage): the record cannot be read on, and the file is refused.
    for (int32_t k = 0; k < count && !s->bad(); ++k) {
        const int32_t illnessid = s->readbyte();
        auto it = std::find_if(illnessdefs.rbegin(), illnessdefs.rend(), [&](const auto& d) { return d->id == illnessid; });
        if (it == illnessdefs.rend()) {
            std::fprintf(stderr, "sandreef: the saved castaway has illness id %d, which no definition has\n", illnessid);
            s->setbad();
            return;
        }
        auto i = tillness::newcopy(**it);
        i->load(s);
        currentillness.push_back(i);
    }
    for (const auto& m : meters) {
        // Meter values are read in the definition's order without clamping; a value that is not
        // finite marks the stream bad, but the remaining values are still read.
        m->pos = readf24(s);
        if (!std::isfinite(m->pos)) s->setbad();
    }
    const int32_t n = s->readbyte();
    // A state index the definitions do not have refuses the record.
    if (s->bad() || n >= static_cast<int32_t>(playerstates.size())) {
        s->setbad();
        return;
    }
    currentstate = playerstates[static_cast<size_t>(n)];
    currentstate->load(s);
    // The dead lie dead whatever state the file names: nothing wakes them, so a sleeping
    // state would race the clock at the sleeping rate for ever.
    if (!alive && playerstates.size() > sdead) currentstate = playerstates[sdead];
    // Only exhaustion puts a castaway this tired to sleep.
    collapsed = sleeping() && meter(msleep).pos < meter(msleep).lo ? 1 : 0;
    if (dynlight) {
        dynlight->x = x;
        dynlight->y = y;
        dynlight->ox = ox;
        dynlight->oy = oy;
        // A restored light that is on adds itself to the grid lighting at the castaway's tile.
        if (dynlight->active && game) game->setlight(ox, oy, dynlight->radius, dynlight->light, 1);
    }
}

void tplayerobj::save(const tstreamref& s) {
    tobj::save(s);
    inventory->save(s);
    // The heading is wrapped into 0..359 and cut to an eighth: -90 becomes 270, which gives facing
    // 6.
    const int32_t facing = ((static_cast<int32_t>(rot) % 360) + 360) % 360 / 45;
    s->writebyte(alive + 2 * (dynlight && dynlight->active ? 1 : 0) + 4 * facing);
    writevint(s, static_cast<int32_t>(currentillness.size()));
    for (const auto& i : currentillness) {
        s->writebyte(i->id);
        i->save(s);
    }
    for (const auto& m : meters) writef24(s, m->pos);
    int32_t n = 0;
    // When the current state is not among the castaway's states, index 0 is written.
    for (size_t k = 0; k < playerstates.size(); ++k)
        if (playerstates[k] == currentstate) n = static_cast<int32_t>(k);
    s->writebyte(n);
    if (currentstate) currentstate->save(s);
}

void tplayerobj::resizescreen() {
    for (const auto& d : illnessdefs) {
        if (!d->img) continue;
        // Each illness definition with an image is resized, and its current copies take the new
        // scale from it.
        d->resize();
        for (const auto& i : currentillness)
            if (i->id == d->id) {
                i->scx = d->scx;
                i->scy = d->scy;
            }
    }
}
