// Whole-process time of QUIB from its start to the first full screen, headless: the program
// reads the bundled example design, draws the four windows, replays the layout and ends on
// the key script's Esc Esc at its first key. Peak memory is the largest resident set of the
// runs (kernel's maximum RSS of the child).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

const std::string program = QUIB_PROGRAM;
const std::string design = QUIB_EXAMPLE_DESIGN;

struct Run {
    int status = -1;
    long max_rss_kib = 0;
};

Run run_once(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    Run run;
    if (posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
        rusage usage{};
        if (wait4(child, &run.status, 0, &usage) == child) {
            run.max_rss_kib = usage.ru_maxrss;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    return run;
}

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
        const Run run = run_once(arguments);
        if (!WIFEXITED(run.status) || WEXITSTATUS(run.status) != 0) {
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
