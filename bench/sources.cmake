# Benchmark sources.
list(APPEND BENCH_SOURCES
    sprites_bench.cpp
    world_bench.cpp
    render_bench.cpp
    sim_bench.cpp
    fires_bench.cpp
    animals_bench.cpp
    save_bench.cpp
    irrigation_bench.cpp
    benchenv.cpp
)
