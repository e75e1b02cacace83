// One frame of the world on a 150 x 150 island: the CPU work of building and submitting it.
//
// Argument 0 measures the game and its drawing layer alone: the frame's batches are built and
// handed over, but the driver is not asked to draw them (llvmpipe, the software driver of the
// test machines, runs its vertex stage on the calling thread, which a graphics card does
// not). Argument 1 lets the driver draw, for comparison; its rasterising is waited for
// outside the measured time in both.
#include <benchmark/benchmark.h>

#include "benchenv.hpp"
#include "benchfires.hpp"
#include "platform/desktop.hpp"
#include "platform/headless.hpp"
#include "platform/platform.hpp"
#include "support/globals.hpp"
#include "support/twin.hpp"
#include "world/tcam.hpp"
#include "world/tgame.hpp"
#include "world/trender.hpp"

namespace {

// Everything the paint event does for a frame, up to the last batch handed to the driver.
void frame() {
    gfx_viewport(0, 0, canvas->w, canvas->h);
    gfx_clear();
    game->draw();
    desktop_flush();
}

// Waits for the card (here the software rasteriser), so that the next frame's measured time
// holds only its submission; on the headless backend the recorded calls are dropped instead.
void settle() {
    if (benchdesktop()) {
        desktop_finish();
    } else {
        static_cast<theadless&>(plat()).draws.clear();
    }
}

void drawframes(benchmark::State& state) {
    frame();  // uploads the pictures
    settle();
    const bool driver = state.range(0) != 0;
    desktop_driverdraws(driver);
    const int64_t calls = desktop_drawcalls();
    for (auto _ : state) {
        frame();
        state.PauseTiming();
        settle();
        state.ResumeTiming();
    }
    desktop_driverdraws(true);
    state.SetLabel(!benchdesktop() ? "headless" : driver ? "OpenGL, driver draws" : "OpenGL, layer only");
    state.counters["drawn"] = static_cast<double>(renderlist->count);
    if (benchdesktop()) state.counters["drawcalls"] = double(desktop_drawcalls() - calls) / double(state.iterations());
}

// Zoom 1 with the camera on the player, at noon, the whole view explored (every tile and
// object around the castaway drawn, trees included).
void BM_framezoom1(benchmark::State& state) {
    benchisland(150, 1);
    benchrevealall();
    game->time = 43200;
    game->daylight();
    cam->setzoom(1);
    cam->updt();
    drawframes(state);
}
BENCHMARK(BM_framezoom1)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Fully zoomed out over an island explored to the last tile: every tile and every object
// but the trees, which a far view leaves out.
void BM_framezoomedout(benchmark::State& state) {
    benchisland(150, 1);
    benchrevealall();
    game->time = 43200;
    game->daylight();
    cam->setzoom(tcam::minzoom);
    cam->follow = nullptr;
    const ttileobj& middle = game->g[75][75];
    cam->x = static_cast<float>(canvas->cw) * cam->zoom1 - middle.x;
    cam->y = static_cast<float>(canvas->ch) * cam->zoom1 - middle.y;
    drawframes(state);
}
BENCHMARK(BM_framezoomedout)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Zoom 1 at night around the castaway with the second argument's number of burning bonfires
// in view: their flames, light glows and smoke against the same frame without them.
void BM_framefires(benchmark::State& state) {
    benchbonfires(static_cast<int32_t>(state.range(1)));
    drawframes(state);
    state.counters["particles"] = static_cast<double>(benchparticles());
}
BENCHMARK(BM_framefires)->Args({0, 0})->Args({0, 50})->Unit(benchmark::kMillisecond);

}  // namespace
