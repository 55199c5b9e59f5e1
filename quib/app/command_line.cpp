// The long options parsed, each checked against the kind of run, and the usage text.
#include "app/command_line.h"

#include <array>
#include <charconv>
#include <string_view>

#include "app/analyze_exit_codes.h"
#include "platform/sdl/sdl_backend.h"

namespace quib {
namespace {

constexpr int largest_scale = max_sdl_scale;

bool read_scale(const std::string& text, int& scale) {
    int value = 0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (failure != std::errc{} || end != text.data() + text.size() || value < 1 || value > largest_scale) {
        return false;
    }
    scale = value;
    return true;
}

// Which run an option belongs to: the interactive program, the analysis, the artwork files,
// the analysis or the artwork files (output), or any.
enum class OptionUse { interactive, analysis, artwork, output, any };

struct OptionRule {
    std::string_view name;
    bool takes_value;
    OptionUse use;
};

constexpr std::array<OptionRule, 21> option_rules{{
    {"--headless", false, OptionUse::interactive},
    {"--keys", true, OptionUse::interactive},
    {"--screenshot", true, OptionUse::interactive},
    {"--scale", true, OptionUse::interactive},
    {"--printer", true, OptionUse::interactive},
    {"--clipboard", true, OptionUse::interactive},
    {"--help", false, OptionUse::any},
    {"--version", false, OptionUse::any},
    {"--analyze", true, OptionUse::analysis},
    {"--out", true, OptionUse::output},
    {"--format", true, OptionUse::analysis},
    {"--fl", true, OptionUse::analysis},
    {"--fu", true, OptionUse::analysis},
    {"--points", true, OptionUse::analysis},
    {"--params", true, OptionUse::analysis},
    {"--all", false, OptionUse::analysis},
    {"--artwork", true, OptionUse::artwork},
    {"--via-drill", true, OptionUse::artwork},
    {"--via-pad", true, OptionUse::artwork},
    {"--plot", true, OptionUse::analysis},
    {"--plot-scale", true, OptionUse::analysis},
}};

const OptionRule* rule_of(std::string_view name) {
    for (const OptionRule& rule : option_rules) {
        if (rule.name == name) {
            return &rule;
        }
    }
    return nullptr;
}

bool take_option(const std::string& name, const std::string& value, CommandLine& line, std::string& error) {
    if (name == "--headless") {
        line.headless = true;
    } else if (name == "--keys") {
        line.keys_path = value;
    } else if (name == "--screenshot") {
        line.screenshot_path = value;
    } else if (name == "--scale") {
        if (!read_scale(value, line.scale)) {
            error = "--scale needs a whole number from 1 to " + std::to_string(largest_scale) + ", not '" + value + "'";
            return false;
        }
    } else if (name == "--printer") {
        line.printer_path = value;
    } else if (name == "--clipboard") {
        line.clipboard_path = value;
    } else if (name == "--help") {
        line.help = true;
    } else if (name == "--version") {
        line.version = true;
    } else if (name == "--analyze") {
        line.analyze = true;
        line.analysis.file = value;
    } else if (name == "--all") {
        line.analysis.all = true;
    } else if (rule_of(name)->use == OptionUse::artwork) {
        line.artwork = line.artwork || name == "--artwork";
        return take_artwork_value(name, value, line.artwork_files, error);
    } else {
        return take_analyze_value(name, value, line.analysis, error);
    }
    return true;
}

// Why an option does not belong to the run the command line asks for; empty when it does.
std::string misplaced(const CommandLine& line, const std::string& name) {
    const OptionUse use = rule_of(name)->use;
    const bool interactive = !line.analyze && !line.artwork;
    if (use == OptionUse::interactive && !interactive) {
        return "option " + name + " is not used with " + (line.analyze ? "--analyze" : "--artwork");
    }
    if (use == OptionUse::analysis && !line.analyze) {
        return "option " + name + " needs --analyze FILE";
    }
    if (use == OptionUse::artwork && !line.artwork) {
        return "option " + name + " needs --artwork gerber";
    }
    if (use == OptionUse::output && interactive) {
        return "option " + name + " needs --analyze FILE or --artwork gerber";
    }
    return "";
}

// The options given must all belong to one kind of run.
bool check_combination(CommandLine& line, const std::vector<std::string>& given, std::string& error) {
    if (line.analyze && line.artwork) {
        error = "--analyze and --artwork do not go together";
        return false;
    }
    for (const std::string& name : given) {
        error = misplaced(line, name);
        if (!error.empty()) {
            return false;
        }
    }
    if (line.artwork) {
        if (line.program_arguments.size() > 1) {
            error = "--artwork takes one FILE; '" + line.program_arguments[1] + "' is one too many";
            return false;
        }
        line.artwork_files.file = line.program_arguments.empty() ? "" : line.program_arguments.front();
        line.artwork_files.base = line.analysis.out_path;
        line.program_arguments.clear();
        return check_artwork_options(line.artwork_files, error);
    }
    if (line.analyze && !line.program_arguments.empty()) {
        error = "--analyze takes one FILE; '" + line.program_arguments.front() + "' is one too many";
        return false;
    }
    return !line.analyze || check_analyze_options(line.analysis, error);
}

}  // namespace

bool parse_command_line(const std::vector<std::string>& arguments, CommandLine& line, std::string& error) {
    std::vector<std::string> given;
    for (std::size_t k = 0; k < arguments.size(); ++k) {
        const std::string& argument = arguments[k];
        if (argument.rfind("--", 0) != 0) {
            line.program_arguments.push_back(argument);
            continue;
        }
        const std::size_t equals = argument.find('=');
        const std::string name = argument.substr(0, equals);
        const OptionRule* rule = rule_of(name);
        if (rule == nullptr) {
            error = "unknown option " + name + " (see --help)";
            return false;
        }
        std::string value;
        if (rule->takes_value) {
            if (equals != std::string::npos) {
                value = argument.substr(equals + 1);
            } else if (k + 1 < arguments.size()) {
                value = arguments[++k];
            }
            if (value.empty()) {
                error = "option " + name + " needs a value";
                return false;
            }
        } else if (equals != std::string::npos) {
            error = "option " + name + " takes no value";
            return false;
        }
        if (!take_option(name, value, line, error)) {
            return false;
        }
        given.push_back(name);
    }
    return check_combination(line, given, error);
}

std::string usage_text() {
    return "Usage: quib [options] [FILE | -D | -BW FILE]\n"
           "       quib --analyze FILE [analysis options]\n"
           "       quib --artwork gerber FILE --out BASE [--via-drill MM] [--via-pad MM]\n"
           "\n"
           "Options:\n"
           "  --headless         draw into memory instead of a window (also used when there is no display)\n"
           "  --keys FILE        read the keys from a key script (headless)\n"
           "  --screenshot FILE  write a PNG of the last screen when the program ends (headless)\n"
           "  --scale N          window size as a whole multiple of 640x480 (default: what the display\n"
           "                     holds, 2 on most)\n"
           "  --printer PATH     device or file that receives the printer output (default artwork.prn)\n"
           "  --clipboard FILE   write what Ctrl+Shift+C copies to FILE (headless)\n"
           "  --help             show this text\n"
           "  --version          show the version\n"
           "\n"
           "Analysis without a window: the circuit file is read, its parts checked, its layout\n"
           "rebuilt from the recorded keys and swept over its plot settings, as the program does.\n"
           "  --analyze FILE     the circuit file to analyse\n"
           "  --out PATH         where the result goes (default: standard output)\n"
           "  --format FORMAT    csv or touchstone (default: touchstone when PATH ends in .s1p to\n"
           "                     .s4p, else csv)\n"
           "  --fl X, --fu X     lower and upper limit of the sweep, in the file's frequency unit\n"
           "                     (or in the unit of the swept part quantity)\n"
           "  --points N         number of points, at most 1000000; they are written as they come\n"
           "  --params LIST      up to four S-parameters such as S21,S11 instead of the file's\n"
           "  --all              every Sij between the joined board connectors\n"
           "  --plot PATH        the plot window's screen after p as PATH.png or PATH.svg; the\n"
           "                     numbers are then written only with --out\n"
           "  --plot-scale N     each screen pixel N x N in the picture (1 to 8, default 1)\n"
           "  CSV: the x value, then the real and imaginary part of each parameter, 17 digits.\n"
           "  Touchstone 1.1: every Sij of the board's connectors, which must all be joined.\n"
           "  The program's messages go to standard error, one line each.\n"
           "\n"
           "Gerber files without a window: quib --artwork gerber FILE --out BASE [--via-drill MM]\n"
           "  writes BASE-F_Cu.gbr, BASE-B_Cu.gbr (and BASE-In1_Cu.gbr on stripline),\n"
           "  BASE-Edge_Cuts.gbr, BASE.drl when a node is grounded, and BASE-fab.txt; exit codes as\n"
           "  for --analyze.\n"
           "  --artwork gerber   the layout rebuilt from FILE, its copper at true size in mm\n"
           "  --via-drill MM     the plated hole at each grounded node (default 0.4)\n"
           "  --via-pad MM       the copper pad around it (default 0.8)\n"
           "\n"
           "Exit codes:\n"
           "  0  normal end; the analysis was written\n"
           "  1  stopped with S in demonstration mode\n"
           "  2  wrong command line, or Esc on the start-up screen\n"
           "  3  fatal error (such as a bad board in the circuit file)\n"
           "  4  graphics error\n"
           "  " +
           std::to_string(exit_file_unreadable) +
           "  the file to analyse cannot be read\n"
           "  " +
           std::to_string(exit_design_refused) +
           "  the design cannot be analysed: a part, the layout, the plot settings or the sweep\n"
           "  " +
           std::to_string(exit_output_failed) + "  the result cannot be written\n";
}

}  // namespace quib
