// The program run headless from key scripts: help, cursor, typed-ahead keys, demonstration.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/headless/png_file.h"
#include "platform/screen.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

namespace quib::test {
namespace {

const std::string program = QUIB_PROGRAM;
const std::string example_design = QUIB_EXAMPLE_DESIGN;

std::uint32_t rgb(int palette_index) {
    const Rgb& colour = default_palette()[static_cast<std::size_t>(palette_index)];
    return (colour.r << 16) | (colour.g << 8) | colour.b;
}

// The screen runs headless from key scripts; screenshots show it as the window would.
class QuibRun : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return folder.file(name); }
    void write_file(const std::string& name, const std::string& text) const { std::ofstream(path(name)) << text; }
    Image picture(const std::string& name) const {
        Image image;
        std::string error;
        EXPECT_TRUE(read_png(path(name), image, error)) << error;
        return image;
    }
    // Whether any pixel of the text cell (column, row from 1) has the palette colour.
    static bool cell_shows(const Image& image, int column, int row, int palette_index) {
        for (int y = 14 * (row - 1); y < 14 * row; ++y) {
            for (int x = 8 * (column - 1); x < 8 * column; ++x) {
                if (image.at(x, y) == rgb(palette_index)) {
                    return true;
                }
            }
        }
        return false;
    }
    RunOptions in_folder(bool without_display = false) const {
        RunOptions options;
        options.working_folder = folder.file("");
        options.without_display = without_display;
        return options;
    }
    ProgramRun run_with_keys(const std::string& keys, std::vector<std::string> arguments) {
        write_file("keys.txt", keys);
        arguments.insert(arguments.begin(), {"--keys", path("keys.txt")});
        return run_program(program, arguments, in_folder());
    }

    TempFolder folder;
};

TEST_F(QuibRun, WithoutADisplayTheDesignRunsHeadlessAndTheLastScreenIsWrittenWhereItSays) {
    const ProgramRun run = run_program(program, {example_design}, in_folder(true));
    EXPECT_EQ(run.exit_code, 0) << run.standard_error;
    EXPECT_NE(run.standard_error.find("quib-screenshot.png"), std::string::npos);
    const Image image = picture("quib-screenshot.png");
    ASSERT_EQ(image.height, 480);
    // The four windows in their colours: layout yellow, plot light cyan, parts green, board
    // magenta, each label's key marked in white only while the window is active.
    EXPECT_TRUE(cell_shows(image, 33, 1, 14));
    EXPECT_TRUE(cell_shows(image, 40, 18, 11));
    EXPECT_TRUE(cell_shows(image, 10, 15, 10));
    EXPECT_TRUE(cell_shows(image, 10, 26, 13));
    EXPECT_TRUE(cell_shows(image, 4, 15, 15));   // "F3": the parts window is active
    EXPECT_FALSE(cell_shows(image, 4, 26, 15));  // "F4" in the board's own colour
    // Rows from the file and the board under them.
    EXPECT_TRUE(cell_shows(image, 2, 16, 7));
    EXPECT_TRUE(cell_shows(image, 2, 33, 7));
}

TEST_F(QuibRun, HelpTwiceAndTheBackgroundTwiceLeaveTheScreenAsItWas) {
    const std::string keys = "screenshot:" + path("before.png") + " F10 screenshot:" + path("help.png") +
                             " F10 screenshot:" + path("after_help.png") + " F5 screenshot:" + path("blue.png") +
                             " F5 screenshot:" + path("after_f5.png") + " Esc Esc\n";
    const ProgramRun run = run_with_keys(keys, {example_design});
    EXPECT_EQ(run.exit_code, 0) << run.standard_error;
    const Image before = picture("before.png");
    EXPECT_NE(picture("help.png").rgb, before.rgb);
    EXPECT_EQ(picture("after_help.png").rgb, before.rgb);
    // F5 shows colour 1 where the screen is black; a second F5 brings the black back.
    EXPECT_EQ(picture("blue.png").at(100, 135), rgb(1));
    EXPECT_EQ(before.at(100, 135), rgb(0));
    EXPECT_EQ(picture("after_f5.png").rgb, before.rgb);
}

