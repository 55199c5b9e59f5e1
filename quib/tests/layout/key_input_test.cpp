// `get_key`: demonstration input, keys translated by window, the cursor while waiting.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "layout/layout_editor.h"
#include "layout/replay.h"
#include "screen/key_input.h"
#include "screen/text_cells.h"
#include "tests/layout/layout_fixture.h"
#include "tests/support/test_platform.h"

namespace quib::test {
namespace {

using Keys = std::vector<int>;

class KeyInputTest : public LayoutTest {
protected:
    // Ask for exactly as many keys as the input holds: one read more meets the end of the input,
    // which ends the program.
    Keys read_keys(std::size_t count) {
        Keys keys;
        for (std::size_t k = 0; k < count; ++k) {
            // as the windows read them: the layout window with its own reader
            (state->current_window == window_layout ? get_layout_key : get_key)(*state);
            keys.push_back(state->last_key);
        }
        return keys;
    }
};

TEST_F(KeyInputTest, DemonstrationInputGivesOneKeyPerLineAndEndsTheProgramAtItsEnd) {
    struct Case {
        const char* input;
        Keys keys;
    };
    // The key is the number a line begins with, cut to eight bits: 300 gives 300 - 256 = 44 and -1
    // gives 255. Lines without a leading number, such as "abc" or "x1", and a number too large to
    // read are skipped. The last line counts even without a line end.
    const Case cases[] = {
        {"65\n66\n", {65, 66}},
        {"  7 and the rest of the line\n", {7}},
        {"abc\n12\n", {12}},
        {"300\n-1\n+5\n", {44, 255, 5}},
        {"\n \n9\r\n", {9}},
        {"152\n205\n", {152, 205}},  // no translation: Alt+O and Right stay as typed
        {"99999999999999999999\n3\n", {3}},
        {"x1\n1x\n", {1}},
        {"4", {4}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.input << '"');
        std::istringstream input(c.input);
        // The state is shared by all cases, so each one sets its input and window again and turns
        // graphics on, which the exit of the case before has closed.
        state->demo_input = &input;
        state->demonstration = true;
        state->current_window = window_parts;
        state->platform.graphics.init(vga_driver, vga_hi_mode);
        EXPECT_EQ(read_keys(c.keys.size()), c.keys);
        // One read past the expected keys must end the program with code 1, leaving graphics and
        // restoring the text mode checked below.
        EXPECT_EQ(exit_code_of([&] { get_key(*state); }), 1);
        EXPECT_FALSE(state->platform.graphics.active());
        EXPECT_EQ(state->platform.console.text_mode(), text_mode_colour_80x25);
    }
}

TEST_F(KeyInputTest, KeyboardKeysAreTranslatedForTheWindowTheyAreTypedIn) {
    struct Case {
        int window;
        Keys keys;
    };
    // The same six strokes are typed in each window. 35 and '#' are the same value, so the rows
    // differ only in Alt+M: 230 in the layout and parts windows, but 178 in the plot window, the
    // code Shift+Down also gives.
    const Case cases[] = {
        {window_layout, {35, 230, 182, 178, 189, 'a'}},
        {window_parts, {'#', 230, 182, 178, 189, 'a'}},
        {window_plot, {'#', 178, 182, 178, 189, 'a'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "window " << c.window);
        state->current_window = c.window;
        queue_keys("Shift+3 Alt+M Shift+Right Shift+Down F3 a");
        EXPECT_EQ(read_keys(c.keys.size()), c.keys);
        // A key left over would mean that one stroke had been read as more than one key.
        EXPECT_TRUE(test_platform->backend.pending_keys.empty());
    }
}

TEST_F(KeyInputTest, TheLayoutCursorIsShownWhileTheKeyIsAwaitedAndRemovedAfterwards) {
    const Screen& screen = test_platform->platform.screen;
    // This has to be a copy, since the screen itself is drawn on during the wait.
    const std::vector<std::uint8_t> before = screen.pixels;
    const int x = state->cursor.pixel_x;
    const int y = state->cursor.pixel_y;
    state->current_window = window_layout;
    queue_keys("Right");
    get_layout_key(*state);
    EXPECT_EQ(state->last_key, 205);
    // By now the cursor is off the screen again, so its pixels are looked for in the last frame
    // the backend was shown.
    EXPECT_EQ(test_platform->backend.last_presented.pixel(x, y), 15);
    EXPECT_EQ(test_platform->backend.last_presented.pixel(x + 3, y + 3), 15);
    EXPECT_TRUE(screen.pixels == before) << "the cursor was left on the screen";
}

// Typed keys arrive when the clock reaches their time; until then a poll waits as asked.
// Every presented frame records whether the cursor lines of one cell are lit.
class TimedKeysBackend : public FakeBackend {
public:
    // The clock moves by the wait asked for, so blinking can be tested to the millisecond without
    // real waiting. Once the timed keys are used up, the base class answers.
    bool poll_keys(KeyQueue& queue, int wait_ms) override {
        if (timed_keys.empty()) {
            return FakeBackend::poll_keys(queue, wait_ms);
        }
        const auto& [due_ms, key] = timed_keys.front();
        // A wait that reaches the due time delivers the key: at 800 with a wait of 200, a key due
        // at 1000 arrives in this poll and the clock stops at 1000.
        if (clock_ms + static_cast<std::uint64_t>(wait_ms) < due_ms) {
            clock_ms += static_cast<std::uint64_t>(wait_ms);
            return true;
        }
        // A key that was already due must not turn the clock back.
        clock_ms = std::max(clock_ms, due_ms);
        // The key is a reference into the list's first entry, so it must be queued before that
        // entry is erased.
        queue.push_back(key);
        timed_keys.erase(timed_keys.begin());
        return true;
    }
    void present(const Screen& screen) override {
        FakeBackend::present(screen);
        frames.emplace_back(clock_ms, lit_lines(screen));
    }
    // Lines of the watched cell, from its bottom up, that are entirely colour 15.
    int lit_lines(const Screen& screen) const {
        // The count stops at the first line with a pixel of another colour, so it is the unbroken
        // height of the cursor from the bottom of the cell.
        int lines = 0;
        for (int y = cell_height_px * watched_row - 1; y >= cell_height_px * (watched_row - 1); --y) {
            for (int x = cell_width_px * (watched_column - 1); x < cell_width_px * watched_column; ++x) {
                if (screen.pixel(x, y) != 15) {
                    return lines;
                }
            }
            ++lines;
        }
        return lines;
    }

    // Entries must be in order of their due times, since only the first is looked at.
    std::vector<std::pair<std::uint64_t, Keystroke>> timed_keys;
    std::vector<std::pair<std::uint64_t, int>> frames;
    // Column and row count from 1, as the pixel ranges in lit_lines expect.
    int watched_column = 1;
    int watched_row = 1;
};

// The parts window with row a as the current field and its cursor on the first editable place.
class FieldCursorTest : public ::testing::Test {
protected:
    FieldCursorTest() {
        // Throwing from the hook brings a program exit back to the test, where it can be caught.
        platform.exit_hook = [](int code) { throw ProgramExit{code}; };
        platform.graphics.init(vga_driver, vga_hi_mode);
        PartEntry& row = state.parts[0];
        row.column = 3;
        row.row = 16;
        row.text.assign("a tline 50 3mm");
        row.cursor = 2;
        state.field_cursor = 2;
        write_field(state, 7, row);
        state.current_window = window_parts;
        state.current_field = &row;
        // The field begins at column 3 and its cursor stands 2 characters in, which makes column
        // 5.
        backend.watched_column = 5;
        backend.watched_row = 16;
    }

    // The order of these three matters: the platform is built on the backend and the state on the
    // platform, and they are destroyed the other way round.
    TimedKeysBackend backend;
    Platform platform{backend, TestPlatform::small_options()};
    ProgramState state{platform};
};

TEST_F(FieldCursorTest, BlinksEvery200MillisecondsUntilAKeyComesAndLeavesTheCellAsItWas) {
    struct Case {
        bool insert_mode;
        int lines;
    };
    // The cursor is 2 lines high when overwriting and 6 in insert mode.
    const Case cases[] = {{false, 2}, {true, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "insert mode " << c.insert_mode);
        state.insert_mode = c.insert_mode;
        backend.frames.clear();
        const std::uint64_t start_ms = backend.clock_ms;
        // The clock runs on from case to case, so the key's time is set from the start of this
        // one. 1000 ms leave five blink periods of 200 ms before it.
        backend.timed_keys = {{start_ms + 1000, Keystroke{'x', 45, false}}};
        const std::vector<std::uint8_t> before = platform.screen.pixels;
        get_key(state);
        EXPECT_EQ(state.last_key, 'x');
        EXPECT_EQ(backend.clock_ms, start_ms + 1000);
        std::vector<bool> shown_at(5, false);
        std::vector<bool> seen_at(5, false);
        for (const auto& [clock_ms, lines] : backend.frames) {
            // A frame at 450 ms falls in slot 450 / 200 = 2, when the cursor is lit. Frames from
            // 1000 ms on, when the key has come, fall outside the five slots and are not judged.
            // If a slot has several frames, the last one decides.
            const std::uint64_t slot = (clock_ms - start_ms) / 200;
            if (slot < 5) {
                EXPECT_TRUE(lines == 0 || lines == c.lines) << "at " << clock_ms - start_ms << " ms: " << lines;
                seen_at[slot] = true;
                shown_at[slot] = lines == c.lines;
            }
        }
        // Without this check a slot with no frame at all would pass for one with the cursor
        // hidden.
        EXPECT_EQ(seen_at, std::vector<bool>(5, true));
        EXPECT_EQ(shown_at, (std::vector<bool>{true, false, true, false, true}));
        EXPECT_TRUE(platform.screen.pixels == before) << "the cursor was left on the screen";
    }
}

TEST_F(FieldCursorTest, TheEndOfTheInputWhileTheCursorBlinksEndsTheProgram) {
    // No exit code is -1 here, so the value shows whether the program ended at all. With no timed
    // key set, the first poll already goes to the base class, which has nothing queued; the
    // expected code is 0, unlike the 1 at the end of demonstration input.
    int exit_code = -1;
    try {
        get_key(state);
    } catch (const ProgramExit& exit) {
        exit_code = exit.code;
    }
    EXPECT_EQ(exit_code, 0);
}

TEST_F(KeyInputTest, KeysTypedDuringAReplayWaitUntilItHasEnded) {
    // A first run records the log that is replayed below: the part is chosen with 'a' and laid
    // twice to the right.
    set_part(0, "tline 50Ω 3mm");
    run_layout("a Right Right");
    ASSERT_EQ(logged_keys(), (std::vector<std::uint8_t>{'a', 205, 205}));
    const double start_x = state->port_nets[0]->x_mm;

    // Left is typed while the log is replayed: it must come after the two recorded Rights,
    // stepping back over the second part.
    queue_keys("Left F3");
    state->last_key = 187;
    start_replay(*state);
    state->current_window = window_layout;
    layout_window(*state);

    // F3, typed after Left, is the last key read and lets the layout window return.
    EXPECT_EQ(state->last_key, 189);
    EXPECT_TRUE(test_platform->backend.pending_keys.empty());
    // Left (203) stands after the recorded keys, so it was neither lost nor mixed into the replay;
    // F3 is not logged.
    EXPECT_EQ(logged_keys(), (std::vector<std::uint8_t>{'a', 205, 205, 203}));
    // Two parts of 3 mm bring the cursor to 6 mm from the start, and Left takes it back over one
    // of them to 3 mm. Stepping back removes no part, so both placements still count.
    EXPECT_NEAR(state->cursor.x_mm, start_x + 3.0, 1e-9);
    EXPECT_EQ(state->parts[0].placements, 2);
}

}  // namespace
}  // namespace quib::test
