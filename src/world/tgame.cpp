// The world: definition keys, grid layout, clock, daylight and the per-tick work.
#include "world/tgame.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "creatures/tnpcobj.hpp"
#include "creatures/tplayerobj.hpp"
#include "environment/tenvdefs.hpp"
#include "environment/tmsg.hpp"
#include "environment/tquickmsg.hpp"
#include "environment/tsnd.hpp"
#include "environment/tstatus.hpp"
#include "environment/twind.hpp"
#include "items/thover.hpp"
#include "items/tinventory.hpp"
#include "items/titem.hpp"
#include "items/tmeth.hpp"
#include "items/twait.hpp"
#include "objects/tfireobj.hpp"
#include "objects/tobj.hpp"
#include "objects/tirrigationobj.hpp"
#include "objects/triverobj.hpp"
#include "objects/ttreeobj.hpp"
#include "platform/platform.hpp"
#include "support/codes.hpp"
#include "support/globals.hpp"
#include "support/pngfont.hpp"
#include "support/reader.hpp"
#include "support/texts.hpp"
#include "support/timganim.hpp"
#include "support/timgbox.hpp"
#include "support/timgpool.hpp"
#include "support/trnd.hpp"
#include "support/tsinf.hpp"
#include "support/twin.hpp"
#include "world/tcam.hpp"
#include "world/train.hpp"
#include "world/trender.hpp"
#include "world/tworlddefs.hpp"

int32_t cmaxx = 0, cmaxy = 0;

namespace {

constexpr double pi = 3.14159265358979323846;

// A zero grid step in the definition file must give a degenerate layout, not infinities
// that poison every later position.
float safediv(float a, float b) { return b == 0.0f ? 0.0f : a / b; }

const tsinf& sine() {
    static tsinf fallback(10);
    return sintab ? *sintab : fallback;
}

// A position far off the grid (a damaged save's) still names a tile far off the grid, not one
// that wrapped around onto it, and never overflows the conversion.
int32_t gridindex(float f) {
    constexpr float far = 1.0e9f;
    if (!std::isfinite(f)) return 0;
    return static_cast<int32_t>(std::clamp(f, -far, far));
}

}  // namespace

tgame::tgame()
    : wind(std::make_shared<twind>()),
      rain(std::make_shared<train>()),
      msg(std::make_shared<tmsg>()),
      qmsg(std::make_shared<tquickmsg>()),
      wait(std::make_shared<twait>()),
      meth(std::make_shared<tmeth>()),
      buildmenu(std::make_shared<tinventory>()),
      hover(std::make_shared<thover>()) {
    installmessagemodes(*meth);
    // Only the hammer's demolition offer opens a confirming box: its first button tears down.
    msg->onconfirm = [] {
        if (const titemref d = demolishitem()) d->use();
    };
}
tgame::~tgame() = default;

