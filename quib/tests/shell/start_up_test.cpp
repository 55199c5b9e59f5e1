// Start-up: the program's arguments, the start-up screen, sweep points, too little memory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/key_codes.h"
#include "shell/init_graphics.h"
#include "shell/program_arguments.h"
#include "shell/start_up.h"
#include "tests/files/file_fixture.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/screen_text.h"

namespace quib::test {
namespace {

// Checks the way from program arguments to the first file read. read_program_arguments turns the
// words into switches and a name, start_up shows the start-up screen when no name was given and
// chooses the sweep points from the free memory, and read_first_file then fills the board, parts
// and arena. Tests that look at the design need both calls in that order. Endings are checked by
// exit code: 2 for Esc, 3 for too little memory, 4 for a graphics error.
TEST(ProgramArgumentsTest, TheFirstArgumentHoldsTheSwitches) {
    struct Case {
        std::vector<std::string> arguments;
        bool demonstration;
        bool black_and_white;
        std::string name;
    };
    // In the last row -D wins over -BW: black and white stays off and the name after it is ignored
    // in favour of setup.
    const Case cases[] = {
        {{}, false, false, "setup"},
        {{"amp"}, false, false, "amp"},
        {{"amp.old"}, false, false, "amp.old"},
        {{"-D"}, true, false, "setup"},
        {{"my-Design.qib"}, true, false, "setup"},  // "-D" inside a name still counts
        {{"my-design.qib"}, false, false, "my-design.qib"},
        {{"-BW", "amp"}, false, true, "amp"},
        {{"-BW"}, false, true, "setup"},
        {{"amp", "-D"}, false, false, "amp"},  // only the first argument is looked at
        {{"-BW-D", "amp"}, true, false, "setup"},
    };
    for (const Case& c : cases) {
        // front() on an empty vector is undefined, so the case without arguments needs its own
        // label.
        SCOPED_TRACE(c.arguments.empty() ? std::string("(none)") : c.arguments.front());
        const ProgramArguments read = read_program_arguments(c.arguments);
        EXPECT_EQ(read.demonstration, c.demonstration);
        EXPECT_EQ(read.black_and_white, c.black_and_white);
        EXPECT_EQ(read.file_name, c.name);
    }
}

using StartUpTest = ShellTest;

TEST_F(StartUpTest, NoNameShowsTheStartUpScreenWithTheSystemReport) {
    // 150 KiB is what the report shows below as "150k".
    use_free_memory(150 * 1024);
    queue_keys("Enter");
    start_up(*state, file, ProgramArguments{});
    EXPECT_EQ(test_platform->platform.console.text_mode(), text_mode_colour_80x25);
    EXPECT_TRUE(test_platform->backend.pending_keys.empty());
    // The screen was cleared after the key; what it showed before is on the last presented one.
    const Screen& shown = test_platform->backend.last_presented;
    // Reads one row by 1-based columns and drops the blanks at its end. For a blank row
    // find_last_not_of gives npos, and adding 1 wraps to 0, so the result is empty.
    const auto row = [&](int r) {
        std::string text;
        for (int column = 1; column <= text_columns; ++column) {
            text.push_back(static_cast<char>(shown.cell(column, r).ch));
        }
        return text.substr(0, text.find_last_not_of(' ') + 1);
    };
    // One blank, a corner, 76 line characters and a corner: the frame runs from column 2 to column
    // 79.
    EXPECT_EQ(row(2), " \xC9" + std::string(76, '\xCD') + "\xBB");
    EXPECT_EQ(row(24).substr(0, 16), " \xC8" + std::string(14, '\xCD'));
    // The 47 characters of the prompt follow a blank, the corner and 14 line characters, hence
    // offset 16; they sit in the middle of the 76.
    EXPECT_EQ(row(24).substr(16, 47), " Press Esc to abort, any other key to run Quib ");
    EXPECT_EQ(row(17), " \xBA" + std::string(12, ' ') +
                           "System Detected:            Operating Parameters:" + std::string(15, ' ') + "\xBA");
    EXPECT_NE(row(19).find("DOS version:  "), std::string::npos);
    EXPECT_NE(row(19).find("Working memory:   150k"), std::string::npos);
    EXPECT_NE(row(20).find("Graphics:     VGA"), std::string::npos);
    EXPECT_NE(row(20).find("Protected mode"), std::string::npos);
    EXPECT_EQ(shown.cell(2, 2).attr, 14);
    EXPECT_EQ(shown.cell(64, 22).ch, 219);
    EXPECT_EQ(shown.cell(64, 22).attr, 113);
    EXPECT_EQ(shown.cell(15, 20).attr, 15);
    EXPECT_EQ(shown.cell(15, 19).attr, 7);
    // Afterwards the screen is clear and the message colour back to its normal red.
    EXPECT_EQ(text_row(2), "");
    EXPECT_EQ(state->message_colour, 12);
}

TEST_F(StartUpTest, EscOnTheStartUpScreenEndsWithCodeTwoOnAClearScreen) {
    queue_keys("Esc");
    EXPECT_EQ(exit_code_of([&] { start_up(*state, file, ProgramArguments{}); }), 2);
    EXPECT_EQ(text_row(2), "");
    EXPECT_EQ(text_row(24), "");
}

TEST_F(StartUpTest, AnExtendedKeyOnTheStartUpScreenIsReadWhole) {
    queue_keys("F1 Esc");
    start_up(*state, file, ProgramArguments{});
    // F1 counts as any other key and start_up returns, leaving just the Esc unread. Had a part of
    // F1 been left behind, the next read would get that instead.
    EXPECT_EQ(test_platform->backend.pending_keys.size(), 1u);
}

TEST_F(StartUpTest, ANamedFileSkipsTheStartUpScreen) {
    ProgramArguments arguments;
    arguments.file_name = "amp";
    start_up(*state, file, arguments);
    // Nothing was presented at all, and no key was queued for it to wait on.
    EXPECT_EQ(test_platform->backend.presents, 0);
}

TEST_F(StartUpTest, TheFreeMemoryChoosesTheSweepPointsOfTheRun) {
    const struct {
        std::size_t kib;
        int points;
    } cases[] = {{81, 50}, {150, 100}, {151, 250}, {200, 250}, {201, 500}, {1000, 500}, {1001, 1000}, {4096, 1000}};
    // The sizes stand in pairs on both sides of each limit: 150 KiB still gives 100 points and 151
    // gives 250. 81 is one above the 80 that TooLittleMemoryIsFatal uses.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kib);
        use_free_memory(c.kib * 1024);
        ProgramArguments arguments;
        arguments.file_name = "missing";
        start_up(*state, file, arguments);
        EXPECT_EQ(state->max_points, c.points);
        // start_up has settled the number of points; the arrays are checked after the first file
        // is read, and a name that no file has is enough for that.
        read_first_file(*state, file, "missing");
        // One result record more than points for each of the four S fields, and as many curve nodes.
        EXPECT_EQ(state->results.points[3].size(), static_cast<std::size_t>(c.points) + 1);
        // With 81 KiB, for example, 50 points give 51 nodes.
        EXPECT_EQ(state->results.curve.size(), static_cast<std::size_t>(c.points) + 1);
    }
}

TEST_F(StartUpTest, TooLittleMemoryIsFatal) {
    // One KiB less than the smallest size that starts in the test above.
    use_free_memory(80 * 1024);
    ProgramArguments arguments;
    arguments.file_name = "amp";
    EXPECT_EQ(exit_code_of([&] { start_up(*state, file, arguments); }), 3);
    EXPECT_EQ(text_row(11).find("FATAL ERROR:") != std::string::npos, true);
    EXPECT_NE(text_row(12).find("Insufficient"), std::string::npos);
    EXPECT_NE(text_row(13).find("memory to run Quib"), std::string::npos);
}

TEST_F(StartUpTest, BlackAndWhiteMakesEveryWindowColourWhite) {
    ProgramArguments arguments;
    arguments.black_and_white = true;
    arguments.file_name = "amp";
    start_up(*state, file, arguments);
    // The colour tables are indexed by window number, from 1 to 4.
    for (int window = 1; window <= 4; ++window) {
        EXPECT_EQ(state->window_colours[window], 15);
        EXPECT_EQ(state->accent_colours[window], 15);
    }
}

TEST_F(StartUpTest, NoArgumentReadsTheSetupFileIntoTheFourWindowsStartingInTheParts) {
    queue_keys("Enter");
    start_up(*state, file, ProgramArguments{});
    // start_up has left the name to read in the state, here the default one, since no argument
    // gave another.
    read_first_file(*state, file, state->file_name.str());
    EXPECT_TRUE(screen().graphics_active);
    EXPECT_EQ(screen().height_px, vga_height_px);
    EXPECT_TRUE(state->arena.obtained());
    EXPECT_TRUE(board_ok(state->board));
    EXPECT_EQ(state->last_key, key_code::f3);
    // The parts window's row a, or the first row the check refused.
    EXPECT_GE(state->current_field, &state->parts.front());
    EXPECT_LE(state->current_field, &state->parts.back());
    EXPECT_TRUE(state->live_input);
    EXPECT_EQ(file.current_file_name.view(), "setup.qib");
    // The parts window with its first rows from the setup file, the board window under it.
    EXPECT_EQ(cell_text(screen(), 15, 1, 24).substr(0, 14), "\xC9\xCD F3 : PARTS ");
    EXPECT_EQ(cell_text(screen(), 16, 2, 23), "a tline 50\xEA 90\xF8");
    EXPECT_EQ(cell_text(screen(), 26, 1, 24).substr(0, 14), "\xC9\xCD F4 : BOARD ");
    EXPECT_EQ(cell_text(screen(), 27, 2, 23), "zd   50.000  \xEA");
    EXPECT_EQ(cell_text(screen(), 28, 2, 23), "fd    5.000 GHz");
    EXPECT_EQ(cell_text(screen(), 33, 2, 23), "Tab  microstrip");
}

TEST_F(StartUpTest, AFileWithoutABoardTakesTheSetupBoardAndTheArena) {
    // There is no \b section, so the board values checked below must come from the setup file,
    // while the part comes from this one.
    write_file("parts_only.qib", text_of({"\\p", "tline 50O 90D"}));
    ProgramArguments arguments;
    arguments.file_name = "parts_only";
    start_up(*state, file, arguments);
    read_first_file(*state, file, arguments.file_name);
    EXPECT_TRUE(state->arena.obtained());
    EXPECT_TRUE(board_ok(state->board));
    // The dielectric constant of the setup board, which shows that the board was really filled in
    // and not just accepted.
    EXPECT_DOUBLE_EQ(state->board.value(BoardParam::er), 9.8);
    EXPECT_EQ(state->parts[0].text.view(), "a tline 50\xEA 90\xF8");
}

TEST_F(StartUpTest, AFileWithALayoutWaitsForItsReplay) {
    write_file("drawn.qib", board_lines() + text_of({"\\p", "tline 50O 90D", "\\c", "  97   0  a", " 205   2  right"}));
    ProgramArguments arguments;
    arguments.file_name = "drawn.qib";
    start_up(*state, file, arguments);
    read_first_file(*state, file, arguments.file_name);
    // Reading leaves the layout as keys still to be replayed; the parts are not laid until the
    // windows run.
    EXPECT_TRUE(state->circuit_pending);
    EXPECT_FALSE(state->live_input);
}

TEST_F(StartUpTest, TheBoardsDisplayOptionChoosesTheScreen) {
    // Option 0 follows the adapter found, while option 1 takes the EGA driver and its
    // high-resolution mode even on a VGA.
    EXPECT_TRUE(choose_graphics(0, vga_driver).vga);
    EXPECT_FALSE(choose_graphics(0, ega_driver).vga);
    EXPECT_FALSE(choose_graphics(1, vga_driver).vga);
    EXPECT_EQ(choose_graphics(1, vga_driver).driver, ega_driver);
    EXPECT_EQ(choose_graphics(1, vga_driver).mode, ega_hi_mode);

    // Puts "d 1" directly under the \b heading. The cut drops the first four characters of
    // board_lines(), its own heading and line end, so it depends on how that text begins.
    write_file("ega.qib", text_of({"\\b", "d 1"}) + board_lines().substr(4));
    ProgramArguments arguments;
    arguments.file_name = "ega.qib";
    start_up(*state, file, arguments);
    read_first_file(*state, file, arguments.file_name);
    EXPECT_EQ(screen().height_px, ega_height_px);
    EXPECT_EQ(state->screen_layout.text_rows, 25);
    // The message area must follow the layout chosen for this screen, as the EGA screen is lower
    // than the VGA one.
    EXPECT_EQ(state->message_area.top, state->screen_layout.message_area.top);
}

TEST_F(StartUpTest, AModeTheAdapterCannotSetEndsWithTheGraphicsError) {
    // start_up is not called here, so the text mode to go back to is set by hand.
    state->saved_text_mode = text_mode_colour_80x25;
    // The VGA driver is paired with a mode that belongs to the EGA driver, so setting it fails.
    EXPECT_EQ(exit_code_of([&] { open_graphics(*state, vga_driver, ega_hi_mode); }), 4);
    EXPECT_FALSE(screen().graphics_active);
    EXPECT_EQ(text_row(1), "Graphics error: The graphics driver has no such mode");
}

}  // namespace
}  // namespace quib::test
