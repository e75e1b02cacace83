// Changing the language while a game runs: the world goes through memory under new definitions.
#include "app/langswitch.hpp"

#include <vector>

#include "app/startup.hpp"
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
    std::shared_ptr<tplayerobj> castaway;  // its warnings, hurts and strike in progress
};

tcarried carry() {
    tcarried c;
    if (rnd) c.generator = *rnd;
    c.wind = *game->wind;
    c.tickrate = tickrate;
    c.musictime = game->musictime;
    c.castaway = player;
    return c;
}

void putback(const tcarried& c) {
    if (rnd) *rnd = c.generator;
    *game->wind = c.wind;
    tickrate = c.tickrate;
    game->musictime = c.musictime;
    if (player && c.castaway && player != c.castaway) player->takeunsaved(*c.castaway);
}

// The definitions of a file, read into a new definitions object that replaces the old one
// whole, in start-up order.
void readfresh(const tstreamref& def) {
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
