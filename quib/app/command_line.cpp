// The long options parsed, each checked against the kind of run, and the usage text.
#include "app/command_line.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "app/analyze_exit_codes.h"
#include "app/artwork_options.h"
#include "app/optimize_options.h"
#include "core/short_string.h"
#include "platform/sdl/sdl_backend.h"

namespace quib {
namespace {

// Turns the argument list into a CommandLine and builds the --help text, both from the table
// option_rules. parse_command_line looks each name up there, splits off its value and gives both
// to take_option, which stores the value or passes it to the analysis, optimiser or artwork
// reader. Only after the last argument does check_combination judge whether the options fit one
// run, so they may come in any order. usage_text sorts the same rules into sections and wraps
// their help.
constexpr int largest_scale = max_sdl_scale;

// The whole text must be a number in range: "2x", "+2" and an overflowing number are refused, and
// scale then keeps its old value.
bool read_scale(const std::string& text, int& scale) {
    int value = 0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (failure != std::errc{} || end != text.data() + text.size() || value < 1 || value > largest_scale) {
        return false;
    }
    scale = value;
    return true;
}

// takes_value decides whether the parser consumes an argument, use which runs accept the option,
// and the order here is the order within each section of --help. A new interactive option also
// needs its own branch in take_option, or it falls through to the analysis reader. Defaults and
// limits in the help are plain text and do not follow the constants.
constexpr OptionRule option_rules[] = {
    {"--headless", false, OptionUse::interactive, "",
     "draw into memory instead of a window (also used when there is no display)"},
    {"--keys", true, OptionUse::interactive, "FILE", "read the keys from a key script (headless)"},
    {"--screenshot", true, OptionUse::interactive, "FILE",
     "write a PNG of the last screen when the program ends (headless)"},
    {"--scale", true, OptionUse::interactive, "N",
     "window size as a whole multiple of 640x480 (default: what the display holds, 2 on most)"},
    {"--printer", true, OptionUse::interactive, "PATH",
     "device or file that receives the printer output (default artwork.prn)"},
    {"--file", true, OptionUse::interactive, "PATH",
     "the circuit file, taken as it is: no -D or -BW is looked for in it (for menus and file managers)"},
    {"--clipboard", true, OptionUse::interactive, "FILE", "write what Ctrl+Shift+C copies to FILE (headless)"},
    {"--help", false, OptionUse::any, "", "show the usage"},
    {"--version", false, OptionUse::any, "", "show the version"},
    {"--analyze", true, OptionUse::analysis, "FILE", "the circuit file to analyse"},
    {"--out", true, OptionUse::output, "PATH",
     "where the result goes (default: standard output); with --artwork, the files' common BASE"},
    {"--format", true, OptionUse::analysis, "FORMAT",
     "the result as csv or touchstone (default: touchstone when PATH ends in .s1p to .s4p, else csv)"},
    {"--fl", true, OptionUse::sweep, "X",
     "lower limit of the sweep, in the file's frequency unit (or in the unit of the swept part quantity)"},
    {"--fu", true, OptionUse::sweep, "X", "upper limit of the sweep, in the same unit"},
    {"--points", true, OptionUse::sweep, "N", "number of points, at most 1000000; they are written as they come"},
    {"--params", true, OptionUse::analysis, "LIST", "up to four S-parameters such as S21,S11 instead of the file's"},
    {"--all", false, OptionUse::analysis, "", "every Sij between the joined board connectors"},
    {"--plot", true, OptionUse::analysis, "PATH",
     "the plot window's screen after p as PATH.png or PATH.svg; the numbers are then written only with --out"},
    {"--plot-scale", true, OptionUse::analysis, "N", "each screen pixel N x N in the picture (1 to 8, default 1)"},
    {"--optimize", true, OptionUse::optimization, "FILE",
     "the circuit file to tune; the result goes to --out or FILE-opt.qib"},
    {"--vary", true, OptionUse::optimization, "a1=20:120",
     "the first number of row a between 20 and 120, in the row's unit; b1,c1=20:80 ties several numbers to one value"},
    {"--goal", true, OptionUse::optimization, "GOAL",
     "such as S21>-0.5dB@1:2, S11<-20dB@fd, S31=-3dB+-0.5@1.8:2.2,w=2 (without --goal and --vary they are read "
     "from FILE.goals)"},
    {"--method", true, OptionUse::optimization, "M", "local (BOBYQA, default) or global (a multi-start of it)"},
    {"--evaluations", true, OptionUse::optimization, "N", "at most N evaluations (default 2000)"},
    {"--seconds", true, OptionUse::optimization, "S", "at most S seconds"},
    {"--seed", true, OptionUse::optimization, "N", "the seed of the global method's starts (default 1)"},
    {"--jobs", true, OptionUse::optimization, "N", "threads for the global method (default: one per core)"},
    {"--progress", false, OptionUse::optimization, "", "progress on standard error also when it is no terminal"},
    {"--artwork", true, OptionUse::artwork, "gerber", "the layout rebuilt from FILE, its copper at true size in mm"},
    {"--via-drill", true, OptionUse::artwork, "MM", "the plated hole at each grounded node (default 0.4)"},
    {"--via-pad", true, OptionUse::artwork, "MM", "the copper pad around it (default 0.8)"},
};

// Longer names are cut by the program's file name field, so another file would be opened.
constexpr std::size_t longest_file_path = FileNameText::capacity();

// Names match in full, so a shortened one is unknown and gives null. Only parse_command_line has
// to test for that: the later callers see names it has already found here.
const OptionRule* rule_of(std::string_view name) {
    for (const OptionRule& rule : option_rules) {
        if (rule.name == name) {
            return &rule;
        }
    }
    return nullptr;
}

// value is empty for an option that takes none. An option stored directly here may be repeated,
// and the last value stands. On false, what earlier options stored stays in line.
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
    } else if (name == "--file") {
        if (value.size() > longest_file_path) {
            error = "--file takes a path of at most " + std::to_string(longest_file_path) + " characters";
            return false;
        }
        line.file_path = value;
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
    } else if (name == "--optimize") {
        line.optimize = true;
        // Shares the field with --analyze; giving both overwrites it, but check_combination then
        // refuses the pair.
        line.analysis.file = value;
    } else if (name == "--progress") {
        line.optimization.progress = true;
    } else if (rule_of(name)->use == OptionUse::optimization) {
        // --optimize and --progress have the same use but are taken above, so only the settings
        // with a value arrive here.
        return take_optimize_value(name, value, line.optimization, error);
    } else if (rule_of(name)->use == OptionUse::artwork) {
        // The flag is only ever raised: --via-drill must not select the run by itself, nor clear
        // the flag when it follows --artwork.
        line.artwork = line.artwork || name == "--artwork";
        return take_artwork_value(name, value, line.artwork_files, error);
    } else {
        // --out and the sweep options land in line.analysis whatever the run; the artwork run gets
        // its base from there in check_combination.
        return take_analyze_value(name, value, line.analysis, error);
    }
    return true;
}

