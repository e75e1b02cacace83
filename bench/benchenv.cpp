// What every benchmark shares: one backend for the whole run and islands of the game's own data.
#include "benchenv.hpp"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/startup.hpp"
#include "objects/ttreeobj.hpp"
#include "platform/desktop.hpp"
#include "platform/headless.hpp"
#include "platform/platform.hpp"
#include "support/globals.hpp"
#include "support/pngfont.hpp"
#include "support/timgbox.hpp"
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

void startheadlessbackend() {
    plat_set(std::make_unique<theadless>());
    canvas = std::make_shared<tcan>();
    canvas->w = benchcanvasw, canvas->h = benchcanvash;
    canvas->cw = benchcanvasw / 2, canvas->ch = benchcanvash / 2;
}

template <class T>
void ensure(std::shared_ptr<T>& global) {
    if (!global) global = std::make_shared<T>();
}

// The game's headless set-up with the drawing's globals, and the definitions, read once for
// the run.
void readgame() {
    std::filesystem::current_path(SANDREEF_DATA_DIR);
    // Islands that run through a day change would save into the game directory.
    settings.autosave = 0;
    if (game && !tobj::defs().empty()) return;
    if (!startheadless("lang/english.ini", 0)) std::abort();  // without the definitions nothing would be measured
    ensure(renderlist);
    ensure(font);
    ensure(box);
    game->setcmax();
}

}  // namespace

bool benchdesktop() {
    static const bool desktop = [] {
        if (startdesktop()) return true;
        startheadlessbackend();
        return false;
    }();
    return desktop;
}

void benchisland(int32_t n, uint32_t seed) {
    benchdesktop();
    readgame();
    cam->setzoom(1);
    newisland(n, n, seed);
    game->daylight();
}

void benchtick() {
    game->answerwaiting();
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
