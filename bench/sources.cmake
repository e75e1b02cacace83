# Benchmark sources.
list(APPEND BENCH_SOURCES
)
