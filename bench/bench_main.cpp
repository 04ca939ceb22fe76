// The one entry point of the benchmark executable; the cases live in their own files.

#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
