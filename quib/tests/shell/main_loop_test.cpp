// The main loop: the last key chooses the window, labels, replays left early, bad keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/arena.h"
#include "core/key_codes.h"
#include "screen/screen_layouts.h"
#include "screen/text_cells.h"
#include "shell/main_loop.h"
#include "tests/models/line_board.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/screen_text.h"

namespace quib::test {
namespace {

class MainLoopTest : public ShellTest {
protected:
    MainLoopTest() {
        Platform& platform = test_platform->platform;
        state->saved_text_mode = text_mode_colour_80x25;
        platform.console.set_text_mode(text_mode_font8x8);
        platform.graphics.init(vga_driver, vga_hi_mode);
        load_screen_layout(*state, vga_screen_layout());
        for (int window = 1; window <= 4; ++window) {
            write_field(*state, state->window_colours[window], state->window_labels[window - 1]);
        }
    }

    // Each handler notes its window and the mark on its label, then takes the next key.
    WindowHandlers recording_handlers(std::vector<std::uint8_t> keys) {
        next_keys = std::move(keys);
        WindowHandlers handlers;
        for (int window = 1; window <= 4; ++window) {
            handlers[window - 1] = [this, window](ProgramState& s) {
                const PartEntry& label = s.window_labels[window - 1];
                visits.push_back(std::to_string(s.current_window) + ":" +
                                 cell_text(screen(), label.row, label.column + 1, label.column + 2) + "/" +
                                 std::to_string(cell_colour(screen(), label.column + 1, label.row)));
                s.last_key = next_keys.at(visited++);
            };
        }
        return handlers;
    }

    std::vector<std::uint8_t> next_keys;
    std::size_t visited = 0;
    std::vector<std::string> visits;
};

TEST_F(MainLoopTest, TheLastKeyChoosesTheWindowUntilEscEndsTheProgram) {
    state->last_key = key_code::f3;
    const WindowHandlers handlers =
        recording_handlers({key_code::f1, key_code::f4, key_code::f2, key_code::f3, key_code::esc});
    EXPECT_EQ(exit_code_of([&] { run_main_loop(*state, handlers); }), 0);
    // The active window's label is marked "F" and its number in white while its handler runs.
    EXPECT_EQ(visits, (std::vector<std::string>{"3:F3/15", "1:F1/15", "4:F4/15", "2:F2/15", "3:F3/15"}));
    // The text mode of the start came back.
    EXPECT_FALSE(screen().graphics_active);
    EXPECT_EQ(test_platform->platform.console.text_mode(), text_mode_colour_80x25);
    EXPECT_EQ(text_row(1), "");
}

TEST_F(MainLoopTest, ALeftWindowsLabelGetsItsOwnColourBack) {
    state->last_key = key_code::f4;
    WindowHandlers handlers = recording_handlers({key_code::f3, key_code::esc});
    handlers[window_parts - 1] = [&](ProgramState& s) {
        const PartEntry& board_label = s.window_labels[window_board - 1];
        EXPECT_EQ(cell_colour(screen(), board_label.column + 1, board_label.row), s.window_colours[window_board]);
        s.last_key = key_code::esc;
    };
    EXPECT_EQ(exit_code_of([&] { run_main_loop(*state, handlers); }), 0);
}

// A layout window that returns while its replay still reads the key log (keys left for the
// layout are all the log can hold) leaves the end of the replay to the main loop, so the next
// window reads the keyboard, not the log.
TEST_F(MainLoopTest, AReplayTheLayoutWindowLeftEarlyIsEndedBeforeTheNextWindow) {
    arena_init(*state);
    set_up_board(*state, LineBoard{});
    state->last_key = key_code::f1;
    state->circuit_pending = true;
    WindowHandlers handlers = recording_handlers({key_code::f3, key_code::esc});
    handlers[window_layout - 1] = [](ProgramState& s) {
        s.live_input = false;
        s.last_key = key_code::f3;
    };
    bool live_in_parts = false;
    handlers[window_parts - 1] = [&](ProgramState& s) {
        live_in_parts = s.live_input && !s.circuit_pending;
        s.last_key = key_code::esc;
    };
    EXPECT_EQ(exit_code_of([&] { run_main_loop(*state, handlers); }), 0);
    EXPECT_TRUE(live_in_parts);
}

TEST_F(MainLoopTest, AKeyThatNamesNoWindowIsABrokenInvariant) {
    state->last_key = 'x';
    EXPECT_EQ(exit_code_of([&] { run_main_loop(*state, recording_handlers({})); }), 3);
}

}  // namespace
}  // namespace quib::test
