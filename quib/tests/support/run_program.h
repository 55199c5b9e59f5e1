// Running a program with arguments and collecting its output and exit code.
#pragma once

#include <string>
#include <vector>

namespace quib::test {

struct ProgramRun {
    int exit_code = -1;  // −1 when the program did not end by itself within the time limit
    std::string standard_output;
    std::string standard_error;
};

struct RunOptions {
    std::string working_folder;  // empty: the test's own
    std::string standard_input;
    bool without_display = false;  // DISPLAY and WAYLAND_DISPLAY removed
    int time_limit_s = 60;
};

// Runs a program with arguments (no shell) and collects what it wrote and its exit code.
ProgramRun run_program(const std::string& program, const std::vector<std::string>& arguments,
                       const RunOptions& options = {});

// The lines of what a program wrote, without their line ends.
std::vector<std::string> lines_of(const std::string& text);

}  // namespace quib::test
