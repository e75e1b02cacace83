// One frame of the world fully zoomed out: our own CPU work of submitting it (headless backend).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "objects/tobj.hpp"
#include "platform/headless.hpp"
#include "support/globals.hpp"
#include "support/trnd.hpp"
#include "support/tsinf.hpp"
#include "support/twin.hpp"
#include "world/tcam.hpp"
#include "world/tgame.hpp"
#include "world/trender.hpp"

namespace {

void setupisland(int32_t n) {
    std::filesystem::current_path(SANDREEF_DATA_DIR);
    plat_set(std::make_unique<theadless>());
    rnd = std::make_shared<trnd>(0);
    sintab = std::make_shared<tsinf>(10);
    game = std::make_shared<tgame>();
    canvas = std::make_shared<tcan>();
    canvas->w = 800, canvas->h = 700, canvas->cw = 400, canvas->ch = 350;
    cam = std::make_shared<tcam>();
    renderlist = std::make_shared<trender>();
    tobj::defs().clear();
    tstreamref s = file_read("lang/english.ini");
    game->init(s);
    ttileobj::init(s);
    tobj::init(s);
    game->setgridsize(n, n);
    rnd->seed = 1;
    game->generate();
    for (auto& column : game->g)
        for (auto& t : column) t.revealed = 1;
    game->brightness = 255;
}

void BM_drawzoomedout(benchmark::State& state) {
    setupisland(150);
    cam->setzoom(tcam::minzoom);
    // The whole island in view, as setcmax gives it at this zoom.
    cmaxx = static_cast<int32_t>(static_cast<float>(canvas->w) / tcam::minzoom);
    cmaxy = static_cast<int32_t>(static_cast<float>(canvas->h) / tcam::minzoom);
    auto& hl = static_cast<theadless&>(plat());
    size_t objects = 0;
    for (const auto& column : game->g)
        for (const auto& t : column) objects += t.o.size();
    for (auto _ : state) {
        game->draw();
        state.PauseTiming();
        hl.draws.clear();
        state.ResumeTiming();
    }
    state.SetLabel(std::to_string(objects) + " objects, " + std::to_string(renderlist->count) + " drawn");
    game.reset();
}
BENCHMARK(BM_drawzoomedout)->Unit(benchmark::kMillisecond);

}  // namespace
