// Editing text fields: insert and overwrite, the last column, the cursor, the S fields.
#include "screen/text_field.h"

#include <gtest/gtest.h>

#include <string>

#include "core/plot_field_index.h"
#include "core/program_state.h"
#include "screen/message_area.h"
#include "screen/screen_layouts.h"
#include "tests/core/core_fixture.h"
#include "tests/support/screen_text.h"

namespace quib::test {
namespace {

// A VGA screen with the message hooks; the parts rows, a board field and the plot's S fields
// placed on it.
class TextFieldTest : public CoreTest {
protected:
    // The loops run after the layout is loaded, so the load cannot overwrite the widths and places
    // they set. Tests that need a board field or another plot field set its place themselves.
    TextFieldTest() {
        state->platform.console.set_text_mode(text_mode_font8x8);
        state->platform.graphics.init(vga_driver, vga_hi_mode);
        install_message_hooks(*state);
        load_screen_layout(*state, vga_screen_layout());
        for (PartEntry& row : state->parts) {
            row.last_column = 22;
        }
        // Each S field gets its own row, so Down from field q leads to the one drawn just below
        // it. With the edit start at 1 the leading S cannot be edited, and a last column of 3
        // leaves room for two subscripts, at places 1 and 2.
        for (int q = 0; q < s_field_count; ++q) {
            PartEntry& field = s_field(q);
            field.column = 4;
            field.row = static_cast<std::int16_t>(4 + q);
            field.cursor = 1;
            field.last_column = 3;
        }
    }

    // The S fields are a run inside the plot's fields, so q counts from 0 and must stay below
    // s_field_count.
    PartEntry& s_field(int q) { return state->plot_fields[static_cast<std::size_t>(first_s_field + q)]; }

    // Window, field and cursor are set together because the editing calls read all three from the
    // state. The cursor is a place in the field's text, not a screen column; field.cursor, by
    // contrast, is where editing starts.
    void edit(PartEntry& field, int window, int cursor) {
        state->current_window = window;
        state->current_field = &field;
        state->field_cursor = cursor;
    }

    // Keys go straight to type_char through last_key, with no window loop between them. The cursor
    // moves on from key to key, so "567" typed at place 8 tries places 8, 9 and 10.
    void type(PartEntry& field, const std::string& keys) {
        for (const char key : keys) {
            state->last_key = static_cast<std::uint8_t>(key);
            type_char(*state, field);
        }
    }