// The run without a window the command line asks for ("--analyze", "--optimize", "--artwork");
// empty for the interactive program.
std::string batch_run(const CommandLine& line) {
    // check_combination has refused two runs at once before this is called, so the order of the
    // tests does not matter.
    return line.analyze ? "--analyze" : line.optimize ? "--optimize" : line.artwork ? "--artwork" : "";
}

// Why an option does not belong to the run the command line asks for; empty when it does.
std::string misplaced(const CommandLine& line, const std::string& name) {
    // The name must be in the table, as the result is used without a test. OptionUse::any matches
    // none of the conditions below, so --help and --version fit every run.
    const OptionUse use = rule_of(name)->use;
    const std::string run = batch_run(line);
    if (use == OptionUse::interactive && !run.empty()) {
        return "option " + name + " is not used with " + run;
    }
    if (use == OptionUse::analysis && !line.analyze) {
        return "option " + name + " needs --analyze FILE";
    }
    if (use == OptionUse::optimization && !line.optimize) {
        return "option " + name + " needs --optimize FILE";
    }
    if (use == OptionUse::artwork && !line.artwork) {
        return "option " + name + " needs --artwork gerber";
    }
    // Two runs sweep, so either flag will do; with --artwork the option is refused.
    if (use == OptionUse::sweep && !line.analyze && !line.optimize) {
        return "option " + name + " needs --analyze FILE or --optimize FILE";
    }
    if (use == OptionUse::output && run.empty()) {
        return "option " + name + " needs --analyze FILE, --optimize FILE or --artwork gerber";
    }
    return "";
}

