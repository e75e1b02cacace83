// Burning bonfires in view on a 150 x 150 island at night: what their smoke, light, warmth
// and flames add to a world tick, against the same island without them (the frame is
// measured beside the other frames, render_bench.cpp).
#include <benchmark/benchmark.h>

#include "benchenv.hpp"
#include "benchfires.hpp"
#include "creatures/tplayerobj.hpp"
#include "objects/tbonfireobj.hpp"
#include "objects/temitterobj.hpp"
#include "support/globals.hpp"
#include "world/tcam.hpp"
#include "world/tgame.hpp"

namespace {

constexpr int32_t bonfireid = 50;     // the bonfire of the English definitions
constexpr int32_t night = 22 * 3600;  // seconds: 22:00
constexpr int32_t smoketicks = 400;   // ticks until the smoke is as thick as it gets

}  // namespace

void benchbonfires(int32_t n) {
    benchisland(150, 1);
    benchrevealall();
    settings.range = 50;
    cam->setzoom(1);
    cam->updt();
    int32_t pc = 0, pr = 0;
    game->playertile(pc, pr);
    const tobjref def = tobj::def(bonfireid);
    for (int32_t k = 0; k < n; ++k) {
        const int32_t c = pc - 9 + 2 * (k % 10), r = pr - 4 + 2 * (k / 10);
        if (!game->ingrid(c, r)) continue;
        ttileobj& t = game->g[static_cast<size_t>(c)][static_cast<size_t>(r)];
        const tobjref b = tobj::newcopy(def, t, c, r, 0);
        std::static_pointer_cast<tbonfireobj>(b)->life = tbonfireobj::forever;
        for (const auto& o : t.o) o->toggle(player);
    }
    for (int32_t k = 0; k < smoketicks; ++k) benchtick();
    game->time = night;
    game->daylight();
}

int32_t benchparticles() { return game->particles; }

namespace {

// One world tick with range 50 (the night goes on during the run).
void BM_updtfires(benchmark::State& state) {
    benchbonfires(static_cast<int32_t>(state.range(0)));
    for (auto _ : state) benchtick();
    state.counters["particles"] = static_cast<double>(benchparticles());
}
BENCHMARK(BM_updtfires)->Arg(0)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace
