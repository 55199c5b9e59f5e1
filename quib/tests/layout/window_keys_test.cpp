// The keys every window shares: Esc twice, F10 twice restoring the window, F5.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "screen/message_area.h"
#include "screen/screen_layouts.h"
#include "screen/text_cells.h"
#include "screen/window_keys.h"
#include "tests/core/core_fixture.h"
#include "tests/support/screen_text.h"

namespace quib::test {
namespace {

// The VGA screen with its layout loaded and parts row a as the current field.
class WindowKeysTest : public CoreTest {
protected:
    // Brings the screen up by hand: text mode, graphics, message hooks, then the screen layout,
    // and only then a field drawn on it. Row a becomes the current field, which lets a test see
    // whether a key handler leaves it alone.
    WindowKeysTest() {
        Platform& platform = state->platform;
        platform.console.set_text_mode(text_mode_font8x8);
        platform.graphics.init(vga_driver, vga_hi_mode);
        install_message_hooks(*state);
        load_screen_layout(*state, vga_screen_layout());
        PartEntry& row = state->parts[0];
        row.column = 3;
        row.row = 16;
        row.text.assign("a tline 50 3mm");
        write_field(*state, 7, row);
        state->current_field = &row;
        state->current_window = window_parts;
    }

    const Screen& screen() const { return test_platform->platform.screen; }
    // Queues keystrokes for the code under test to read later, so it has to be called before the
    // function that waits for a key.
    void type(const std::vector<Keystroke>& keys) {
        for (const Keystroke& key : keys) {
            test_platform->backend.pending_keys.push_back(key);
        }
    }
};

// The result is passed on in last_key: a second Esc leaves 27 there, and the other keys tried
// leave 0, so the key that resumes the window is not also carried out in it.
TEST_F(WindowKeysTest, EscAsksForASecondEscAndAnyOtherKeyResumesTheWindow) {
    struct Case {
        const char* name;
        Keystroke key;
        int last_key;
    };
    // A keystroke begins with its character code and scan code. F2 and Right have character 0 and
    // differ only in the scan code, so both kinds of key are covered.
    const Case cases[] = {
        {"Esc", {27, 1, false}, 27},  {"x", {'x', 45, false}, 0},    {"F2", {0, 60, false}, 0},
        {"Right", {0, 77, false}, 0}, {"Enter", {13, 28, false}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts as it stands after the first Esc, so a 0 afterwards shows that the value was
        // really cleared.
        state->last_key = 27;
        type({c.key});
        confirm_exit(*state);
        EXPECT_EQ(int{state->last_key}, c.last_key);
        // The question is already gone from the live screen when confirm_exit returns. The last
        // presented picture still holds it, so the text is read there and the live rows are
        // checked for blanks further down.
        const Screen& asked = test_platform->backend.last_presented;
        EXPECT_EQ(cell_text(asked, 11, 2, 23), "  Exit? Type Esc to");
        EXPECT_EQ(cell_text(asked, 12, 2, 23), "  confirm, or other");
        EXPECT_EQ(cell_text(asked, 13, 2, 23), "    key to resume");
        EXPECT_TRUE(state->messages.all_empty());
        for (int row = 11; row <= 13; ++row) {
            EXPECT_EQ(cell_text(screen(), row, 2, 23), "") << "row " << row;
        }
        EXPECT_EQ(state->current_field, &state->parts[0]);
    }
}

TEST_F(WindowKeysTest, F10TwiceRestoresTheWindowExactly) {
    struct Case {
        int window;
        const char* label;
        const char* help_title;  // as read back, its closing blank cut
    };
    // The help title is as wide as the label it replaces, as " HELP" has five characters like "F1
    // : ". With its closing blank " LAYOUT HELP " fills the same 13 cells as " F1 : LAYOUT ", and
    // nothing of the label is left over.
    const Case cases[] = {
        {window_layout, " F1 : LAYOUT ", " LAYOUT HELP"},
        {window_plot, " F2 : PLOT ", " PLOT HELP"},
        {window_parts, " F3 : PARTS ", " PARTS HELP"},
        {window_board, " F4 : BOARD ", " BOARD HELP"},
    };
    const CellArea area = state->screen_layout.plot_fields;
    const WindowViews views{
        [&](ProgramState& s) {
            clear_cells(s, area.left, area.top, area.right, area.bottom);
            write_at(s, area.left, area.top, 15, "help line 1");
            write_at(s, area.left, area.top + 1, 7, "help line 2");
        },
        [&](ProgramState& s) {
            clear_cells(s, area.left, area.top, area.right, area.bottom);
            write_at(s, area.left, area.top, 7, "du   10");
            write_at(s, area.left, area.top + 2, 11, "S21");
        },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        state->current_window = c.window;
        state->help_shown = false;
        // The labels are stored from index 0 and need the window number less one, while the
        // colours are indexed by the window number itself.
        const PartEntry& label = state->window_labels[static_cast<std::size_t>(c.window - 1)];
        write_field(*state, state->window_colours[c.window], label);
        // Highlighted before the pixels are copied, so the second toggle has to bring back the
        // white F-key as well as the label text.
        highlight_window_label(*state, c.window);
        views.draw_fields(*state);
        const std::vector<std::uint8_t> before = screen().pixels;
        // The last column is included in the read, hence the minus one: a label of 13 characters
        // starting in column 10 ends in column 22.
        const int label_end = label.column + static_cast<int>(label.text.size()) - 1;

        toggle_help(*state, views);
        EXPECT_TRUE(state->help_shown);
        EXPECT_EQ(cell_text(screen(), area.top, area.left, area.right), "help line 1");
        EXPECT_EQ(cell_text(screen(), label.row, label.column, label_end), c.help_title);

        toggle_help(*state, views);
        EXPECT_FALSE(state->help_shown);
        // Compared inside EXPECT_TRUE, so a failure prints this sentence instead of pixel bytes.
        EXPECT_TRUE(screen().pixels == before) << "the screen differs after the help was shown and removed";
    }
}

TEST_F(WindowKeysTest, F5SwitchesTheBackgroundBetweenBlackAndColourOne) {
    struct Case {
        int start;
        int after_one;
        int after_two;
    };
    // Any colour other than black counts as on. From 5 the first switch gives 0 and the second
    // gives 1, so the starting colour does not come back.
    const Case cases[] = {{0, 1, 0}, {1, 0, 1}, {5, 0, 1}};
    Graphics& graphics = state->platform.graphics;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.start);
        graphics.set_background(c.start);
        toggle_background(*state);
        EXPECT_EQ(graphics.background(), c.after_one);
        toggle_background(*state);
        EXPECT_EQ(graphics.background(), c.after_two);
        // The colour must reach the platform's screen too, not just the value the graphics object
        // reports.
        EXPECT_EQ(int{screen().background}, c.after_two);
    }
}

TEST_F(WindowKeysTest, TheActiveWindowsLabelShowsItsFKeyInWhite) {
    for (int window = window_layout; window <= window_board; ++window) {
        SCOPED_TRACE(testing::Message() << "window " << window);
        const PartEntry& label = state->window_labels[static_cast<std::size_t>(window - 1)];
        const int colour = state->window_colours[window];
        write_field(*state, colour, label);
        // Thirteen cells hold the longest label; for a shorter one the read takes in what follows
        // it, which does no harm as the text is only compared with itself.
        const std::string text = cell_text(screen(), label.row, label.column, label.column + 12);

        highlight_window_label(*state, window);
        // In " F1 : LAYOUT " offsets 1 and 2 are the F and its digit and offset 4 is the colon, so
        // only the key's name may turn white.
        EXPECT_EQ(cell_colour(screen(), label.column + 1, label.row), 15);
        EXPECT_EQ(cell_colour(screen(), label.column + 2, label.row), 15);
        EXPECT_EQ(cell_colour(screen(), label.column + 4, label.row), colour);
        EXPECT_EQ(cell_text(screen(), label.row, label.column, label.column + 12), text);

        unhighlight_window_label(*state, window);
        EXPECT_EQ(cell_colour(screen(), label.column + 1, label.row), colour);
        EXPECT_EQ(cell_colour(screen(), label.column + 2, label.row), colour);
        EXPECT_EQ(cell_text(screen(), label.row, label.column, label.column + 12), text);
    }
}

}  // namespace
}  // namespace quib::test
