// The board window: fields from the board texts, what each field refuses, leaving it.
#include <gtest/gtest.h>

#include <string>

#include "core/key_codes.h"
#include "files/circuit_file.h"
#include "shell/board_fields.h"
#include "tests/files/file_fixture.h"
#include "tests/shell/window_fixture.h"
#include "tests/support/screen_text.h"

namespace quib::test {
namespace {

constexpr int zd = 0;
constexpr int fd = 1;
constexpr int s_field = 4;
constexpr int c = 5;

class BoardWindowTest : public WindowTest {
protected:
    BoardWindowTest() { open_design(drawn_design()); }

    // Keys that go down to field k and clear its value (the key and its blanks stay).
    static std::string clear_field(int k) {
        std::string keys;
        for (int n = 0; n < k; ++n) {
            keys += "Down ";
        }
        return keys + "Del Del Del Del Del Del Del Del Del Del Del Del ";
    }
};

TEST_F(BoardWindowTest, TheFieldsComeFromTheBoardTexts) {
    EXPECT_EQ(board_field(zd).text.view(), "zd   50.000  \xEA");
    EXPECT_EQ(board_field(fd).text.view(), "fd    5.000 GHz");
    EXPECT_EQ(board_field(2).text.view(), "er    9.800");
    EXPECT_EQ(board_field(3).text.view(), "h     0.635 mm");
    EXPECT_EQ(board_field(c).text.view(), "c     0.000 mm");
}

TEST_F(BoardWindowTest, HalfAMillimetreOfSeparationIsAcceptedOnlyWithItsUnit) {
    run_window(window_board, clear_field(c) + "\"0.5\" F3");
    EXPECT_EQ(messages(), "|Bad value or unit|in c");
    EXPECT_EQ(state->current_field, &board_field(c));
    EXPECT_DOUBLE_EQ(state->board.value(BoardParam::c), 0.0);

    run_window(window_board, clear_field(c) + "\"0.5 mm\" F3");
    EXPECT_DOUBLE_EQ(state->board.value(BoardParam::c), 0.5);
    EXPECT_EQ(state->board.texts[static_cast<int>(BoardParam::c)].value.view(), "0.5");
    EXPECT_EQ(state->board.texts[static_cast<int>(BoardParam::c)].prefix.view(), "m");
}

TEST_F(BoardWindowTest, EachFieldRefusesWhatItCannotHold) {
    struct Case {
        int field;
        const char* typed;
        const char* named;
    };
    const Case cases[] = {
        {zd, "0 ", "in zd"},   {zd, "50 mm", "in zd"}, {fd, "5 G", "in fd"}, {fd, "0 GHz", "in fd"},
        {2, "9.8 m", "in er"}, {2, "0", "in er"},      {3, "0 mm", "in h"},  {s_field, "25", "in s"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typed);
        run_window(window_board, clear_field(k.field) + "\"" + k.typed + "\" F3");
        EXPECT_EQ(messages(), std::string("|Bad value or unit|") + k.named);
        EXPECT_EQ(state->current_field, &board_field(k.field));
        // The failing field keeps its mark until it reads well.
        EXPECT_TRUE(board_field(k.field).changed);
        rebuild_board_fields(*state);
    }
}

TEST_F(BoardWindowTest, TheCursorLandsWithinTheFailingFieldsText) {
    // er gets a unit it may not have; the cursor left at the end of the longer c field must
    // come back within er's text, where Backspace takes the unit away again.
    run_window(
        window_board,
        "Down Down Right Right Right Right Right Right Right \"m\" Down Down Down Right Right Right F3 BackSpace F3");
    EXPECT_EQ(board_field(2).text.view(), "er    9.800");
    EXPECT_FALSE(state->error_flag);
}

TEST_F(BoardWindowTest, AFullFieldSaysLineTooLongAndKeepsItsLength) {
    // "zd   50.000  Ω" is 14 long; the field may reach 16.
    run_window(window_board, "Ins 1 2 3 F3");
    EXPECT_NE(shown.find("|Line too long|"), std::string::npos);
    EXPECT_EQ(board_field(zd).text.size(), 16u);
}

TEST_F(BoardWindowTest, ANewDesignFrequencyUnitIsTheUnitOfEveryFrequency) {
    run_window(window_board, clear_field(fd) + "\"900 MHz\" F3");
    EXPECT_EQ(state->last_key, key_code::f1);  // the layout is replayed on the new board
    EXPECT_DOUBLE_EQ(state->board.value(BoardParam::fd), 900.0);
    EXPECT_EQ(freq_unit(state->board), 'M');
    finish_replay();
    EXPECT_EQ(state->last_key, key_code::f3);
    const std::string saved = circuit_file_text(*state);
    EXPECT_NE(saved.find("fd  900 MHz"), std::string::npos) << saved;
    EXPECT_NEAR(state->derived.lambda_fd_mm, 3e11 / 900e6, 1e-6);
}

// Stored results are in the board's frequency unit: under another they would stand at the
// wrong frequencies. A value changed in the same unit keeps them, as the program always did.
TEST_F(BoardWindowTest, ANewFrequencyUnitDropsTheStoredResults) {
    const std::string with_results =
        board_lines() +
        text_of({"\\k", "du 0", "dl -40", "fl 1", "fu 3", "pts 3", "sr 1", "S 21", "\\p", "tline 50O 30D", "\\c",
                 "  97   0  a", " 205   2  right", "\\s{parameters}", "   f              S21",
                 "  1.00000   0.78711   -1.6", "  2.00000   0.50000   -3.0", "  3.00000   0.40000   -5.0"});
    struct Case {
        const char* fd_typed;
        bool results_kept;
    };
    const Case cases[] = {{"\"6 GHz\"", true}, {"\"5000 MHz\"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fd_typed);
        open_design(with_results);
        ASSERT_TRUE(state->sdata_present);
        run_window(window_board, clear_field(fd) + c.fd_typed + " F3");
        finish_replay();
        EXPECT_EQ(state->sdata_present, c.results_kept);
        EXPECT_EQ(circuit_file_text(*state).find("\\s{") != std::string::npos, c.results_kept) << "saved results";
    }
}

TEST_F(BoardWindowTest, LeavingWithoutAChangeReplaysNothing) {
    const int logged = state->key_log_count;
    run_window(window_board, "Right Left Down Up F3");
    EXPECT_EQ(state->last_key, key_code::f3);
    EXPECT_TRUE(state->live_input);
    EXPECT_EQ(state->key_log_count, logged);
}

TEST_F(BoardWindowTest, TabThreeTimesComesBackToTheTypeAndStillReplays) {
    run_window(window_board, "Tab");
    EXPECT_EQ(cell_text(screen(), 33, 2, 23), "Tab  Manhattan");
    run_window(window_board, "Tab Tab F2");
    EXPECT_EQ(state->board.type(), BoardType::microstrip);
    EXPECT_EQ(state->last_key, key_code::f1);
    EXPECT_EQ(state->replay.saved_key, key_code::f2);
    finish_replay();
    EXPECT_EQ(state->last_key, key_code::f2);
    EXPECT_FALSE(state->replay.board_changed);
    EXPECT_EQ(state->key_log_count, 2);
}

TEST_F(BoardWindowTest, ANewBoardSideChecksTheSeparationAgainAndSetUpLimitsIt) {
    run_window(window_board, clear_field(c) + "\"30 mm\" F3");
    finish_replay();
    EXPECT_DOUBLE_EQ(state->board.value(BoardParam::c), 25.4);  // limited to s
    run_window(window_board, clear_field(s_field) + "\"20 mm\" F3");
    EXPECT_FALSE(board_field(c).changed);
    EXPECT_DOUBLE_EQ(state->board.value(BoardParam::s), 20.0);
    EXPECT_LE(state->board.value(BoardParam::c), 20.0);
}

TEST_F(BoardWindowTest, ItsOwnKeyDoesNothingAndOtherKeysBeep) {
    run_window(window_board, "F4 F3");
    EXPECT_TRUE(test_platform->backend.tones.empty());
    run_window(window_board, "x F3");
    EXPECT_EQ(test_platform->backend.tones.size(), 1u);
}

// The help covers the fields: a key that edits one first brings them back, then acts on the
// field now in view; a key without a meaning leaves the help. The field cursor never blinks
// over the help text.
TEST_F(BoardWindowTest, AnEditingKeyUnderTheHelpBringsTheFieldsBackFirst) {
    struct Case {
        const char* keys;
        bool help_stays;
        int current;           // the current field afterwards
        const char* zd_row;    // the screen's first row of the window while the next key is awaited
        const char* type_row;  // its last row
    };
    const Case cases[] = {
        {"F10", true, zd, "zd : norm. impedance", "Tab : toggle type"},
        {"F10 x", true, zd, "zd : norm. impedance", "Tab : toggle type"},
        {"F10 5", false, zd, "zd  550.000  \xEA", "Tab  microstrip"},
        {"F10 Down", false, fd, "zd   50.000  \xEA", "Tab  microstrip"},
        {"F10 Enter", false, fd, "zd   50.000  \xEA", "Tab  microstrip"},
        {"F10 Del", false, zd, "zd  50.000  \xEA", "Tab  microstrip"},
        {"F10 Tab", false, zd, "zd   50.000  \xEA", "Tab  Manhattan"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        use_free_memory(4u << 20);
        open_design(drawn_design());
        run_window(window_board, c.keys);
        const CellArea& area = state->screen_layout.board_window;
        EXPECT_EQ(state->help_shown, c.help_stays);
        EXPECT_EQ(state->current_field, &board_field(c.current));
        const Screen& waiting = test_platform->backend.last_presented;
        EXPECT_EQ(cell_text(waiting, area.top, area.left, area.right), c.zd_row);
        EXPECT_EQ(cell_text(waiting, area.bottom, area.left, area.right), c.type_row);
    }
}

TEST_F(BoardWindowTest, APartTheNewBoardCannotHoldKeepsTheWindow) {
    // Row a is 30° of a 50 Ω line, 2 mm at 5 GHz on alumina.
    run_window(window_board, clear_field(s_field) + "\"1 mm\" F3");
    EXPECT_EQ(messages(), "tline is longer|than board size|");
    EXPECT_EQ(state->current_field, &board_field(s_field));
    EXPECT_TRUE(state->live_input);
    // The parts window shows which row to change: its letter in the message colour.
    const PartEntry& row_a = state->parts[0];
    EXPECT_EQ(cell_colour(screen(), row_a.column, row_a.row), 12);
    EXPECT_EQ(cell_colour(screen(), row_a.column + 2, row_a.row), 7);
    // Putting the side back lets the window go, with the layout replayed and the mark gone.
    run_window(window_board, clear_field(s_field) + "\"25.4 mm\" F3");
    EXPECT_EQ(state->last_key, key_code::f1);
    EXPECT_EQ(cell_colour(screen(), row_a.column, row_a.row), 7);
}

// Row j stands above the board window while the extra rows are shown: its mark is seen
// there; the rows below it lie under the board window and are left as they are.
TEST_F(BoardWindowTest, ARefusedRowIsMarkedWhereItIsInView) {
    struct Case {
        int row;
        bool marked;
    };
    const Case cases[] = {{9, true}, {10, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        use_free_memory(4u << 20);
        open_design(drawn_design());
        state->extra_parts_shown = true;
        PartEntry& row = state->parts[static_cast<std::size_t>(c.row)];
        row.text.append("tline 50\xEA 360\xF8");
        row.changed = true;
        run_window(window_board, clear_field(s_field) + "\"5 mm\" F3");
        EXPECT_EQ(messages(), "tline is longer|than board size|");
        // Row k's letter cell holds the board window's top side, which no mark cuts.
        EXPECT_EQ(cell_colour(screen(), row.column, row.row),
                  c.marked ? state->message_colour : state->window_colours[window_board]);
    }
}

}  // namespace
}  // namespace quib::test