// In every window, also over the extra parts rows and beside the large chart, and on both
// screens: the second F10 puts back every pixel the help covered (the layout window's help
// covers the plot fields, with their curve symbols and the marker's read-outs).
TEST_F(QuibRun, HelpTwiceInEveryWindowLeavesTheScreenAsItWas) {
    std::ifstream example(example_design, std::ios::binary);
    std::string ega((std::istreambuf_iterator<char>(example)), std::istreambuf_iterator<char>());
    const std::size_t display = ega.find("d      0");
    ASSERT_NE(display, std::string::npos);
    ega.replace(display, 8, "d      1");
    write_file("ega.qib", ega);
    struct Case {
        const char* what;
        std::string keys;  // into the window
    };
    const Case cases[] = {
        {"layout", "F1"},
        {"plot", "F2"},
        {"plot beside the large chart", "F2 Alt+S"},
        {"parts", "Down"},
        {"parts with rows j to r", "Tab"},
        {"board", "F4"},
        {"board over rows j to r", "Tab F4"},
    };
    for (const std::string& design : {example_design, path("ega.qib")}) {
        for (const Case& c : cases) {
            if (design != example_design && c.keys == "F2 Alt+S") {
                continue;  // no large chart on EGA
            }
            SCOPED_TRACE(design + ": " + c.what);
            const std::string keys = c.keys + " screenshot:" + path("before.png") +
                                     " F10 screenshot:" + path("help.png") + " F10 screenshot:" + path("after.png") +
                                     " Esc Esc\n";
            const ProgramRun run = run_with_keys(keys, {design});
            EXPECT_EQ(run.exit_code, 0) << run.standard_error;
            const Image before = picture("before.png");
            EXPECT_NE(picture("help.png").rgb, before.rgb);
            EXPECT_EQ(picture("after.png").rgb, before.rgb);
        }
    }
}