    // The count grows over the whole test, so callers compare it with a count taken before the
    // key.
    std::size_t beeps() const { return test_platform->backend.tones.size(); }
};

TEST_F(TextFieldTest, TypingInsertsOrOverwritesUpToTheLastColumn) {
    struct Case {
        const char* what;
        const char* text;
        int edit_start;
        int last_column;
        int cursor;
        bool insert;
        const char* keys;
        const char* expected;
        int expected_cursor;
        const char* line2;
    };
    // Inserting into a full field pushes its last character out: 7 at place 5 of "zd  123456"
    // gives "zd  172345", losing the 6 and still showing the message. A key at the last column is
    // refused and leaves the text as it was.
    const Case cases[] = {
        {"overwrite", "zd  50", 4, 10, 4, false, "7", "zd  70", 5, ""},
        {"insert", "zd  50", 4, 10, 4, true, "7", "zd  750", 5, ""},
        {"append", "zd  50", 4, 10, 6, false, "1", "zd  501", 7, ""},
        {"full board field", "zd  123456", 4, 10, 10, false, "7", "zd  123456", 10, "Line too long"},
        {"insert into a full field", "zd  123456", 4, 10, 5, true, "7", "zd  172345", 6, "Line too long"},
        {"the cursor stops at the last column", "zd  1234", 4, 10, 8, false, "567", "zd  123456", 10, "Line too long"},
        // A parts row may fill all 22 places the text holds; one more is still refused aloud.
        {"full parts row", "a 12345678901234567890", 2, 22, 22, false, "7", "a 12345678901234567890", 22,
         "Line too long"},
        {"insert into a full parts row", "a 12345678901234567890", 2, 22, 3, true, "7", "a 17234567890123456789", 4,
         "Line too long"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PartEntry& field = state->board_fields[0];
        field.text.assign(c.text);
        field.column = 2;
        field.row = 27;
        field.cursor = static_cast<std::int16_t>(c.edit_start);
        field.last_column = static_cast<std::int16_t>(c.last_column);
        // Cleared for each case, since all of them share one field. The mark is expected even
        // where the key was refused and the text stayed the same.
        field.changed = false;
        edit(field, window_board, c.cursor);
        state->insert_mode = c.insert;
        // Without this, the message of an earlier full field would still stand in the next case.
        clear_message(*state);
        type(field, c.keys);
        EXPECT_EQ(field.text.view(), c.expected);
        EXPECT_EQ(state->field_cursor, c.expected_cursor);
        EXPECT_EQ(state->messages.line(2), c.line2);
        EXPECT_TRUE(field.changed);
        EXPECT_EQ(cell_text(state->platform.screen, 27, 2, 23), c.expected);
    }
}

TEST_F(TextFieldTest, DelAndBackspaceNeverReachBeforeTheEditStart) {
    PartEntry& row = state->parts[0];
    row.text.assign("a tline");
    edit(row, window_parts, 2);
    backspace_char(*state);
    EXPECT_EQ(row.text.view(), "a tline") << "the row letter stays";
    EXPECT_EQ(state->field_cursor, 2);

    // The cursor is at place 2, so Del takes the t and the rest moves left. If the old seventh
    // cell were not blanked, the row would read "a linee" on screen.
    delete_char(*state);
    EXPECT_EQ(row.text.view(), "a line");
    EXPECT_EQ(cell_text(state->platform.screen, row.row, 2, 23), "a line") << "the old last cell is blanked";

    // Place 4 is the n of "a line"; Backspace removes the i before it and steps back to place 3.
    state->field_cursor = 4;
    backspace_char(*state);
    EXPECT_EQ(row.text.view(), "a lne");
    EXPECT_EQ(state->field_cursor, 3);
}

TEST_F(TextFieldTest, RightStopsOnePlacePastTheTextAndLeftAtTheEditStart) {
    PartEntry& row = state->parts[0];
    row.text.assign("a tl");
    edit(row, window_parts, 3);
    move_cursor(*state, 1, 0);
    EXPECT_EQ(state->field_cursor, 4) << "one place past the last character";
    move_cursor(*state, 1, 0);
    EXPECT_EQ(state->field_cursor, 4) << "a second Right does nothing";
    // Two steps reach the edit start at 2; the other three must leave the cursor there.
    for (int k = 0; k < 5; ++k) {
        move_cursor(*state, -1, 0);
    }
    EXPECT_EQ(state->field_cursor, 2);
}

TEST_F(TextFieldTest, ARightAlignedFieldKeepsTheCursorLeftOfItsAnchor) {
    PartEntry& du = state->plot_fields[du_field];
    du.text.assign("-40");
    du.right_aligned = true;
    du.anchor_column = 31;
    du.column = 28;  // ends at column 30
    du.row = 19;
    du.last_column = 6;
    edit(du, window_plot, 2);
    // The text covers columns 28 to 30. Moving the cursor from place 2 to 3 would put it on column
    // 31, the anchor, so the field shifts left by one and the cursor stays on column 30.
    move_cursor(*state, 1, 0);
    EXPECT_EQ(du.column, 27) << "the cursor's cell would have been the anchor";
    EXPECT_EQ(cell_text(state->platform.screen, 19, 25, 31), "  -40");
    // A fourth character with the cursor at place 4 needs another shift, to column 26, which again
    // leaves the cursor on column 30.
    type(du, "5");
    EXPECT_EQ(du.text.view(), "-405");
    EXPECT_EQ(du.column, 26);
    EXPECT_LT(du.column + state->field_cursor, du.anchor_column);
    EXPECT_EQ(cell_text(state->platform.screen, 19, 25, 31), " -405");
}

TEST_F(TextFieldTest, SFieldsTakeOnlyABlankAndTheDigitsOneToFour) {
    PartEntry& field = s_field(0);
    field.text.assign("S2");
    edit(field, window_plot, 2);
    const std::size_t before = beeps();
    type(field, "5");
    EXPECT_EQ(field.text.view(), "S2");
    EXPECT_EQ(beeps(), before + 1);
    type(field, "1");
    EXPECT_EQ(field.text.view(), "S21");
    EXPECT_EQ(beeps(), before + 1);
}

TEST_F(TextFieldTest, LeavingAnSFieldWithoutTwoSubscriptsClearsIt) {
    struct Case {
        const char* text;
        const char* after;
    };
    // "S 1" has three characters but is cleared too, because a blank does not count as a
    // subscript. Clearing keeps the S in the text.
    const Case cases[] = {{"S2", "S"}, {"S 1", "S"}, {"S", "S"}, {"S21", "S21"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        PartEntry& field = s_field(1);
        field.text.assign(c.text);
        // Drawn first so that there is something on the screen for the move to erase.
        draw_s_field(*state, 1);
        edit(field, window_plot, 1);
        move_cursor(*state, 0, 1);
        EXPECT_EQ(field.text.view(), c.after);
        EXPECT_EQ(state->current_field, &s_field(2));
        EXPECT_EQ(state->field_cursor, 1) << "the plot window puts the cursor at the edit start";
        // A cleared field vanishes from the screen altogether, with its curve symbol, although its
        // text still holds the S.
        const bool erased = std::string(c.after) == "S";
        EXPECT_EQ(cell_text(state->platform.screen, field.row, 4, 8), erased ? "" : "S21");
        EXPECT_EQ(cell_colour(state->platform.screen, 2, field.row), erased ? 0 : 11) << "the curve symbol";
    }
}

TEST_F(TextFieldTest, UpAndDownStopAtTheRowsShown) {
    struct Case {
        const char* what;
        int from;
        int dy;
        bool extra_rows;
        bool help;
        int expected;  // -1: a beep and no move
    };
    // Rows a to i are entries 0 to 8 and the extra rows j to r are 9 to 17. Under the help, row j
    // is the last one that can be reached.
    const Case cases[] = {
        {"Up at row a", 0, -1, false, false, -1},
        {"Down at row i, extra rows hidden", 8, 1, false, false, -1},
        {"Down at row i, extra rows shown", 8, 1, true, false, 9},
        {"Down at row r", 17, 1, true, false, -1},
        {"Down at row j under the help", 9, 1, true, true, -1},
        {"Down at row i under the help", 8, 1, true, true, 9},
        {"Up at row j", 9, -1, true, false, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        state->extra_parts_shown = c.extra_rows;
        state->help_shown = c.help;
        edit(state->parts[static_cast<std::size_t>(c.from)], window_parts, 2);
        const std::size_t before = beeps();
        move_cursor(*state, 0, c.dy);
        const int expected = c.expected < 0 ? c.from : c.expected;
        EXPECT_EQ(state->current_field, &state->parts[static_cast<std::size_t>(expected)]);
        // A refused move beeps exactly once, and a move that succeeds is silent.
        EXPECT_EQ(beeps(), before + (c.expected < 0 ? 1 : 0));
    }
}

TEST_F(TextFieldTest, EnterWrapsToTheFirstFieldAfterTheLastShown) {
    struct Case {
        const char* what;
        int from;
        bool extra_rows;
        bool help;
        int expected;
    };
    // The last row shown is the same as for Down, but here Enter goes on to row a where Down would
    // beep.
    const Case cases[] = {
        {"row a", 0, false, false, 1},
        {"row i, extra rows hidden", 8, false, false, 0},
        {"row i, extra rows shown", 8, true, false, 9},
        {"row r", 17, true, false, 0},
        {"row j under the help", 9, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        state->extra_parts_shown = c.extra_rows;
        state->help_shown = c.help;
        // The target row gets ten characters, so place 6 lies inside its text and the cursor has
        // no reason to move.
        state->parts[static_cast<std::size_t>(c.expected)].text.assign("x tline 50");
        edit(state->parts[static_cast<std::size_t>(c.from)], window_parts, 6);
        next_field(*state);
        EXPECT_EQ(state->current_field, &state->parts[static_cast<std::size_t>(c.expected)]);
        EXPECT_EQ(state->field_cursor, 6) << "kept, within the new row's text";
    }
    // The extra rows and the help are still switched on from the last case; the board fields must
    // wrap from last to first all the same.
    state->current_window = window_board;
    state->current_field = &state->board_fields.back();
    next_field(*state);
    EXPECT_EQ(state->current_field, &state->board_fields.front());
}

}  // namespace
}  // namespace quib::test
