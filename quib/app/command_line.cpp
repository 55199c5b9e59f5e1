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

// Which run an option belongs to: the interactive program, the analysis, the optimiser, both
// runs without a window (batch), or any.
enum class OptionUse { interactive, analysis, optimization, batch, any };

struct OptionRule {
    std::string_view name;
    bool takes_value;
    OptionUse use;
};

constexpr std::array<OptionRule, 24> option_rules{{
    {"--headless", false, OptionUse::interactive},
    {"--keys", true, OptionUse::interactive},
    {"--screenshot", true, OptionUse::interactive},
    {"--scale", true, OptionUse::interactive},
    {"--printer", true, OptionUse::interactive},
    {"--help", false, OptionUse::any},
    {"--version", false, OptionUse::any},
    {"--analyze", true, OptionUse::analysis},
    {"--out", true, OptionUse::batch},
    {"--format", true, OptionUse::analysis},
    {"--fl", true, OptionUse::batch},
    {"--fu", true, OptionUse::batch},
    {"--points", true, OptionUse::batch},
    {"--params", true, OptionUse::analysis},
    {"--all", false, OptionUse::analysis},
    {"--optimize", true, OptionUse::optimization},
    {"--vary", true, OptionUse::optimization},
    {"--goal", true, OptionUse::optimization},
    {"--method", true, OptionUse::optimization},
    {"--evaluations", true, OptionUse::optimization},
    {"--seconds", true, OptionUse::optimization},
    {"--seed", true, OptionUse::optimization},
    {"--jobs", true, OptionUse::optimization},
    {"--progress", false, OptionUse::optimization},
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
    } else if (name == "--help") {
        line.help = true;
    } else if (name == "--version") {
        line.version = true;
    } else if (name == "--analyze") {
        line.analyze = true;
        line.analysis.file = value;
    } else if (name == "--all") {
        line.analysis.all = true;
    } else if (name == "--optimize") {
        line.optimize = true;
        line.analysis.file = value;
    } else if (name == "--progress") {
        line.optimization.progress = true;
    } else if (rule_of(name)->use == OptionUse::optimization) {
        return take_optimize_value(name, value, line.optimization, error);
    } else {
        return take_analyze_value(name, value, line.analysis, error);
    }
    return true;
}

// The options given must all belong to one kind of run.
bool check_combination(const CommandLine& line, const std::vector<std::string>& given, std::string& error) {
    if (line.analyze && line.optimize) {
        error = "--analyze and --optimize do not go together";
        return false;
    }
    const bool batch = line.analyze || line.optimize;
    const std::string run = line.analyze ? "--analyze" : "--optimize";
    for (const std::string& name : given) {
        const OptionUse use = rule_of(name)->use;
        if (batch && use == OptionUse::interactive) {
            error = "option " + name + " is not used with " + run;
            return false;
        }
        if ((use == OptionUse::analysis && !line.analyze) || (use == OptionUse::optimization && !line.optimize)) {
            error =
                "option " + name + (use == OptionUse::analysis ? " needs --analyze FILE" : " needs --optimize FILE");
            return false;
        }
        if (use == OptionUse::batch && !batch) {
            error = "option " + name + " needs --analyze FILE or --optimize FILE";
            return false;
        }
    }
    if (batch && !line.program_arguments.empty()) {
        error = run + " takes one FILE; '" + line.program_arguments.front() + "' is one too many";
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
           "       quib --optimize FILE [optimiser options]\n"
           "\n"
           "Options:\n"
           "  --headless         draw into memory instead of a window (also used when there is no display)\n"
           "  --keys FILE        read the keys from a key script (headless)\n"
           "  --screenshot FILE  write a PNG of the last screen when the program ends (headless)\n"
           "  --scale N          window size as a whole multiple of 640x480 (default 2)\n"
           "  --printer PATH     device or file that receives the printer output (default artwork.prn)\n"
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
           "  CSV: the x value, then the real and imaginary part of each parameter, 17 digits.\n"
           "  Touchstone 1.1: every Sij of the board's connectors, which must all be joined.\n"
           "  The program's messages go to standard error, one line each.\n"
           "\n"
           "Part values tuned to goals without a window (--out, --fl, --fu and --points as above):\n"
           "  --optimize FILE    the circuit file to tune; the result goes to --out or FILE-opt.qib\n"
           "  --vary a1=20:120   the first number of row a between 20 and 120, in the row's unit;\n"
           "                     b1,c1=20:80 ties several numbers to one value\n"
           "  --goal GOAL        such as S21>-0.5dB@1:2, S11<-20dB@fd, S31=-3dB+-0.5@1.8:2.2,w=2\n"
           "                     (without --goal and --vary they are read from FILE.goals)\n"
           "  --method M         local (BOBYQA, default) or global (a multi-start of it)\n"
           "  --evaluations N    at most N evaluations (default 2000)\n"
           "  --seconds S        at most S seconds\n"
           "  --seed N           the seed of the global method's starts (default 1)\n"
           "  --jobs N           threads for the global method (default: one per core)\n"
           "  --progress         progress on standard error also when it is no terminal\n"
           "  Ctrl+C stops the search and writes the best design found so far.\n"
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
           std::to_string(exit_output_failed) + "  the result cannot be written\n" + "  " +
           std::to_string(exit_goal_missed) + "  the optimised design was written, but a goal is still missed\n";
}

}  // namespace quib
