// The simulation program's pace: game days per second on a 150 x 150 island.
#include <benchmark/benchmark.h>

#include <sstream>

#include "app/tsim.hpp"
#include "benchenv.hpp"
#include "objects/tobj.hpp"
#include "objects/ttreeobj.hpp"

namespace {

void BM_simdays(benchmark::State& state) {
    benchdesktop();  // the run's one backend
    tsimargs args;
    args.data = SANDREEF_DATA_DIR;
    args.size = static_cast<int32_t>(state.range(0));
    args.seed = 1;
    args.days = 1;
    // The program reads the definitions at its start: earlier benchmarks' go first.
    tobj::defs().clear();
    ttreeobj::resetclass();
    tsim sim(args);
    std::string error;
    if (!sim.setup(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    sim.runday();  // from the morning of the first day to the first midnight
    for (auto _ : state) sim.runday();
    state.counters["days"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["trees"] = static_cast<double>(ttreeobj::treecount);
}
BENCHMARK(BM_simdays)->Arg(150)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
