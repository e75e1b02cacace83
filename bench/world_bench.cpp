// World generation and the per-tick world update on islands built from the game's own data.
#include <benchmark/benchmark.h>
#include <malloc.h>  // mallinfo2: the heap in use

#include <algorithm>

#include "benchenv.hpp"
#include "objects/tobj.hpp"
#include "objects/ttreeobj.hpp"
#include "support/globals.hpp"
#include "support/trnd.hpp"
#include "world/tgame.hpp"

namespace {

void BM_generate(benchmark::State& state) {
    const auto n = static_cast<int32_t>(state.range(0));
    uint32_t seed = 1;
    for (auto _ : state) benchisland(n, seed++);
    state.SetLabel(std::to_string(ttiletex::list().size()) + " textures");
}
BENCHMARK(BM_generate)->Arg(150)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_generate)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(3);

// Bytes in use from malloc, its own bookkeeping per block included: the heap's blocks and
// the large ones it maps on their own (a column of a big grid).
double heapinuse() {
    const struct mallinfo2 m = mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd);
}

// What a tree costs: the same island generated without trees and with them at the default
// density; the heap's growth shared among the trees (the object, its shared block, its find
// list and its place in the tile's list).
void BM_treememory(benchmark::State& state) {
    const auto n = static_cast<int32_t>(state.range(0));
    double bare = 0, planted = 0;
    for (auto _ : state) {
        settings.treefactor = 0;
        benchisland(n, 1);
        bare = heapinuse();
        settings.treefactor = 1;
        benchisland(n, 1);
        planted = heapinuse();
    }
    state.counters["trees"] = static_cast<double>(benchtrees());
    state.counters["bytes_per_tree"] = (planted - bare) / static_cast<double>(std::max<int64_t>(1, benchtrees()));
    state.counters["sizeof_tree"] = static_cast<double>(sizeof(ttreeobj));
}
BENCHMARK(BM_treememory)->Arg(150)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

// The island of the update benchmarks: size and range are the two arguments.
void island(benchmark::State& state) {
    benchisland(static_cast<int32_t>(state.range(0)), 1);
    settings.range = static_cast<int32_t>(state.range(1));
}

// What the update window holds.
int64_t windowobjects() {
    int64_t n = static_cast<int64_t>(game->bucket.o.size());
    game->forwindow(game->updaterange(), [&](ttileobj& t) { n += static_cast<int64_t>(t.o.size()); });
    return n;
}

void label(benchmark::State& state) {
    state.counters["objects"] = static_cast<double>(windowobjects());
    state.counters["trees"] = static_cast<double>(game->treecount);
}

// One world tick, as the frame timer runs it.
void BM_updt(benchmark::State& state) {
    island(state);
    for (auto _ : state) benchtick();
    label(state);
}
BENCHMARK(BM_updt)->Args({150, 50})->Args({1000, 1000})->Unit(benchmark::kMicrosecond);

// A tick on which the slow update runs too (every second tick at 20 Hz, every 40th while the
// player sleeps): the sum must stay within a tenth of a 400 Hz tick.
void BM_updtupds(benchmark::State& state) {
    island(state);
    for (auto _ : state) {
        benchtick();
        game->upds();
    }
    label(state);
}
BENCHMARK(BM_updtupds)->Args({150, 50})->Unit(benchmark::kMicrosecond);

// The floor under the update: the same window walked the same way, every object touched by
// one virtual call that does nothing (hoverinfo is the base's empty one for every kind that
// generation places), nothing else.
void BM_updtfloor(benchmark::State& state) {
    island(state);
    for (auto _ : state) {
        game->forwindow(game->updaterange(), [](ttileobj& t) {
            for (size_t k = 0; k < t.o.size(); ++k) t.o[k]->hoverinfo();
        });
        for (size_t k = 0; k < game->bucket.o.size(); ++k) game->bucket.o[k]->hoverinfo();
    }
    label(state);
}
BENCHMARK(BM_updtfloor)->Args({150, 50})->Args({1000, 1000})->Unit(benchmark::kMicrosecond);

}  // namespace
