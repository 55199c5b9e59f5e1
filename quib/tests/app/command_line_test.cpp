// QUIB's long options: taken out in order, refused with a message, filling the analysis.
#include <gtest/gtest.h>

#include "app/command_line.h"

namespace quib {
namespace {

// Hands argument lists to parse_command_line and checks the CommandLine it fills, or the message
// it leaves when it returns false. Accepted options land in the line's own fields or in its
// requests for analysis, optimisation and artwork, and the arguments that no option claims stay in
// program_arguments. The refusal tests are tables that look for part of a message, so the rest of
// its wording may change. The functions that judge an output path by its extension are also called
// directly. A parse here starts from a fresh CommandLine, so no value carries over from an earlier
// one.
TEST(CommandLine, LongOptionsComeOutAndTheRestStaysInOrder) {
    CommandLine line;
    std::string error;
    ASSERT_TRUE(parse_command_line({"-BW", "--headless", "--keys", "k.txt", "amp.qib", "--scale=3",
                                    "--screenshot=s.png", "--printer", "/dev/null"},
                                   line, error))
        << error;
    EXPECT_TRUE(line.headless);
    EXPECT_EQ(line.keys_path, "k.txt");
    EXPECT_EQ(line.screenshot_path, "s.png");
    EXPECT_EQ(line.scale, 3);
    EXPECT_EQ(line.printer_path, "/dev/null");
    EXPECT_EQ(line.program_arguments, (std::vector<std::string>{"-BW", "amp.qib"}));
}

// The path from --file is not read by the first argument's rules, so "-D" in it is a folder.
TEST(CommandLine, FileTakesItsPathAsItStands) {
    CommandLine line;
    std::string error;
    ASSERT_TRUE(parse_command_line({"--file", "/home/u/RF-Designs/x.qib", "--headless"}, line, error)) << error;
    EXPECT_EQ(line.file_path, "/home/u/RF-Designs/x.qib");
    // The path must not be left among the remaining arguments as well, where the rules for the
    // first argument would be applied to it.
    EXPECT_TRUE(line.program_arguments.empty());
    // The menu entry's "quib --file %f" started without a file: as "quib" alone.
    CommandLine alone;
    // Unlike --keys, which is refused when its value is missing, a trailing --file is accepted and
    // leaves the path empty.
    ASSERT_TRUE(parse_command_line({"--file"}, alone, error)) << error;
    EXPECT_EQ(alone.file_path, "");
    EXPECT_TRUE(alone.program_arguments.empty());
}

// --help and the manual page are written from the table: an option without its sentence would
// stand there bare.
TEST(CommandLine, EveryOptionSaysWhatItDoes) {
    for (const OptionRule& rule : option_table()) {
        SCOPED_TRACE(std::string(rule.name));
        EXPECT_FALSE(rule.help.empty());
        // The flag and the value's name must agree both ways: an option with a value names it for
        // the help text, and one without a value has no name to show.
        EXPECT_EQ(rule.takes_value, !rule.value_name.empty());
        // The two spaces in front tie the match to an indented entry of the list, since a mention
        // inside a sentence has only one space before it.
        EXPECT_NE(usage_text().find("  " + std::string(rule.name)), std::string::npos);
    }
}

TEST(CommandLine, BadOptionsAreRefusedWithAMessage) {
    struct Case {
        std::vector<std::string> arguments;
        const char* message_part;
    };
    // A value has to be there and be read to its end: "--screenshot=" counts as no value, and "2x"
    // is not taken as 2. 99999999999 is above 2147483647, the largest 32-bit int, and must be
    // refused rather than wrapped into some other scale.
    const Case cases[] = {
        {{"--frobnicate"}, "unknown option --frobnicate"},
        {{"--keys"}, "--keys needs a value"},
        {{"--screenshot="}, "--screenshot needs a value"},
        {{"--scale", "0"}, "--scale needs a whole number"},
        {{"--scale", "2x"}, "--scale needs a whole number"},
        {{"--scale", "99999999999"}, "--scale needs a whole number"},
        {{"--headless=yes"}, "--headless takes no value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        CommandLine line;
        std::string error;
        EXPECT_FALSE(parse_command_line(c.arguments, line, error));
        EXPECT_NE(error.find(c.message_part), std::string::npos) << error;
    }
}

TEST(CommandLine, AnalysisOptionsFillTheRequest) {
    CommandLine line;
    std::string error;
    // The list mixes "--out=amp.csv" with "--fl 0.5" because both spellings must work. "-2.25"
    // begins with a dash and still has to be taken as the value of --fu, not as an option.
    ASSERT_TRUE(parse_command_line({"--analyze", "amp.qib", "--out=amp.csv", "--fl", "0.5", "--fu", "-2.25", "--points",
                                    "201", "--params", "s21,S11,S34", "--format", "csv"},
                                   line, error))
        << error;
    EXPECT_TRUE(line.analyze);
    const AnalyzeOptions& options = line.analysis;
    EXPECT_EQ(options.file, "amp.qib");
    EXPECT_EQ(options.out_path, "amp.csv");
    // The sweep limits and the number of points stay text here: the parser checks their form and
    // hands on the characters as typed.
    EXPECT_EQ(options.fl, "0.5");
    EXPECT_EQ(options.fu, "-2.25");
    EXPECT_EQ(options.points, "201");
    // Names are put in upper case ("s21" gives S21) but keep the order asked for, so S21 stays
    // ahead of S11.
    EXPECT_EQ(options.params, (std::vector<std::string>{"S21", "S11", "S34"}));
    EXPECT_EQ(options.format, OutputFormat::csv);
    EXPECT_TRUE(line.program_arguments.empty());
}

TEST(CommandLine, ThePlotsExtensionChoosesItsFormat) {
    struct Case {
        const char* path;
        PlotFormat format;
    };
    // Only the last extension counts, in either case: "out/PLOT.PNG" is a PNG, while
    // "plot.png.txt" is not. A bare "png" has no dot and so no extension, which gives none.
    const Case cases[] = {
        {"plot.png", PlotFormat::png}, {"out/PLOT.PNG", PlotFormat::png}, {"plot.svg", PlotFormat::svg},
        {"a.Svg", PlotFormat::svg},    {"png", PlotFormat::none},         {"plot.png.txt", PlotFormat::none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(plot_format_of(c.path), c.format);
    }
    CommandLine line;
    std::string error;
    ASSERT_TRUE(parse_command_line({"--analyze", "a.qib", "--plot", "p.svg", "--plot-scale", "3"}, line, error))
        << error;
    EXPECT_EQ(line.analysis.plot_path, "p.svg");
    // Unlike the sweep values, the scale is already a number after parsing.
    EXPECT_EQ(line.analysis.plot_scale, 3);
}

TEST(CommandLine, TheOutputsExtensionChoosesTouchstoneUnlessAFormatIsGiven) {
    struct Case {
        const char* out;
        OutputFormat asked;
        OutputFormat chosen;
        // The port count read from the name, 0 where the extension is not one of a Touchstone
        // file.
        int ports;
    };
    // Extensions .s1p, .s2p and .s4p choose Touchstone, whereas .s5p falls back to CSV with 0
    // ports. A format that was asked for wins over the name: "amp.s2p" with csv stays CSV, and
    // "amp.txt" with touchstone is Touchstone although its name tells no port count.
    const Case cases[] = {
        {"", OutputFormat::chosen_by_path, OutputFormat::csv, 0},
        {"amp.csv", OutputFormat::chosen_by_path, OutputFormat::csv, 0},
        {"amp.s2p", OutputFormat::chosen_by_path, OutputFormat::touchstone, 2},
        {"dir/AMP.S4P", OutputFormat::chosen_by_path, OutputFormat::touchstone, 4},
        {"amp.s1p", OutputFormat::chosen_by_path, OutputFormat::touchstone, 1},
        {"amp.s5p", OutputFormat::chosen_by_path, OutputFormat::csv, 0},
        {"amp.s2", OutputFormat::chosen_by_path, OutputFormat::csv, 0},
        {"s2p", OutputFormat::chosen_by_path, OutputFormat::csv, 0},
        {"amp.s2p", OutputFormat::csv, OutputFormat::csv, 2},
        {"amp.txt", OutputFormat::touchstone, OutputFormat::touchstone, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.out);
        AnalyzeOptions options;
        options.out_path = c.out;
        options.format = c.asked;
        EXPECT_EQ(output_format(options), c.chosen);
        // This function sees the path alone, so "amp.s2p" still gives 2 ports in the case where
        // CSV was asked for.
        EXPECT_EQ(touchstone_ports_of(c.out), c.ports);
    }
}

// The optimiser shares --out and the sweep options with the analysis and keeps its own.
TEST(CommandLine, OptimizeTakesItsOwnAndTheSharedOptions) {
    CommandLine line;
    std::string error;
    // --out stands before --optimize on purpose: whether an option suits the mode can only be
    // judged once the whole list has been read, not at the moment the option is met.
    ASSERT_TRUE(parse_command_line(
        {"--out",  "t.qib",         "--optimize", "a.qib",     "--vary", "a1=20:120", "--goal", "S11<-20dB@fd",
         "--fl=1", "--points",      "11",         "--method",  "global", "--seed",    "7",      "--jobs",
         "2",      "--evaluations", "50",         "--seconds", "1.5",    "--progress"},
        line, error))
        << error;
    EXPECT_TRUE(line.optimize);
    EXPECT_FALSE(line.analyze);
    // The circuit file is kept in the analysis request in this mode too, although analyze stays
    // false. Code that reads analysis.file must therefore look at the mode flags to know what to
    // do with it.
    EXPECT_EQ(line.analysis.file, "a.qib");
    EXPECT_EQ(line.analysis.out_path, "t.qib");
    EXPECT_EQ(line.analysis.fl, "1");
    EXPECT_EQ(line.analysis.points, "11");
    EXPECT_EQ(line.optimization.varied.size(), 1u);
    EXPECT_EQ(line.optimization.goals.size(), 1u);
    EXPECT_EQ(line.optimization.method, SearchMethod::global);
    EXPECT_EQ(line.optimization.seed, 7u);
    EXPECT_EQ(line.optimization.jobs, 2);
    EXPECT_EQ(line.optimization.evaluations, 50);
    EXPECT_EQ(line.optimization.seconds, 1.5);
    EXPECT_TRUE(line.optimization.progress);
}

TEST(CommandLine, AnalysisValuesOfTheWrongFormAreRefused) {
    struct Case {
        std::vector<std::string> arguments;
        const char* message_part;
    };
    // The cases fall into three groups: values of the wrong form, options without the mode they
    // need, and modes or options that exclude each other. 1234567890 would fit a 32-bit int and is
    // still refused, so the limit for --points is tighter than the type's. "S21," ends in an empty
    // name, which the message shows as ''. "S01" fails because ports count from 1, and ".png"
    // because nothing stands before the extension. The plot scale stops at 8, so 9 is the first
    // value above the range.
    const Case cases[] = {
        {{"--analyze"}, "--analyze needs a value"},
        {{"--analyze", "a.qib", "--fl", "+1"}, "--fl takes a number"},
        {{"--analyze", "a.qib", "--fl", "1.2.3"}, "--fl takes a number"},
        {{"--analyze", "a.qib", "--fl", "."}, "--fl takes a number"},
        {{"--analyze", "a.qib", "--fu", "12345678901234567890123"}, "--fu takes a number"},
        {{"--analyze", "a.qib", "--points", "-3"}, "--points takes a whole number"},
        {{"--analyze", "a.qib", "--points", "1234567890"}, "--points takes a whole number"},
        {{"--analyze", "a.qib", "--params", "S21,"}, "not ''"},
        {{"--analyze", "a.qib", "--params", "S01"}, "not 'S01'"},
        {{"--analyze", "a.qib", "--params", "T21"}, "not 'T21'"},
        {{"--analyze", "a.qib", "--all", "--params", "S21"}, "--all and --params do not go together"},
        {{"--analyze", "a.qib", "--all=yes"}, "--all takes no value"},
        {{"--fl", "1"}, "--fl needs --analyze FILE"},
        {{"--analyze", "a.qib", "--keys", "k.txt"}, "--keys is not used with --analyze"},
        {{"--analyze", "a.qib", "--plot", "plot.jpg"}, "--plot writes a .png or an .svg file, not 'plot.jpg'"},
        {{"--analyze", "a.qib", "--plot", ".png"}, "not '.png'"},
        {{"--analyze", "a.qib", "--plot", "p.png", "--plot-scale", "0"}, "--plot-scale takes a whole number"},
        {{"--analyze", "a.qib", "--plot", "p.png", "--plot-scale", "9"}, "from 1 to 8, not '9'"},
        {{"--analyze", "a.qib", "--plot", "p.png", "--plot-scale", "2x"}, "not '2x'"},
        {{"--analyze", "a.qib", "--plot-scale", "2"}, "--plot-scale needs --plot PATH"},
        {{"--plot", "p.png"}, "--plot needs --analyze FILE"},
        {{"--analyze", "a.qib", "--plot", "p.png", "--out", "p.png"}, "--plot and --out name the same file, 'p.png'"},
        {{"--optimize", "a.qib", "--analyze", "b.qib"}, "--analyze and --optimize do not go together"},
        {{"--optimize", "a.qib", "--headless"}, "--headless is not used with --optimize"},
        {{"--optimize", "a.qib", "--params", "S21"}, "--params needs --analyze FILE"},
        {{"--analyze", "a.qib", "--vary", "a1=1:2"}, "--vary needs --optimize FILE"},
        {{"--optimize", "a.qib", "b.qib"}, "--optimize takes one FILE; 'b.qib' is one too many"},
        {{"--optimize", "a.qib", "--method", "best"}, "--method is local or global, not 'best'"},
        {{"--optimize", "a.qib", "--evaluations", "0"}, "--evaluations takes a whole number"},
        {{"--optimize", "a.qib", "--seconds", "-1"}, "--seconds takes a number of seconds above 0"},
        {{"--optimize", "a.qib", "--jobs", "two"}, "--jobs takes a whole number"},
        {{"--optimize", "a.qib", "--progress=yes"}, "--progress takes no value"},
    };
    for (const Case& c : cases) {
        // The last argument names the case, as most lists begin with the same --analyze or
        // --optimize.
        SCOPED_TRACE(c.arguments.back());
        CommandLine line;
        std::string error;
        EXPECT_FALSE(parse_command_line(c.arguments, line, error));
        EXPECT_NE(error.find(c.message_part), std::string::npos) << error;
    }
}

TEST(CommandLine, ArtworkOptionsFillTheRequest) {
    struct Case {
        std::vector<std::string> arguments;
        double drill_mm;
        double pad_mm;
    };
    // The first case gives no via options and so pins the defaults, a 0.4 mm drill in a 0.8 mm
    // pad. The second puts the file ahead of --artwork, so the parser has to recognise it as the
    // artwork's file although the mode comes later.
    const Case cases[] = {
        {{"--artwork", "gerber", "amp.qib", "--out", "out/amp"}, 0.4, 0.8},
        {{"amp.qib", "--via-pad=1.2", "--artwork=gerber", "--via-drill", "0.5", "--out=out/amp"}, 0.5, 1.2},
    };
    for (const Case& c : cases) {
        CommandLine line;
        std::string error;
        // A failed ASSERT leaves the whole test, so later cases do not run; going on would only
        // compare a request that was never filled.
        ASSERT_TRUE(parse_command_line(c.arguments, line, error)) << error;
        EXPECT_TRUE(line.artwork);
        EXPECT_FALSE(line.analyze);
        // Without a FILE value of its own, --artwork takes the circuit from the loose arguments.
        // It has to be moved out of them, or it would be used twice.
        EXPECT_EQ(line.artwork_files.file, "amp.qib");
        EXPECT_EQ(line.artwork_files.base, "out/amp");
        EXPECT_DOUBLE_EQ(line.artwork_files.vias.drill_mm, c.drill_mm);
        EXPECT_DOUBLE_EQ(line.artwork_files.vias.pad_mm, c.pad_mm);
        EXPECT_TRUE(line.program_arguments.empty()) << "the file is the artwork's, not the program's";
    }
}

TEST(CommandLine, ArtworkOptionsThatDoNotFitAreRefused) {
    struct Case {
        std::vector<std::string> arguments;
        const char* message_part;
    };
    // A drill of 0.8 meets the default pad of 0.8: equal sizes are refused, as the pad must be
    // strictly wider. "nan" needs its own case because C's number readers accept the word and
    // comparisons with the result are false, so a simple range test can let it through. The last
    // case has no mode at all, and its message names the three that take --out.
    const Case cases[] = {
        {{"--artwork", "pdf", "a.qib", "--out", "b"}, "--artwork takes gerber"},
        {{"--artwork", "gerber", "--out", "b"}, "needs the circuit FILE"},
        {{"--artwork", "gerber", "a.qib"}, "needs --out BASE"},
        {{"--artwork", "gerber", "a.qib", "c.qib", "--out", "b"}, "'c.qib' is one too many"},
        {{"--artwork", "gerber", "a.qib", "--out", "b", "--via-drill", "0"}, "--via-drill takes a size"},
        {{"--artwork", "gerber", "a.qib", "--out", "b", "--via-pad", "nan"}, "--via-pad takes a size"},
        {{"--artwork", "gerber", "a.qib", "--out", "b", "--via-pad", "11"}, "--via-pad takes a size"},
        {{"--artwork", "gerber", "a.qib", "--out", "b", "--via-drill", "0.8"}, "wider than --via-drill"},
        {{"--artwork", "gerber", "a.qib", "--out", "b", "--points", "5"}, "--points needs --analyze FILE"},
        {{"--artwork", "gerber", "a.qib", "--out", "b", "--headless"}, "--headless is not used with --artwork"},
        {{"--analyze", "a.qib", "--artwork", "gerber"}, "--analyze and --artwork do not go together"},
        {{"--analyze", "a.qib", "--via-pad", "1"}, "--via-pad needs --artwork gerber"},
        {{"a.qib", "--via-drill", "0.3"}, "--via-drill needs --artwork gerber"},
        {{"--out", "b"}, "--out needs --analyze FILE, --optimize FILE or --artwork gerber"},
    };
    for (const Case& c : cases) {
        // Most of these lists begin and end alike, so the expected message identifies the case.
        SCOPED_TRACE(c.message_part);
        CommandLine line;
        std::string error;
        EXPECT_FALSE(parse_command_line(c.arguments, line, error));
        EXPECT_NE(error.find(c.message_part), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace quib
