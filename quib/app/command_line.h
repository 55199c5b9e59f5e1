// The long options, taken out before the program's own arguments are read.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/analyze_options.h"
#include "app/artwork_options.h"
#include "app/optimize_options.h"

namespace quib {

// The long options, taken out before the program's own arguments are read.
struct CommandLine {
    bool headless = false;
    std::string keys_path;
    std::string screenshot_path;
    int scale = 0;  // 0: the window's scale follows the display's size
    // --clipboard FILE (headless): what the program copies is written there.
    std::string clipboard_path;
    // The printer (LPT1): a device or a file, written raw.
    std::string printer_path = "artwork.prn";
    // --file PATH: the circuit file as given, not read by the rules of the first argument.
    std::string file_path;
    bool help = false;
    bool version = false;
    // --analyze FILE: the design is analysed without a window instead of the program running.
    bool analyze = false;
    AnalyzeOptions analysis;
    // --artwork gerber FILE --out BASE: the design's Gerber files are written instead.
    bool artwork = false;
    ArtworkOptions artwork_files;
    // --optimize FILE: part values tuned to goals without a window; the file, --out and the
    // sweep options shared with --analyze stay in `analysis`.
    bool optimize = false;
    OptimizeOptions optimization;
    // What is left, in order: read by the program's rules for its first and second argument.
    std::vector<std::string> program_arguments;
};

// Which run an option belongs to: the interactive program, the analysis, the optimiser, the
// artwork files, the analysis or the optimiser (sweep), any run without a window (output), or
// any.
enum class OptionUse { interactive, analysis, optimization, artwork, sweep, output, any };

// Where --help and the manual page list an option: with the program's, the analysis', the
// optimiser's or the artwork files' options.
enum class OptionSection { program, analysis, optimization, artwork };
OptionSection option_section(OptionUse use);

// One long option: what it takes and what it does, for the parser, --help and the manual page.
struct OptionRule {
    std::string_view name;
    bool takes_value;
    OptionUse use;
    std::string_view value_name;  // the value as the usage names it ("FILE"); empty for none
    std::string_view help;        // one sentence, without a full stop
};

// Every long option, in the order --help lists them.
std::span<const OptionRule> option_table();

// Fills the command line from argv; false with a message in error for an unknown option, a
// missing or bad value, or options that do not go together (the interactive ones with
// a run without a window, the analysis, optimiser and artwork ones without theirs).
bool parse_command_line(const std::vector<std::string>& arguments, CommandLine& line, std::string& error);

std::string usage_text();

}  // namespace quib