namespace {

using tgeneralkey = void (*)(tgame& w, const std::string& value, const tstreamref& s);

void readfont(tgame&, const std::string& value, const tstreamref& s) {
    if (font) {
        font->load(readtext(value), 1);
        font->outline({0, 0, 128, 128}, 4, 0);
    }
    // The font comes first in the file, so from here on the loading screen can show text.
    if (status) status->reset(status->msg("msgloading"), tstatus::countfiles(s));
}

void readframe(tgame&, const std::string& value, const tstreamref&) {
    if (box) box->load(readtext(value));
    img_autocentre(true);
}

void setflag(int32_t bit, const std::string& value) {
    int32_t flags = img_getdefaultflags();
    img_defaultflags(readbool(value) ? flags | bit : flags & ~bit);
}

void readwater(tgame&, const std::string& value, const tstreamref&) {
    loadingstep();
    if (!worlddefs().wateranim) worlddefs().wateranim = std::make_shared<timganim2>();
    worlddefs().wateranim->loadimg(readtext(value), -1);
}

void readtitle(tgame&, const std::string& value, const tstreamref&) {
    loadingstep();
    timage& titleimg = envdefs().titleimg;
    titleimg = poolload(readtext(value));
    if (titleimg) img_handle(titleimg, static_cast<float>(titleimg->w / 2), 0);
}

void readsky(tgame&, const std::string& value, const tstreamref&) {
    loadingstep();
    worlddefs().skyimg = poolload(readtext(value));
    worlddefs().skyhalfw = worlddefs().skyimg ? worlddefs().skyimg->w / 2 : 0;
    worlddefs().skyhalfh = worlddefs().skyimg ? worlddefs().skyimg->h / 2 : 0;
    if (worlddefs().skyimg) img_handle(worlddefs().skyimg, static_cast<float>(worlddefs().skyhalfw), static_cast<float>(worlddefs().skyhalfh));
}

void readchannels(tgame&, const std::string& value, const tstreamref&) {
    if (!snd) return;
    // Each channel is a voice of the sound device; a damaged count must not ask for billions.
    constexpr int32_t fewest = 1, most = 256;
    const int32_t wanted = readint(value);
    const int32_t count = std::clamp(wanted, fewest, most);
    if (count != wanted)
        std::fprintf(stderr, "sandreef: channels = %d is out of range, using %d\n", wanted, count);
    // Setting up the channels stops every sound: a second reading of the same count (a
    // language changed during play) leaves the music playing.
    if (snd->maxchn + 1 != count) snd->init(count);
    snd->setglobalvol(settings.volume);
}

// A pair of layout floats ("size", "offset"); a value that is not finite or lies outside
// [lo, hi] leaves both as they were, so no later conversion to an integer overflows.
void readlayout(const std::string& value, float& first, float& second, float lo, float hi) {
    std::string a, b;
    readpair(value, a, b);
    const float x = readfloat(a), y = readfloat(b);
    auto fits = [&](float v) { return std::isfinite(v) && v >= lo && v <= hi; };
    if (!fits(x) || !fits(y)) return;
    first = x;
    second = y;
}

// Grid steps and shears in world units; a tile picture is 64 of them.
constexpr float maxstep = 1024.0f;

const std::map<std::string, tgeneralkey>& generalkeys() {
    static const std::map<std::string, tgeneralkey> keys = {
        {"font", readfont},
        {"textheight", [](tgame&, const std::string& v, const tstreamref&) { textheight = readint(v); }},
        {"frame", readframe},
        {"filter", [](tgame&, const std::string& v, const tstreamref&) { setflag(img_filtered, v); }},
        {"mipmaps", [](tgame&, const std::string& v, const tstreamref&) { setflag(img_mipmapped, v); }},
        {"offset", [](tgame& w, const std::string& v, const tstreamref&) { readlayout(v, w.ofsy, w.ofsx, -maxstep, maxstep); }},
        {"size", [](tgame& w, const std::string& v, const tstreamref&) { readlayout(v, w.szx, w.szy, 1.0f, maxstep); }},
        {"maxrain", [](tgame&, const std::string& v, const tstreamref&) { worlddefs().maxrain = readint(v); }},
        {"maxparticles", [](tgame&, const std::string& v, const tstreamref&) { worlddefs().maxparticles = readint(v); }},
        {"titlefile", readtitle},
        {"waterfile", readwater},
        {"skyfile", readsky},
        {"channels", readchannels},
        {"musicsound", [](tgame&, const std::string& v, const tstreamref&) { readsoundlist(v, worlddefs().musicsounds); }},
    };
    return keys;
}

}  // namespace

void tgame::init(const tstreamref& s) {
    readsection(s, "general", [&](const std::string& key, const std::string& value) {
        auto it = generalkeys().find(key);
        if (it != generalkeys().end()) it->second(*this, value, s);
        rain->initin(key, value);
        if (msg) msg->initin(key, value);
    });
    rot = static_cast<float>(-std::atan2(ofsx, szx) * 180.0 / pi);
    wind->reset(wind->speed, wind->reach, wind->maximum);
    if (msg) msg->reset();
}

void tgame::setcmax() {
    cmaxx = static_cast<int32_t>(static_cast<float>(thecanvas().w) * thecam().zoom1);
    cmaxy = static_cast<int32_t>(static_cast<float>(thecanvas().h) * thecam().zoom1);
    if (msg) msg->reset();
}

void tgame::setgridsize(int32_t w, int32_t h) {
    w = std::max(0, w);
    h = std::max(0, h);
    ttiletexref sea = ttiletex::list().empty() ? nullptr : ttiletex::list()[0];
    g.assign(static_cast<size_t>(w), std::vector<ttileobj>(static_cast<size_t>(h)));
    for (auto& column : g)
        for (auto& tile : column) tile.tex = sea;
    setgridpos();
}

void tgame::setgridpos() {
    ofssxz = safediv(1.0f, szx - safediv(ofsy * ofsx, szy));
    ofssyz = safediv(1.0f, szy - safediv(ofsx * ofsy, szx));
    double r = rot * pi / 180.0;
    double sr = std::sin(r), cr = std::cos(r);
    tilediagonalx = static_cast<int32_t>(64 * sr);
    tilediagonaly = static_cast<int32_t>(-(64 + 64 * sr));
    tilecenterx = static_cast<int32_t>(32 * cr - 32 * sr);
    tilecentery = static_cast<int32_t>(32 * sr + 32 * cr);
    for (int32_t i = 0; i < columns(); ++i) {
        for (int32_t j = 0; j < rows(); ++j) {
            ttileobj& t = g[i][j];
            t.ox = i;
            t.oy = j;
            t.x = static_cast<float>(static_cast<int32_t>(static_cast<float>(i) * szx)) + static_cast<float>(j) * ofsx;
            t.y = static_cast<float>(j) * szy + static_cast<float>(i) * ofsy;
        }
    }
}

void tgame::gridpos(float wx, float wy, int32_t& c, int32_t& r) const {
    float fc = (wx - safediv(wy * ofsx, szy)) * ofssxz;
    float fr = (wy - safediv(wx * ofsy, szx)) * ofssyz;
    c = gridindex(fc);
    r = gridindex(fr);
}

int32_t tgame::findobj(const std::shared_ptr<tobj>& o, int32_t& c, int32_t& r, int32_t& i) const {
    for (int32_t ci = 0; ci < columns(); ++ci)
        for (int32_t rj = 0; rj < rows(); ++rj) {
            const auto& list = g[ci][rj].o;
            for (size_t k = 0; k < list.size(); ++k)
                if (list[k] == o) {
                    c = ci;
                    r = rj;
                    i = static_cast<int32_t>(k);
                    return 1;
                }
        }
    return 0;
}

void tgame::stamp(int32_t ttileobj::*field, int32_t c, int32_t r, int32_t radius,
                  int32_t strength, int32_t sign) {
    for (int32_t dx = -(radius - 1); dx <= radius - 1; ++dx)
        for (int32_t dy = -(radius - 1); dy <= radius - 1; ++dy) {
            if (!ingrid(c + dx, r + dy)) continue;
            double dist = std::sqrt(static_cast<double>(dx * dx + dy * dy));
            auto d = static_cast<int32_t>((radius - dist) * strength / radius);
            if (d > 0) g[c + dx][r + dy].*field += sign * d;
        }
}

void tgame::setlight(int32_t c, int32_t r, int32_t radius, int32_t strength, int32_t sign) {
    stamp(&ttileobj::light, c, r, radius, strength, sign);
}

void tgame::setwarmth(int32_t c, int32_t r, int32_t radius, int32_t strength, int32_t sign) {
    stamp(&ttileobj::warmth, c, r, radius, strength, sign);
}

void tgame::addallmaterial(int32_t item, int32_t amount) {
    for (size_t k = 0; k + 1 < allmaterial.size(); k += 2) {
        if (allmaterial[k] != item) continue;
        allmaterial[k + 1] += amount;
        if (allmaterial[k + 1] == 0) allmaterial.erase(allmaterial.begin() + static_cast<long>(k), allmaterial.begin() + static_cast<long>(k) + 2);
        return;
    }
    allmaterial.push_back(item);
    allmaterial.push_back(amount);
}

void tgame::killsoundleavemusic() {
    if (!snd) return;
    for (int32_t i = 0; i < static_cast<int32_t>(snd->chn.size()); ++i) {
        bool music = false;
        for (const auto& m : worlddefs().musicsounds)
            if (snd->playing(i, m)) music = true;
        if (!music) snd->stop(i);
    }
}

// The player lives in the bucket under its fixed definition id.
std::shared_ptr<tobj> tgame::playerobj() const {
    for (const auto& o : bucket.o)
        if (o && o->id == obj_player) return o;
    return nullptr;
}

bool tgame::playeralive() const { return player && player->alive; }

bool tgame::playertile(int32_t& c, int32_t& r) const {
    const std::shared_ptr<tobj> o = playerobj();
    if (!o) return false;
    c = o->ox;
    r = o->oy;
    return true;
}

int32_t tgame::updaterange() const { return settings.range; }

void tgame::forwindow(int32_t radius, const std::function<void(ttileobj&)>& fn) {
    int32_t pc = 0, pr = 0;
    if (!playertile(pc, pr)) return;
    int32_t c0 = std::max(0, pc - radius), c1 = std::min(columns() - 1, pc + radius);
    int32_t r0 = std::max(0, pr - radius), r1 = std::min(rows() - 1, pr + radius);
    for (int32_t i = c0; i <= c1; ++i)
        for (int32_t j = r0; j <= r1; ++j) fn(g[i][j]);
}

bool tgame::inwindow(int32_t radius, int32_t c, int32_t r) const {
    int32_t pc = 0, pr = 0;
    return playertile(pc, pr) && std::abs(c - pc) <= radius && std::abs(r - pr) <= radius;
}

void tgame::daylight() {
    const tsinf& s = sine();
    int32_t c = 1024 - (time * 1024 / secondsperday);
    shadowrot = (s.fcos(c / 2) + 1.0f) / 2.0f * 120.0f - 60.0f;
    rotsin = s.dsin(shadowrot);
    rotcos = s.dcos(shadowrot);
    float m = (s.fcos(c + 512) + 1.0f) / 2.0f;
    temperature = -10.0f + 10.0f * m;
    shadowalpha = 0.4f * m;
    shadowlen = 1.5f - 1.5f * m + 0.3f;
    brightness = std::max(24.0f, 255.0f * m);
}

