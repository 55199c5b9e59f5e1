// The long options, taken out before the program's own arguments are read.
#pragma once

#include <string>
#include <vector>

#include "app/analyze_options.h"
#include "app/optimize_options.h"

namespace quib {

// The long options, taken out before the program's own arguments are read.
struct CommandLine {
    bool headless = false;
    std::string keys_path;
    std::string screenshot_path;
    int scale = 2;
    // The printer (LPT1): a device or a file, written raw.
    std::string printer_path = "artwork.prn";
    bool help = false;
    bool version = false;
    // --analyze FILE: the design is analysed without a window instead of the program running.
    bool analyze = false;
    AnalyzeOptions analysis;
    // --optimize FILE: part values tuned to goals without a window; the file, --out and the
    // sweep options shared with --analyze stay in `analysis`.
    bool optimize = false;
    OptimizeOptions optimization;
    // What is left, in order: read by the program's rules for its first and second argument.
    std::vector<std::string> program_arguments;
};

// Fills the command line from argv; false with a message in error for an unknown option, a
// missing or bad value, or options that do not go together (the interactive ones with
// --analyze or --optimize, the analysis or optimiser ones without theirs).
bool parse_command_line(const std::vector<std::string>& arguments, CommandLine& line, std::string& error);

std::string usage_text();

}  // namespace quib
