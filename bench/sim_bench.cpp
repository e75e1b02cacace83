// The simulation program's pace: game days per second on a 150 x 150 island.
#include <benchmark/benchmark.h>

#include "app/tsim.hpp"
#include "benchenv.hpp"
#include "support/globals.hpp"
#include "world/tgame.hpp"

namespace {

void BM_simdays(benchmark::State& state) {
    // The island the program would make (same data, size and seed), read once for the whole
    // run: reading the definitions a second time would add every kind twice.
    tsimargs args;
    args.size = static_cast<int32_t>(state.range(0));
    args.seed = 1;
    args.days = 1;
    benchisland(args.size, args.seed);
    tsim sim(args);
    sim.runday();  // from the morning of the first day to the first midnight
    for (auto _ : state) sim.runday();
    state.counters["days"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["trees"] = static_cast<double>(game->treecount);
}
BENCHMARK(BM_simdays)->Arg(150)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