// The board and plot windows' help covers their fields: no field cursor blinks over it. The
// parts window's help leaves row a, its current row then, and its cursor, in view.
TEST_F(QuibRun, TheFieldCursorNeverBlinksOverAHelpText) {
    struct Case {
        const char* keys;
        int column;  // the current field's cursor cell
        int row;
        bool cursor_shown;
    };
    const Case cases[] = {
        {"F4", 6, 27, true},     {"F4 F10", 6, 27, false}, {"F2", 9, 2, true},
        {"F2 F10", 9, 2, false}, {"F10", 4, 16, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        const ProgramRun run =
            run_with_keys(std::string(c.keys) + " screenshot:" + path("shot.png") + " Esc Esc\n", {example_design});
        EXPECT_EQ(run.exit_code, 0) << run.standard_error;
        const Image shot = picture("shot.png");
        // The cursor's two lines across the bottom of the cell, in white.
        bool white_lines = true;
        for (int y = 14 * c.row - 2; y < 14 * c.row; ++y) {
            for (int x = 8 * (c.column - 1); x < 8 * c.column; ++x) {
                white_lines = white_lines && shot.at(x, y) == rgb(15);
            }
        }
        EXPECT_EQ(white_lines, c.cursor_shown);
    }
}

// The file name stands where no frame line or curve runs: every frame line next to it is
// whole, on both screens, with the stored curves plotted, after a sweep and after a replay.
TEST_F(QuibRun, TheFileNameLineCutsNoFrameLine) {
    std::ifstream example(example_design, std::ios::binary);
    std::string ega((std::istreambuf_iterator<char>(example)), std::istreambuf_iterator<char>());
    ega.replace(ega.find("d      0"), 8, "d      1");
    write_file("ega.qib", ega);
    struct Line {
        int column;  // a frame side: every cell from the first row to the last shows its colour
        int first_row;
        int last_row;
        int colour;
    };
    struct Case {
        std::string design;
        int name_column;  // where "file : " starts
        int name_row;
        std::vector<Line> lines;
    };
    const Case cases[] = {
        // The plot window's right side, the Smith chart's and the layout window's bottom.
        {example_design, 31, 17, {{80, 18, 34, 11}, {53, 1, 17, 11}, {52, 1, 16, 14}}},
        // The plot window's right side and the sides of the plot fields' frame.
        {path("ega.qib"), 62, 24, {{80, 13, 25, 11}, {56, 14, 24, 2}, {79, 14, 24, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.design);
        // A sweep; a new board type, whose replay writes its status over the name.
        for (const char* keys : {"", "F2 p", "F4 Tab Tab Tab F1"}) {
            SCOPED_TRACE(keys);
            const ProgramRun run =
                run_with_keys(std::string(keys) + " screenshot:" + path("shot.png") + " Esc Esc\n", {c.design});
            EXPECT_EQ(run.exit_code, 0) << run.standard_error;
            const Image shot = picture("shot.png");
            EXPECT_TRUE(cell_shows(shot, c.name_column, c.name_row, 15));
            for (const Line& line : c.lines) {
                for (int row = line.first_row; row <= line.last_row; ++row) {
                    EXPECT_TRUE(cell_shows(shot, line.column, row, line.colour)) << line.column << ", " << row;
                }
            }
            if (c.design == example_design) {
                // The plot rectangle's bottom right corner, between the last grid lines.
                for (int y = 420; y < 460; ++y) {
                    EXPECT_EQ(shot.at(608, y), rgb(10)) << y;
                }
                for (int x = 580; x <= 600; ++x) {
                    EXPECT_EQ(shot.at(x, 460), rgb(10)) << x;
                }
            }
        }
    }
}

TEST_F(QuibRun, TheHelpOfEachWindow) {
    const std::string keys = "F10 screenshot:" + path("parts_help.png") +
                             " F10 F4 F10 screenshot:" + path("board_help.png") + " F10 Esc Esc\n";
    const ProgramRun run = run_with_keys(keys, {example_design});
    EXPECT_EQ(run.exit_code, 0) << run.standard_error;
    const Image parts_help = picture("parts_help.png");
    // The help title in the parts window's colour, its keys in white over the board window.
    EXPECT_TRUE(cell_shows(parts_help, 8, 15, 10));
    EXPECT_TRUE(cell_shows(parts_help, 2, 27, 15));
    EXPECT_TRUE(cell_shows(parts_help, 12, 27, 7));
    const Image board_help = picture("board_help.png");
    EXPECT_TRUE(cell_shows(board_help, 2, 27, 15));
    EXPECT_TRUE(cell_shows(board_help, 8, 27, 7));
}

// A sweep looks for h between points without waiting: the script's next keys wait for the
// plot to be done, and only a key typed ahead halts it.
TEST_F(QuibRun, TheSweepTakesOnlyAKeyTypedAheadFromTheScript) {
    struct Case {
        const char* key_after_p;
        bool curves_drawn;
    };
    const Case cases[] = {{"", true}, {"ahead:h", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key_after_p);
        const ProgramRun run = run_with_keys(
            std::string("F2 p ") + c.key_after_p + " screenshot:" + path("plot.png") + " Esc Esc\n", {example_design});
        EXPECT_EQ(run.exit_code, 0) << run.standard_error;
        const Image plot = picture("plot.png");
        bool red_in_plot = false;
        for (int y = 260; y < 450; ++y) {
            for (int x = 250; x < 600; ++x) {
                red_in_plot = red_in_plot || plot.at(x, y) == rgb(12);
            }
        }
        EXPECT_EQ(red_in_plot, c.curves_drawn);
        // "HALT" in the message rows only when halted.
        EXPECT_EQ(cell_shows(plot, 10, 12, 12), !c.curves_drawn);
    }
}

// The artwork beeps "Press h to halt" just before its bands: an h after the labels waits for
// the print to be done (and then only beeps), one typed ahead halts it before any band.
TEST_F(QuibRun, TheArtworkTakesOnlyAKeyTypedAheadFromTheScript) {
    struct Case {
        const char* key_after_labels;
        bool printed;
    };
    const Case cases[] = {{"h", true}, {"ahead:h", false}};
    // The last band of a whole print lies below the circuit: one blank column.
    const std::string blank_last_band("\x1bL\x01\x00\x00\r\x1bJ", 8);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key_after_labels);
        std::filesystem::remove(path("artwork.prn"));
        const ProgramRun run = run_with_keys(std::string("F2 Ctrl+A \"Mask\" Enter Enter ") + c.key_after_labels +
                                                 " screenshot:" + path("art.png") + " Esc Esc\n",
                                             {example_design});
        EXPECT_EQ(run.exit_code, 0) << run.standard_error;
        std::ifstream in(path("artwork.prn"), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const bool whole = bytes.size() > 9 && bytes.compare(bytes.size() - 9, 8, blank_last_band) == 0;
        EXPECT_EQ(whole, c.printed) << bytes.size() << " bytes";
        EXPECT_EQ(cell_shows(picture("art.png"), 10, 12, 12), !c.printed) << "HALT in the message rows";
    }
}

TEST_F(QuibRun, ADemonstrationTypesDrawsPlotsAndSavesFromStandardInput) {
    // The setup file in the working folder is found first; its rows are lines only.
    write_file("setup.qib",
               "\\b\r\nzd 50 Ohms\r\nfd 5 GHz\r\ner 9.8\r\nh 0.635 mm\r\ns 25.4 mm\r\nc 0 mm\r\nr 0.01 mm\r\n"
               "a 0 mm\r\np 4\r\nm 0.6\r\n\\k\r\ndu 0\r\ndl -40\r\nfl 1\r\nfu 9\r\npts 21\r\nsr 1\r\nS 21\r\n\\p\r\n");
    RunOptions options = in_folder();
    // Row a typed, F1, a and Right lay it, 1 and 2 join both connectors, F2 and p plot it,
    // Ctrl+S saves it under the name on the next line, Esc Esc ends.
    options.standard_input =
        "116\n32\n53\n48\n234\n32\n57\n48\n248\n187\n97\n205\n50\n203\n49\n188\n112\n19\n"
        "line\n27\n27\n";
    write_file("keys.txt", "Enter\n");
    const ProgramRun run = run_program(program, {"-D", "--keys", path("keys.txt")}, options);
    EXPECT_EQ(run.exit_code, 0) << run.standard_error;
    std::ifstream saved(path("line.qib"), std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(saved), std::istreambuf_iterator<char>()};
    EXPECT_NE(text.find("t 50O 90D"), std::string::npos) << text;
    EXPECT_NE(text.find("\\s{parameters}"), std::string::npos);
    EXPECT_NE(text.find(" 205   2  right"), std::string::npos);
}

TEST_F(QuibRun, SDuringADemonstrationEndsWithCodeOne) {
    RunOptions options = in_folder();
    options.standard_input = "187\n200\n200\n200\n";
    write_file("keys.txt", "Enter S\n");
    const ProgramRun run = run_program(program, {"-D", "--keys", path("keys.txt")}, options);
    EXPECT_EQ(run.exit_code, 1) << run.standard_error;
}

// The program ending before it read all of its input is what such tests look at: the test
// itself must live through it (a pipe would end it by SIGPIPE, or block past 64 KiB).
TEST_F(QuibRun, AProgramThatEndsWithoutReadingItsInputLeavesTheTestRunning) {
    RunOptions options = in_folder();
    options.standard_input = std::string(1 << 20, '7');
    const ProgramRun run = run_program("/bin/true", {}, options);
    EXPECT_EQ(run.exit_code, 0);
}

TEST_F(QuibRun, EscOnTheStartUpScreenEndsWithCodeTwo) {
    const ProgramRun run = run_with_keys("Esc\n", {});
    EXPECT_EQ(run.exit_code, 2) << run.standard_error;
}

// A file manager passes the design's path with --file: a "-D" in a folder's name must not start
// the demonstration, whose start-up screen would take the Esc and end with 2.
TEST_F(QuibRun, AFileGivenWithFileIsTheDesignWhateverItsPathHolds) {
    std::filesystem::create_directory(path("RF-Designs"));
    std::filesystem::copy_file(example_design, path("RF-Designs/x.qib"));
    struct Case {
        std::vector<std::string> arguments;
        int exit_code;
    };
    const Case cases[] = {
        {{path("RF-Designs/x.qib")}, 2},
        {{"--file", path("RF-Designs/x.qib")}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        const ProgramRun run = run_with_keys("screenshot:" + path("shot.png") + " Esc Esc\n", c.arguments);
        EXPECT_EQ(run.exit_code, c.exit_code) << run.standard_error;
    }
    EXPECT_TRUE(cell_shows(picture("shot.png"), 2, 16, 7)) << "the design's rows";
}

TEST_F(QuibRun, BadCommandLinesAreRefusedBeforeAnythingRuns) {
    write_file("bad.txt", "F1\nF13\n");
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    const Case cases[] = {
        {{"--keys", path("bad.txt"), "--screenshot", path("never.png")}, "line 2"},
        {{"--keys", path("missing.txt")}, "missing.txt"},
        {{"--colour"}, "unknown option --colour"},
        {{"--file", path("a.qib"), path("b.qib")}, "'" + path("b.qib") + "' is one too many"},
        {{"--file", "/" + std::string(127, 'd')}, "at most 127 characters"},
        {{"--analyze", example_design, "--file", path("a.qib")}, "--file is not used with --analyze"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        const ProgramRun run = run_program(program, c.arguments, in_folder());
        EXPECT_EQ(run.exit_code, 2);
        EXPECT_NE(run.standard_error.find(c.message), std::string::npos) << run.standard_error;
    }
    EXPECT_FALSE(std::filesystem::exists(path("never.png")));
}

TEST(ProgramOptions, HelpAndVersion) {
    const ProgramRun help = run_program(program, {"--help"});
    EXPECT_EQ(help.exit_code, 0);
    EXPECT_NE(help.standard_output.find("--headless"), std::string::npos);
    const ProgramRun version = run_program(program, {"--version"});
    EXPECT_EQ(version.exit_code, 0);
    EXPECT_EQ(version.standard_output.rfind("quib ", 0), 0u);
}

}  // namespace
}  // namespace quib::test
