// Whole-process time of QUIB from its start to the first full screen, headless: the program
// reads the bundled example design, draws the four windows, replays the layout and ends on
// the key script's Esc Esc at its first key. Peak memory is the largest resident set of the
// runs (kernel's maximum RSS of the child).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "bench/whole_process.h"

namespace {

using quib::bench::ProcessRun;

const std::string program = QUIB_PROGRAM;
const std::string design = QUIB_EXAMPLE_DESIGN;

void BM_StartToFirstFullScreen(benchmark::State& state) {
    char folder_pattern[] = "/tmp/quib-startup-bench-XXXXXX";
    const char* folder = mkdtemp(folder_pattern);
    if (folder == nullptr) {
        state.SkipWithError("cannot make a temporary folder");
        return;
    }
    const std::string keys = std::string(folder) + "/keys.txt";
    std::ofstream(keys) << "Esc Esc\n";
    const std::vector<std::string> arguments{"--headless", "--keys", keys, design};
    long peak_kib = 0;
    for (auto _ : state) {
        const ProcessRun run = quib::bench::run_once(program, arguments);
        if (!quib::bench::ended_normally(run)) {
            state.SkipWithError("quib did not end with exit code 0");
            break;
        }
        peak_kib = std::max(peak_kib, run.max_rss_kib);
    }
    state.counters["peak_rss_MiB"] = static_cast<double>(peak_kib) / 1024.0;
    std::remove(keys.c_str());
    rmdir(folder);
}
BENCHMARK(BM_StartToFirstFullScreen)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
