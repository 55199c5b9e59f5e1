// Whole-process time of `quib --artwork gerber` on an 18-part board beside `quib --analyze` of
// the same design: both read the file and rebuild its layout; one writes the Gerber set, the
// other sweeps 161 points.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/whole_process.h"

namespace {

const std::string program = QUIB_PROGRAM;
const std::string design = QUIB_GERBER_DESIGN;

void run_whole(benchmark::State& state, const std::vector<std::string>& arguments, const std::string& folder) {
    for (auto _ : state) {
        if (!quib::bench::ended_normally(quib::bench::run_once(program, arguments))) {
            state.SkipWithError("quib did not end with exit code 0");
            break;
        }
    }
    std::filesystem::remove_all(folder);
}

std::string new_folder() {
    char pattern[] = "/tmp/quib-gerber-bench-XXXXXX";
    const char* folder = mkdtemp(pattern);
    return folder != nullptr ? folder : "";
}

void BM_GerberFiles(benchmark::State& state) {
    const std::string folder = new_folder();
    run_whole(state, {"--artwork", "gerber", design, "--out", folder + "/board"}, folder);
}
BENCHMARK(BM_GerberFiles)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_AnalyzeSameDesign(benchmark::State& state) {
    const std::string folder = new_folder();
    run_whole(state, {"--analyze", design, "--out", folder + "/result.csv"}, folder);
}
BENCHMARK(BM_AnalyzeSameDesign)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