// The options given must all belong to one kind of run.
bool check_combination(CommandLine& line, const std::vector<std::string>& given, std::string& error) {
    // Counts the runs asked for. This has to come first, since the messages of misplaced name a
    // single run.
    if (int{line.analyze} + int{line.optimize} + int{line.artwork} > 1) {
        error = line.analyze
                    ? "--analyze and " + std::string(line.optimize ? "--optimize" : "--artwork") + " do not go together"
                    : "--optimize and --artwork do not go together";
        return false;
    }
    // The first misfit in command line order is the one reported. --help does not skip this:
    // --help --all without --analyze ends with the error, not the usage.
    for (const std::string& name : given) {
        error = misplaced(line, name);
        if (!error.empty()) {
            return false;
        }
    }
    if (line.artwork) {
        // The value of --artwork is the format, so its FILE arrives as a plain argument: in
        // --artwork gerber a.qib --out b, a.qib becomes the file and b the base. None at all is
        // let through here and refused by check_artwork_options.
        if (line.program_arguments.size() > 1) {
            error = "--artwork takes one FILE; '" + line.program_arguments[1] + "' is one too many";
            return false;
        }
        line.artwork_files.file = line.program_arguments.empty() ? "" : line.program_arguments.front();
        line.artwork_files.base = line.analysis.out_path;
        line.program_arguments.clear();
        return check_artwork_options(line.artwork_files, error);
    }
    // An empty path, as from a bare --file, does not count, so a plain argument is still accepted
    // beside it.
    if (!line.file_path.empty() && !line.program_arguments.empty()) {
        error = "--file takes the place of the program's arguments; '" + line.program_arguments.front() +
                "' is one too many";
        return false;
    }
    // Here FILE was the option's own value, so even one plain argument is too many.
    if ((line.analyze || line.optimize) && !line.program_arguments.empty()) {
        error = batch_run(line) + " takes one FILE; '" + line.program_arguments.front() + "' is one too many";
        return false;
    }
    // Only an analysis has its options checked against each other here; an optimiser run passes
    // with its values as they were taken.
    return !line.analyze || check_analyze_options(line.analysis, error);
}

// "  --keys FILE        read the keys ...", the help wrapped at the usage's width.
void append_usage_line(std::string& text, const OptionRule& rule) {
    // The help starts after 21 characters and a line holds at most 90, which leaves 69 for the
    // text. "  --keys FILE" has 13 characters and is padded with 8 blanks.
    constexpr std::size_t help_column = 21;
    constexpr std::size_t width = 90;
    std::string head = "  " + std::string(rule.name);
    if (!rule.value_name.empty()) {
        head += " " + std::string(rule.value_name);
    }
    // A head this long would leave no gap before the help, so it gets a line of its own. It also
    // means the resize below only ever pads and never cuts a name.
    if (head.size() >= help_column) {
        text += head + "\n";
        head.clear();
    }
    std::string_view help = rule.help;
    // The body runs at least once, so an option with an empty help would still be listed.
    do {
        std::size_t piece = help.size();
        if (help_column + piece > width) {
            // Looks back from position 69 for a blank; one exactly there gives a full line of 90.
            // A first word longer than that has no blank to break at, and the whole rest then goes
            // on one line, past the width.
            const std::size_t blank = help.rfind(' ', width - help_column);
            piece = blank == std::string_view::npos ? help.size() : blank;
        }
        head.resize(help_column, ' ');
        text += head + std::string(help.substr(0, piece)) + "\n";
        // The one extra character is the blank at the break. On the last piece there is none, and
        // the minimum keeps the count within the text: with 12 characters left it removes 12, not
        // 13.
        help.remove_prefix(std::min(help.size(), piece + 1));
        head.clear();
    } while (!help.empty());
}

}  // namespace

