// What every benchmark shares: one backend for the whole run and islands of the game's own data.
#include "benchenv.hpp"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/startup.hpp"
#include "environment/tmsg.hpp"
#include "objects/ttreeobj.hpp"
#include "platform/desktop.hpp"
#include "platform/headless.hpp"
#include "support/globals.hpp"
#include "support/pngfont.hpp"
#include "support/timgbox.hpp"
#include "support/timgpool.hpp"
#include "support/trnd.hpp"
#include "support/tsinf.hpp"
#include "support/tsndpool.hpp"
#include "support/twin.hpp"
#include "world/tcam.hpp"
#include "world/tgame.hpp"
#include "world/trender.hpp"

namespace {

bool startdesktop() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    std::unique_ptr<tplatform> backend = desktop_create(0, nullptr, error);
    if (!backend) return false;
    plat_set(std::move(backend));
    const tgadget win = gui_window("bench", 0, 0, benchcanvasw, benchcanvash, 0, win_hidden);
    canvas = std::make_shared<tcan>();
    canvas->g = gui_canvas(0, 0, benchcanvasw, benchcanvash, win, 0);
    canvas->reset();
    return canvas->w == benchcanvasw && canvas->h == benchcanvash && desktop_drawcalls() >= 0;
}

void startheadless() {
    plat_set(std::make_unique<theadless>());
    canvas = std::make_shared<tcan>();
    canvas->w = benchcanvasw, canvas->h = benchcanvash;
    canvas->cw = benchcanvasw / 2, canvas->ch = benchcanvash / 2;
}

template <class T>
void ensure(std::shared_ptr<T>& global) {
    if (!global) global = std::make_shared<T>();
}

// The globals start-up makes for the world, and the definitions, read once for the run.
void readgame() {
    std::filesystem::current_path(SANDREEF_DATA_DIR);
    if (!rnd) rnd = std::make_shared<trnd>(0);
    if (!sintab) sintab = std::make_shared<tsinf>(10);
    ensure(cam);
    ensure(renderlist);
    ensure(font);
    ensure(box);
    ensure(imgpool);
    ensure(sndpool);
    // Islands that run through a day change would save into the game directory.
    settings.autosave = 0;
    if (game && !tobj::defs().empty()) return;
    game = std::make_shared<tgame>();
    game->setcmax();
    tstreamref def = file_read("lang/english.ini");
    readgamedefinitions(def);
    file_close(def);
}

}  // namespace

bool benchdesktop() {
    static const bool desktop = [] {
        if (startdesktop()) return true;
        startheadless();
        return false;
    }();
    return desktop;
}

void benchisland(int32_t n, uint32_t seed) {
    benchdesktop();
    readgame();
    cam->setzoom(1);
    game->setgridsize(n, n);
    rnd->seed = seed;
    game->generate();
    game->daylight();
}

// A box that waits for an answer holds the world still: nobody plays a benchmark's island, so
// every box is answered at once, as on an unattended island of the simulation.
void benchtick() {
    if (game->held()) game->msg->close();
    game->updt();
}

void benchrevealall() {
    for (auto& column : game->g)
        for (auto& t : column) t.revealed = 1;
}

int64_t benchobjects() {
    int64_t count = static_cast<int64_t>(game->bucket.o.size());
    for (const auto& column : game->g)
        for (const auto& t : column) count += static_cast<int64_t>(t.o.size());
    return count;
}

int64_t benchtrees() { return game->treecount; }
