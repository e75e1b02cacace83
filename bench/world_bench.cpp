// World generation and the per-tick world update on islands built from the game's own data.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "objects/tobj.hpp"
#include "platform/headless.hpp"
#include "support/globals.hpp"
#include "support/trnd.hpp"
#include "support/tsinf.hpp"
#include "world/tgame.hpp"

namespace {

// The world of the English definition file, read once (tiles and object kinds).
void setupworld() {
    static bool done = false;
    if (done) return;
    done = true;
    std::filesystem::current_path(SANDREEF_DATA_DIR);
    plat_set(std::make_unique<theadless>());
    rnd = std::make_shared<trnd>(0);
    sintab = std::make_shared<tsinf>(10);
    game = std::make_shared<tgame>();
    tstreamref s = file_read("lang/english.ini");
    game->init(s);
    ttileobj::init(s);
    tobj::init(s);
}

void BM_generate(benchmark::State& state) {
    setupworld();
    const auto n = static_cast<int32_t>(state.range(0));
    game->setgridsize(n, n);
    uint32_t seed = 1;
    for (auto _ : state) {
        rnd->seed = seed++;
        game->generate();
    }
    state.SetLabel(std::to_string(ttiletex::list().size()) + " textures");
}
BENCHMARK(BM_generate)->Arg(150)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_generate)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(3);

// One tick on a 150 x 150 island with an object on every tile and the player in the middle.
void BM_updt(benchmark::State& state) {
    setupworld();
    game->setgridsize(150, 150);
    rnd->seed = 1;
    game->generate();
    for (int32_t i = 0; i < 150; ++i)
        for (int32_t j = 0; j < 150; ++j) std::make_shared<tobj>()->copyfrom(nullptr, game->g[i][j], i, j, 0);
    auto p = std::make_shared<tobj>();
    p->id = 100;
    p->ox = p->oy = 75;
    game->bucket.o.push_back(p);
    settings.range = static_cast<int32_t>(state.range(0));
    for (auto _ : state) game->updt();
    game->bucket.o.clear();
}
BENCHMARK(BM_updt)->Arg(50)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