// Nobody comes for the dead: no rescue is drawn for them, and one drawn before does not come.
bool tgame::castawaydead() const { return player && !player->alive; }

void tgame::clock() {
    time += secondspertick;
    night = 0;
    if (time < secondsperday) return;
    time -= secondsperday;
    days += 1;
    night = 1;
    if (castawaydead()) return;
    float x = rnd ? rnd->rndfloat(100.0f) : 100.0f;
    if (x < rescue) rescuetime = 1 + (rnd ? rnd->rndint(secondsperday - 1) : 0);
}

void tgame::music() {
    if (musictime == 0 || --musictime != 0) return;
    // Without pieces there is nothing to pick; drawing an index would name no piece.
    if (settings.soundson && snd && rnd && !worlddefs().musicsounds.empty())
        snd->playsmp(worlddefs().musicsounds[static_cast<size_t>(rnd->rndint(static_cast<int32_t>(worlddefs().musicsounds.size())))], 1.0f, 1.0f);
    musictime = 72000;
}

// Once the drawn second of the day has come, the ship arrives for the living: once per game.
void tgame::rescuearrival() {
    if (rescuetime == 0 || (msgcasted & castrescue) || time < rescuetime || castawaydead()) return;
    if (snd) snd->playsmp(tplayerobj::cls().endsound, 1.0f, 1.0f);
    if (msg) {
        // An open box (a warning nobody answered) would turn the news into a passing line.
        msg->close();
        msg->set(tplayerobj::cls().msgrescued[0], tplayerobj::cls().msgrescued[1], 1, 0, 1, 0);
    }
    msgcasted |= castrescue;
}

bool tgame::castonce(int32_t bit) {
    const bool before = (msgcasted & bit) != 0;
    msgcasted |= bit;
    return before;
}

bool tgame::held() const { return msg && msg->open && meth && meth->ontop(msgmodedraw()); }

void tgame::answerwaiting() {
    if (held()) msg->close();
}

// The world's clean-up reaches only the window, so the tile of a far fire that burnt out is
// cleaned here: its light and smoke went with it.
void tgame::burnfar() {
    std::erase_if(wildfires, [](const std::weak_ptr<tfireobj>& w) {
        const auto f = w.lock();
        return !f || f->destroyed;
    });
    const int32_t range = updaterange();
    for (const auto& w : wildfires) {
        const auto f = w.lock();
        if (!f || inwindow(range, f->ox, f->oy)) continue;
        f->burndown();
        if (f->destroyed && ingrid(f->ox, f->oy)) g[f->ox][f->oy].cleanup();
    }
}

void tgame::updt() {
    if (held()) {
        meth->updtkey();
        return;
    }
    clock();
    rescuearrival();
    daylight();
    music();
    // Held: the castaway of this tick, even if something replaces the global meanwhile.
    const std::shared_ptr<tplayerobj> castaway = player;
    if (castaway) castaway->preupdt();
    wind->updt();
    rain->updt();
    meth->updt();
    meth->updtkey();
    forwindow(updaterange(), [](ttileobj& t) {
        for (size_t k = 0; k < t.o.size(); ++k) t.o[k]->updt();
    });
    burnfar();
    for (size_t k = 0; k < bucket.o.size(); ++k) bucket.o[k]->updt();
    if (castaway) castaway->postupdt();
    if (dodestroy) {
        dodestroy = 0;
        dodestroybucket = 0;
        cleanup();
    } else if (dodestroybucket) {
        // Puffs of smoke die every few ticks; walking the whole window for them would cost
        // more than all the fires.
        dodestroybucket = 0;
        bucket.cleanup();
    }
    if (!night) return;
    ttreeobj::nightupd();
    tnpcobj::nightupd();
    if (playeralive() && settings.autosave) autosave();
}

void tgame::upds() {
    if (held()) return;
    triverobj::preupds();
    tirrigationobj::preupds();
    forwindow(8, [](ttileobj& t) {
        for (size_t k = 0; k < t.o.size(); ++k) t.o[k]->upds();
    });
    for (size_t k = 0; k < bucket.o.size(); ++k) bucket.o[k]->upds();
    triverobj::postupds();
    tirrigationobj::postupds();
}

void tgame::cleanup() {
    tnpcobj::cleanup();
    forwindow(updaterange(), [](ttileobj& t) { t.cleanup(); });
    bucket.cleanup();
}

// A release that no inventory took as a drop ends the drag, wherever it happened.
void tgame::updkey() {
    meth->updkey();
    tinventory::postupd();
}

void tgame::resetactions() {
    msg->close();
    // Emptying the stack breaks off a running wait, so its item hears of it.
    meth->reset();
    meth->add(playmode());
    wait->reset(0, std::string(), nullptr);
    hover->reset();
    tinventory::enddrag();
    interact = nullptr;
}
