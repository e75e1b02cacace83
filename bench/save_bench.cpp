// Saving and loading whole islands: the time of each, together, and the size of the file.
#include <benchmark/benchmark.h>

#include <string>

#include "benchenv.hpp"
#include "support/globals.hpp"
#include "world/tgame.hpp"

namespace {

// An island of the game's data on seed 1, run for some days (a lived-in island holds more
// than a fresh one: seedlings, animals on their way, weather), saved once. The benchmarks of
// one island follow each other and share it.
std::vector<uint8_t> lived(int32_t n, int32_t days) {
    static int32_t madesize = 0, madedays = -1;
    static std::vector<uint8_t> file;
    if (n == madesize && days == madedays) return file;
    benchisland(n, 1);
    for (int32_t d = 0; d < days; ++d) {
        do benchtick();
        while (!game->night);
    }
    tstreamref s = tstream::frommemory(std::string());
    game->save(s, 0);
    madesize = n;
    madedays = days;
    file = s->bytes();
    return file;
}

void counters(benchmark::State& state, const std::vector<uint8_t>& file) {
    state.counters["kib"] = static_cast<double>(file.size()) / 1024.0;
    state.counters["objects"] = static_cast<double>(benchobjects());
}

void BM_save(benchmark::State& state) {
    const auto file = lived(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
    for (auto _ : state) {
        tstreamref s = tstream::frommemory(std::string());
        benchmark::DoNotOptimize(game->save(s, 0));
    }
    counters(state, file);
}

void BM_load(benchmark::State& state) {
    const auto file = lived(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
    for (auto _ : state) {
        if (!game->load(tstream::frommemory(file))) state.SkipWithError("the island did not load");
    }
    counters(state, file);
}

// The goal on 150 x 150: a save and a load together under 20 ms, the file under 300 KiB.
void BM_saveload(benchmark::State& state) {
    const auto file = lived(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
    for (auto _ : state) {
        tstreamref s = tstream::frommemory(std::string());
        game->save(s, 0);
        if (!game->load(s)) state.SkipWithError("the island did not load");
    }
    counters(state, file);
}

// 150 x 150 after ten days; 1000 x 1000 (the largest island) fresh.
BENCHMARK(BM_save)->Args({150, 10})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_load)->Args({150, 10})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_saveload)->Args({150, 10})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_save)->Args({1000, 0})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_load)->Args({1000, 0})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_saveload)->Args({1000, 0})->Unit(benchmark::kMillisecond);

}  // namespace
