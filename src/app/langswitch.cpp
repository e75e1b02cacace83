// Changing the language while a game runs: the world goes through memory under new definitions.
#include "app/langswitch.hpp"

#include <vector>

#include "app/startup.hpp"
#include "creatures/tmeter.hpp"
#include "creatures/tplayerobj.hpp"
#include "environment/tstatus.hpp"
#include "environment/twind.hpp"
#include "support/globals.hpp"
#include "support/trnd.hpp"
#include "world/tgame.hpp"

namespace {

// What the running game holds outside the save file. A load starts the world afresh, which
// is right for a file from another session but not for the same game going on in another
// language: the next wind gust, the next random draw and a warning already given stay as
// they were.
struct tcarried {
    trnd generator;
    twind wind;
    int32_t tickrate = 0, musictime = 0;
    int32_t agony = 0, agonyshown = 0, striking = 0;
    int32_t hotlatch = 0, coldlatch = 0, thirstlatch = 0, hungerlatch = 0, sleeplatch = 0;
    float sleeppenalty = 0;
    std::vector<float> modifiers;  // the needs' changes of the tick in progress
};

tcarried carry() {
    using P = tplayerobj;
    tcarried c;
    if (rnd) c.generator = *rnd;
    c.wind = *game->wind;
    c.tickrate = tickrate;
    c.musictime = game->musictime;
    c.agony = P::agony, c.agonyshown = P::agonyshown, c.striking = P::striking;
    c.hotlatch = P::hotlatch, c.coldlatch = P::coldlatch, c.thirstlatch = P::thirstlatch;
    c.hungerlatch = P::hungerlatch, c.sleeplatch = P::sleeplatch;
    c.sleeppenalty = P::sleeppenalty;
    for (const auto& m : P::meters) c.modifiers.push_back(m->modifier);
    return c;
}

void putback(const tcarried& c) {
    using P = tplayerobj;
    if (rnd) *rnd = c.generator;
    *game->wind = c.wind;
    tickrate = c.tickrate;
    game->musictime = c.musictime;
    P::agony = c.agony, P::agonyshown = c.agonyshown, P::striking = c.striking;
    P::hotlatch = c.hotlatch, P::coldlatch = c.coldlatch, P::thirstlatch = c.thirstlatch;
    P::hungerlatch = c.hungerlatch, P::sleeplatch = c.sleeplatch;
    P::sleeppenalty = c.sleeppenalty;
    for (size_t i = 0; i < P::meters.size() && i < c.modifiers.size(); ++i) P::meters[i]->modifier = c.modifiers[i];
}

// The definitions of a file, read from nothing, in start-up order.
void readfresh(const tstreamref& def) {
    cleargamedefinitions();
    def->seek(0);
    if (status) status->init(def);
    def->seek(0);
    readgamedefinitions(def);
}

bool loadfrom(const std::vector<uint8_t>& saved) { return game->load(tstream::frommemory(saved)) == 1; }

}  // namespace

int32_t rereaddefinitions(const tstreamref& def, const tstreamref& old) {
    if (!def || !old) return 0;
    if (!game) {
        // Before the world there are only the status texts to read.
        def->seek(0);
        if (status) status->init(def);
        return 1;
    }
    if (game->columns() == 0) {
        readfresh(def);
        return 1;
    }
    const tstreamref mem = tstream::frommemory(std::string());
    if (!game->save(mem, 0)) return 0;
    const std::vector<uint8_t> saved = mem->bytes();
    const tcarried carried = carry();
    readfresh(def);
    const bool switched = loadfrom(saved);
    if (!switched) {
        // The refused load left the old objects in place; reading the old file again and
        // loading the same bytes under it gives the world its own definitions back.
        readfresh(old);
        loadfrom(saved);
    }
    putback(carried);
    return switched ? 1 : 0;
}
