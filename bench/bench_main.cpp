// The benchmarks' entry point; each bench file only registers its cases.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
