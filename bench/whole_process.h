// Running the quib program once as a whole process, its output thrown away, for the benchmarks.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

// Starts a program with posix_spawn, waits for it to end and hands back its wait status and peak
// memory. A failed start or wait is not reported separately, so callers check the result with
// ended_normally before using the memory figure.
extern char** environ;

namespace quib::bench {

struct ProcessRun {
    // Stays -1 if the spawn or the wait fails, which WIFEXITED does not take for a normal exit.
    int status = -1;
    long max_rss_kib = 0;  // the kernel's maximum resident set of the child
};

inline ProcessRun run_once(const std::string& program, const std::vector<std::string>& arguments) {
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
    ProcessRun run;
    if (posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
        rusage usage{};
        // Unlike getrusage over all children, wait4 gives the usage of this child alone, so an
        // earlier, larger run cannot hide it.
        if (wait4(child, &run.status, 0, &usage) == child) {
            run.max_rss_kib = usage.ru_maxrss;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    return run;
}

inline bool ended_normally(const ProcessRun& run) {
    return WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0;
}

}  // namespace quib::bench