// Expects the arguments without the program's name, and a fresh line: plain arguments are added to
// the list and options not given keep what was there.
bool parse_command_line(const std::vector<std::string>& arguments, CommandLine& line, std::string& error) {
    std::vector<std::string> given;
    for (std::size_t k = 0; k < arguments.size(); ++k) {
        const std::string& argument = arguments[k];
        // Only two dashes at the very start make a long option, so -D and -BW pass through in
        // order as the program's own arguments.
        if (argument.rfind("--", 0) != 0) {
            line.program_arguments.push_back(argument);
            continue;
        }
        const std::size_t equals = argument.find('=');
        // Split at the first equals sign only, so --vary=a1=20:120 keeps "a1=20:120" as its value.
        // Without a sign the end is npos and the whole argument is the name.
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
                // The next argument is taken whatever it looks like: after --keys even
                // "--headless" is a file name. Advancing k keeps it from being read again as an
                // argument.
                value = arguments[++k];
            }
            // A menu entry started without a file passes "--file" alone: a start without a name.
            if (value.empty() && name != "--file") {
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

// The span points into the constant table, so it stays valid for the whole run of the program.
std::span<const OptionRule> option_table() {
    return option_rules;
}

// Sweep and output options are listed with the analysis though other runs take them too; the
// optimiser's heading in usage_text refers back to them.
OptionSection option_section(OptionUse use) {
    switch (use) {
    case OptionUse::analysis:
    case OptionUse::sweep:
    case OptionUse::output: return OptionSection::analysis;
    case OptionUse::optimization: return OptionSection::optimization;
    case OptionUse::artwork: return OptionSection::artwork;
    case OptionUse::interactive:
    case OptionUse::any: break;
    }
    return OptionSection::program;
}

std::string usage_text() {
    // Indexed by the value of OptionSection, so a fifth section would need a larger array as well
    // as its place in the text below.
    std::string sections[4];
    for (const OptionRule& rule : option_table()) {
        append_usage_line(sections[static_cast<int>(option_section(rule.use))], rule);
    }
    // Exit codes 0 to 4 are typed into the text, while the others come from their constants; a
    // change to one of the first five has to be made here by hand.
    return "Usage: quib [options] [FILE | -D | -BW FILE]\n"
           "       quib --file PATH [options]\n"
           "       quib --analyze FILE [analysis options]\n"
           "       quib --optimize FILE [optimiser options]\n"
           "       quib --artwork gerber FILE --out BASE [--via-drill MM] [--via-pad MM]\n"
           "\n"
           "Options:\n" +
           sections[static_cast<int>(OptionSection::program)] +
           "\n"
           "Analysis without a window: the circuit file is read, its parts checked, its layout\n"
           "rebuilt from the recorded keys and swept over its plot settings, as the program does.\n" +
           sections[static_cast<int>(OptionSection::analysis)] +
           "  CSV: the x value, then the real and imaginary part of each parameter, 17 digits.\n"
           "  Touchstone 1.1: every Sij of the board's connectors, which must all be joined.\n"
           "  The program's messages go to standard error, one line each.\n"
           "\n"
           "Part values tuned to goals without a window (--out, --fl, --fu and --points as above):\n" +
           sections[static_cast<int>(OptionSection::optimization)] +
           "  Ctrl+C stops the search and writes the best design found so far.\n"
           "\n"
           "Gerber files without a window: BASE-F_Cu.gbr, BASE-B_Cu.gbr (and BASE-In1_Cu.gbr on\n"
           "stripline), BASE-Edge_Cuts.gbr, BASE.drl when a node is grounded, and BASE-fab.txt;\n"
           "exit codes as for --analyze.\n" +
           sections[static_cast<int>(OptionSection::artwork)] +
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
