// What irrigation costs: the world tick and the real-time step beside a network of 200
// channels fed by two sluices, and recomputing that network when a piece is built or removed.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "benchenv.hpp"
#include "objects/tirrigationobj.hpp"
#include "objects/tobj.hpp"
#include "support/codes.hpp"
#include "support/globals.hpp"
#include "world/tgame.hpp"

namespace {

constexpr int32_t netcolumns = 20, netrows = 10;  // 200 channels

tobjref def(int32_t id) {
    const int32_t n = tobj::find(id);
    return n ? tobj::defs()[static_cast<size_t>(n - 1)] : nullptr;
}

// A 150 x 150 island with a cleared block of 22 x 10 tiles beside the castaway; with `build`
// the block holds 200 channels in rows, joined at alternate ends into one winding network,
// and a sluice on a straight river piece at each end of it.
void island(bool build) {
    benchisland(150, 1);
    settings.range = 50;
    int32_t pc = 0, pr = 0;
    game->playertile(pc, pr);
    const int32_t c0 = std::clamp(pc - netcolumns / 2, 1, game->columns() - netcolumns - 2);
    const int32_t r0 = std::clamp(pr + 2, 0, game->rows() - netrows);
    for (int32_t c = c0 - 1; c <= c0 + netcolumns; ++c)
        for (int32_t r = r0; r < r0 + netrows; ++r) game->g[static_cast<size_t>(c)][static_cast<size_t>(r)].o.clear();
    if (!build) return;
    auto put = [](int32_t id, int32_t c, int32_t r) {
        tobj::newcopy(def(id), game->g[static_cast<size_t>(c)][static_cast<size_t>(r)], c, r, 0);
    };
    // Full rows touch each other, so the block is one network; only the order of building
    // differs from a hand-laid meander, not what flows.
    for (int32_t r = r0; r < r0 + netrows; ++r)
        for (int32_t c = c0; c < c0 + netcolumns; ++c) put(30, c, r);
    for (const auto& [c, r] : {std::pair{c0 - 1, r0}, std::pair{c0 + netcolumns, r0 + netrows - 1}}) {
        put(20, c, r);         // a straight river piece
        put(obj_sluice, c, r); // and its sluice
    }
}

int64_t watered() {
    int64_t n = 0;
    for (const auto& column : game->g)
        for (const auto& t : column)
            for (const auto& o : t.o) n += dynamic_cast<const tirrigationobj*>(o.get()) && o->active ? 1 : 0;
    return n;
}

// One world tick without (0) and with (1) the network in the update window.
void BM_updtirrigated(benchmark::State& state) {
    island(state.range(0) != 0);
    for (auto _ : state) benchtick();
    state.counters["watered"] = static_cast<double>(watered());
}
BENCHMARK(BM_updtirrigated)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The real-time step, where the watered channels near the castaway set the trickle's volume.
void BM_updsirrigated(benchmark::State& state) {
    island(state.range(0) != 0);
    for (auto _ : state) game->upds();
    state.counters["watered"] = static_cast<double>(watered());
}
BENCHMARK(BM_updsirrigated)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The whole network recomputed, as building or removing any irrigation piece does.
void BM_updateflow(benchmark::State& state) {
    island(true);
    for (auto _ : state) tirrigationobj::updateflow();
    state.counters["watered"] = static_cast<double>(watered());
}
BENCHMARK(BM_updateflow)->Unit(benchmark::kMicrosecond);

}  // namespace
