// Rain and thunder: phases, drops, the storm warning, the flash and the lightning strike.
#include "world/train.hpp"

#include <algorithm>

#include "creatures/tmeter.hpp"
#include "creatures/tplayerobj.hpp"
#include "environment/tmsg.hpp"
#include "environment/tstatus.hpp"
#include "environment/twind.hpp"
#include "items/tmeth.hpp"
#include "objects/tobj.hpp"
#include "platform/platform.hpp"
#include "support/codes.hpp"
#include "support/encodings.hpp"
#include "support/globals.hpp"
#include "support/numbers.hpp"
#include "support/pixels.hpp"
#include "support/reader.hpp"
#include "support/timgpool.hpp"
#include "support/trnd.hpp"
#include "support/ttimer2.hpp"
#include "support/twin.hpp"
#include "world/tgame.hpp"
#include "world/ttileobj.hpp"
#include "world/tworlddefs.hpp"

namespace {

constexpr float loopfade = 0.0125f;  // the rain loop swells in slower than other fades

int32_t roll(int32_t n) { return rnd ? rnd->rndint(n) : 0; }

float windnow() { return game && game->wind ? game->wind->wind : 0.0f; }

std::string replaced(std::string text, const std::string& what, const std::string& with) {
    const size_t at = text.find(what);
    if (at != std::string::npos) text.replace(at, what.size(), with);
    return text;
}

}  // namespace

void traindrop::updt(float wind, int32_t w, int32_t h) {
    x += spx;
    y += spy;
    if (x < 0) {
        x = static_cast<float>(w - 1);
        y = static_cast<float>(roll(h));
    } else if (x >= static_cast<float>(w)) {
        x = 0;
        y = static_cast<float>(roll(h));
    } else if (y >= static_cast<float>(h)) {
        x = static_cast<float>(roll(w));
        y = 0;
    } else {
        return;
    }
    spx = wind;
    spy = 20.0f + static_cast<float>(roll(20));
    rot = -angleto(spx, spy);
}

void train::initin(const std::string& key, const std::string& value) {
    if (key == "rainfile") {
        loadingstep();
        img = poolload(readtext(value));
        imgfilter(img, 1);
        // Transparent pixels go black, so the filtered edge of a drop never glows.
        imgclearrgb(img, 0);
    } else if (key == "rainsound") {
        readsound(value, rainsnd, 1);
    } else if (key == "thunderhealth") {
        cls().thunderhealth = static_cast<float>(readint(value));
    } else if (key == "thundersound") {
        readsoundlist(value, thundersnd);
    } else if (key == "msgthunder") {
        readtext2(value, cls().msgthunder[0], cls().msgthunder[1]);
    } else if (key == "msglightning") {
        cls().msglightning = readtext(value);
    }
}

void train::reset() {
    const tcan& c = thecanvas();
    d.assign(static_cast<size_t>(std::clamp(worlddefs().maxrain, 0, mostdrops)), traindrop());
    for (auto& drop : d) {
        drop.spx = windnow();
        drop.spy = 30;
        drop.x = static_cast<float>(roll(c.w));
        drop.y = static_cast<float>(c.h);
    }
    time = 0;
    count = 0;
    thunderforce = 0;
    thunders = strikes = 0;
    dir = roll(2) ? 1 : -1;
}

void train::updt() {
    // A damaged save may hold a negative time: it ends the phase like 0 does.
    if (time <= 0) {
        changephase();
    } else {
        if (thunderdue()) thunder();
        flash();
        time -= 1;
    }
    count = std::clamp(count + dir, 0, static_cast<int32_t>(d.size()));
    const tcan& c = thecanvas();
    const float wind = windnow();
    for (int32_t k = 0; k < count; ++k) d[static_cast<size_t>(k)].updt(wind, c.w, c.h);
}

void train::changephase() {
    dir = -dir;
    if (dir < 0) {
        time = roll(dryticks);
        // Only our own loop: the channel may have gone to another sound since.
        if (snd && snd->playing(rainsnd.chn, rainsnd)) snd->fadeto(rainsnd.chn, 0);
        return;
    }
    usethunder = roll(2);
    time = roll(rainyticks);
    if (settings.soundson) startloop();
}

void train::startloop() {
    if (!snd || !snd->playsmp(rainsnd, 1.0f, 1.0f, 1)) return;
    snd->chn[static_cast<size_t>(rainsnd.chn)].fadespeed = loopfade;
}

