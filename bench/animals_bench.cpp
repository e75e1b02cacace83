// Path searches at their bound and the world tick with the island's full animal population.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "benchenv.hpp"
#include "creatures/tnpcobj.hpp"
#include "support/globals.hpp"
#include "support/trnd.hpp"
#include "support/tsinf.hpp"
#include "world/tgame.hpp"

namespace {

constexpr int32_t land = 1;  // the biome mask of the hand-made grids

// A grid of one land texture, drawn as rows of '.' (land) and '#' (impassable); the world of
// the searches only (no definitions are read).
void drawgrid(const std::vector<std::string>& rows) {
    benchdesktop();
    if (!rnd) rnd = std::make_shared<trnd>(1);
    if (!sintab) sintab = std::make_shared<tsinf>(10);
    if (!game) game = std::make_shared<tgame>();
    static const ttiletexref ground = [] {
        auto t = std::make_shared<ttiletex>();
        t->biomes = land;
        t->speed = 0.8f;
        return t;
    }();
    game->szx = game->szy = 64;
    game->setgridsize(static_cast<int32_t>(rows[0].size()), static_cast<int32_t>(rows.size()));
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c) {
            game->g[c][r].tex = ground;
            game->g[c][r].impassable = rows[r][c] == '#';
        }
}

// A search request: the goal's and the start's column and row.
struct tsearch {
    int32_t gc, gr, sc, sr;
};

void run(benchmark::State& state, const tsearch& q, bool weighted) {
    tpath path;
    int64_t found = 0;
    for (auto _ : state) {
        found += weighted ? game->findpath(path, q.gc, q.gr, q.sc, q.sr, land)
                          : game->findpathq(path, q.gc, q.gr, q.sc, q.sr, land);
        benchmark::DoNotOptimize(path.data());
    }
    state.counters["found"] = static_cast<double>(found) / static_cast<double>(state.iterations());
    state.counters["path_tiles"] = static_cast<double>(path.size());
}

// A goal whose search queues exactly 250 tiles: a corridor of 250 tiles, start at one end,
// goal at the other. Every step expands one tile and queues one.
void BM_pathatbound(benchmark::State& state) {
    drawgrid({std::string(250, '.')});
    run(state, {249, 0, 0, 0}, state.range(0) != 0);
}
BENCHMARK(BM_pathatbound)->Arg(0)->Arg(1)->ArgName("weighted")->Unit(benchmark::kMicrosecond);

// The goal behind a wall that the search cannot get round within the bound: in the open a
// search of this island's animals fills its frontier with tiles as near the goal as it gets,
// then gives up.
void BM_pathfails(benchmark::State& state) {
    std::vector<std::string> rows(60, std::string(60, '.'));
    for (int32_t r = 5; r < 55; ++r) rows[static_cast<size_t>(r)][40] = '#';
    drawgrid(rows);
    run(state, {50, 30, 10, 30}, state.range(0) != 0);
}
BENCHMARK(BM_pathfails)->Arg(0)->Arg(1)->ArgName("weighted")->Unit(benchmark::kMicrosecond);

// The same in a corridor: 251 expansions of one tile each before the bound stops it.
void BM_pathfailscorridor(benchmark::State& state) {
    drawgrid({std::string(300, '.')});
    run(state, {299, 0, 0, 0}, state.range(0) != 0);
}
BENCHMARK(BM_pathfailscorridor)->Arg(0)->Arg(1)->ArgName("weighted")->Unit(benchmark::kMicrosecond);

// One world tick with the animals at the panel's highest density (the slider's end, 1.0) and,
// for comparison, with none: size, range and the density in percent are the arguments.
// Ticks on which an animal looks for a path cost more; the mean over many ticks is what the
// frame timer pays.
void BM_updtanimals(benchmark::State& state) {
    settings.animalfactor = static_cast<float>(state.range(2)) / 100.0f;
    benchisland(static_cast<int32_t>(state.range(0)), 1);
    settings.range = static_cast<int32_t>(state.range(1));
    for (auto _ : state) benchtick();
    state.counters["animals"] = static_cast<double>(tnpcobj::livingcount());
    state.counters["objects"] = static_cast<double>(benchobjects());
    settings.animalfactor = 1.0f;
}
BENCHMARK(BM_updtanimals)
    ->Args({150, 50, 100})
    ->Args({150, 50, 0})
    ->Args({1000, 1000, 100})
    ->Args({1000, 1000, 0})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
