// A parameter file read from disk into the window's actions, and written from the window's
// state to disk (replacing the file, as Save does), for one of the example figures.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <string>

#include "files/parameter_file.h"

#ifndef CURVANA_SOURCE_DIR
#define CURVANA_SOURCE_DIR "."
#endif

namespace {

using namespace curvana;

const std::string kExample = std::string(CURVANA_SOURCE_DIR) + "/examples/rosette.PAR";

void parameter_file_read(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<files::LoadAction> actions = files::readParameterFile(kExample);
        if (actions.empty()) state.SkipWithError("the example file could not be read");
        benchmark::DoNotOptimize(actions.data());
    }
}
BENCHMARK(parameter_file_read)->Unit(benchmark::kMicrosecond);

void parameter_file_write(benchmark::State& state) {
    files::ParameterFileContent content;
    content.fields[Field::AmplitudeX] = "1";
    content.fields[Field::FrequencyX] = "7";
    const std::string path = "/tmp/curvana_bench_" + std::to_string(::getpid()) + ".PAR";
    for (auto _ : state) files::writeParameterFile(path, content);
    std::remove(path.c_str());
}
BENCHMARK(parameter_file_write)->Unit(benchmark::kMicrosecond);

}  // namespace