bool train::thunderdue() const {
    if (!usethunder || dir <= 0 || thunderforce != 0 || !frametimer) return false;
    return ((frametimer->ticks() + 1) & thunderevery) == 0;
}

void train::thunder() {
    // The thunder's strengths are its sounds: a definition file without any has no thunder.
    if (thundersnd.empty() || !game) return;
    if (!game->castonce(tgame::castthunder) && game->msg) game->msg->set(cls().msgthunder[0], cls().msgthunder[1], 1, 0, 0, 0);
    thunderforce = 1 + roll(static_cast<int32_t>(thundersnd.size()));
    thunders += 1;
    tsmp& s = thundersnd[static_cast<size_t>(thunderforce - 1)];
    if (snd) {
        if (snd->playing(s.chn, s)) snd->fadeto(s.chn, 0);
        // The lightning's crack is heard even with sounds switched off.
        if (settings.soundson || thunderforce == lightningforce) snd->playsmp(s, 1.0f, 1.0f);
    }
    // Only in the tick it begins: a stronger thunder counting down through 4 strikes nothing.
    if (thunderforce == lightningforce && game->columns() > 0 && game->rows() > 0) {
        const int32_t c = roll(game->columns());
        strike(c, roll(game->rows()));
        strikes += 1;
    }
}

// One step a tick, so a flash of strength k lasts k ticks and fades as it goes.
void train::flash() {
    if (thunderforce <= 0) return;
    const auto n = static_cast<int32_t>(thundersnd.size());
    if (n > 0 && game) game->brightness += static_cast<float>(thunderforce * 255 / n);
    thunderforce -= 1;
}

void train::strike(int32_t c, int32_t r) {
    if (!game || !game->ingrid(c, r)) return;
    const tobjref fire = tobj::def(obj_lightningfire);
    const int32_t burning = fire ? fire->placeable(c, r) : 0;
    ttileobj& tile = game->g[static_cast<size_t>(c)][static_cast<size_t>(r)];
    if (burning) {
        // A copy: destroying a fire or a bonfire takes its companions with it.
        const std::vector<tobjref> struck = tile.o;
        // Each once: destroying twice would take an object's rescue value off twice.
        for (const auto& o : struck)
            if (o && !o->destroyed) o->destroy();
        tobj::newcopy(fire, tile, c, r, 0);
    }
    if (player && player->alive && player->ox == c && player->oy == r) hurt(burning);
}

void train::hurt(int32_t burning) {
    if (game->meth && game->msg && game->meth->ontop(msgmodedraw())) game->msg->close();
    tmeter& health = player->meter(tplayerobj::mhealth);
    const float damage = cls().thunderhealth / static_cast<float>(burning + 1);
    health.modifier += damage;
    player->agony = 1;
    const std::string said = std::to_string(static_cast<int32_t>(damage)) + health.suffix;
    if (game->msg) game->msg->set(replaced(cls().msglightning, "@1", said), std::string(), 0, 0, 0, 1);
}

void train::draw() {
    const float b = game ? game->brightness : 255.0f;
    const auto grey = static_cast<int32_t>(b);
    gfx_colour(grey, grey, grey);
    for (int32_t k = 0; k < count && k < static_cast<int32_t>(d.size()); ++k) {
        const traindrop& drop = d[static_cast<size_t>(k)];
        gfx_transform(drop.rot, 1.5f, 8.0f);
        gfx_image(img, drop.x, drop.y, 0);
    }
    gfx_transform(0, 1, 1);
    if (b > 255.0f) {
        const tcan& c = thecanvas();
        gfx_colour(255, 255, 255);
        gfx_alpha((b - 255.0f) / 255.0f);
        gfx_rect(0, 0, static_cast<float>(c.w), static_cast<float>(c.h));
        gfx_alpha(1);
    }
    gfx_colour(255, 255, 255);
}

void train::load(const tstreamref& s) {
    if (!s) return;
    usethunder = s->readbyte();
    time = readvint(s);
    dir = readsvint(s);
}

void train::resume() {
    if (dir > 0 && settings.soundson) startloop();
}

void train::save(const tstreamref& s) {
    if (!s) return;
    s->writebyte(usethunder);
    writevint(s, time);
    writesvint(s, dir);
}
