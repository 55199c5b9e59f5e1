// The program state's fixed records: parts rows, the plot field ring, results, the board.
#include <gtest/gtest.h>

#include "core/fatal.h"
#include "core/plot_field_index.h"
#include "core/program_state.h"
#include "tests/core/core_fixture.h"

namespace quib::test {
namespace {

// The tests read the records that the fixture's state already holds, or fill them with one direct
// call, so no circuit is drawn. Linked lists are walked through their pointers to check that the
// links agree with the array sizes.
class ProgramStateTest : public CoreTest {};

TEST_F(ProgramStateTest, PartsRowsRunFromAToR) {
    int count = 0;
    for (const PartEntry* row = &state->parts[0]; row != nullptr; row = row->next) {
        // A fresh row holds its letter and a blank, with the cursor on the blank. Text positions
        // count from 1, while row indexes count from 0, so parts[9] is row j.
        EXPECT_EQ(row->text.size(), 2u);
        EXPECT_EQ(row->text.at(1), parts_row_letters[count]);
        EXPECT_EQ(row->text.at(2), ' ');
        EXPECT_EQ(row->cursor, 2);
        ++count;
    }
    EXPECT_EQ(count, parts_row_count);
    EXPECT_EQ(state->parts[9].text.at(1), 'j');  // the first of the extra rows
}

TEST_F(ProgramStateTest, PlotFieldsFormARing) {
    const PartEntry* field = &state->plot_fields[du_field];
    // Each step forward is checked by the link back. After plot_field_count steps the walk must
    // stand on the field it began with.
    for (int k = 0; k < plot_field_count; ++k) {
        EXPECT_EQ(field->next->previous, field);
        field = field->next;
    }
    EXPECT_EQ(field, &state->plot_fields[du_field]);
}

TEST_F(ProgramStateTest, SweepResultsHoldOneMorePointThanTheMaximum) {
    allocate_sweep_results(*state, 50);
    for (int field = 0; field < s_field_count; ++field) {
        int count = 0;
        const SweepPoint* last = nullptr;
        // A maximum of 50 gives indexes 0 to 50. The head must have a null previous, as last
        // starts out null.
        for (const SweepPoint* p = state->results.head(field); p != nullptr; p = p->next) {
            EXPECT_EQ(p->previous, last);
            last = p;
            ++count;
        }
        EXPECT_EQ(count, 51);
    }
    EXPECT_EQ(state->results.curve.size(), 51u);
    EXPECT_EQ(state->max_points, 50);
}

TEST_F(ProgramStateTest, BoardIsUsableWhenTheTwelveValueFlagsAreSet) {
    Board& board = state->board;
    EXPECT_FALSE(board_ok(board));
    for (int key = 0; key < board_text_param_count; ++key) {
        board.set_valid(static_cast<BoardKey>(key), true);
    }
    EXPECT_TRUE(board_ok(board));
    // With cd cleared the board is unusable again, and setting p does not make up for it.
    board.set_valid(BoardKey::cd, false);
    board.set_valid(BoardKey::p, true);
    EXPECT_FALSE(board_ok(board));
    board.set_type(BoardType::manhattan);
    EXPECT_TRUE(board.homogeneous);
    EXPECT_EQ(board.type(), BoardType::manhattan);
    board.set_type(BoardType::stripline);
    EXPECT_FALSE(board.manhattan);
    EXPECT_EQ(board.type(), BoardType::stripline);
}

TEST_F(ProgramStateTest, FatalErrorShowsTheLinesInTextModeAndEndsWithCodeThree) {
    // Graphics mode is entered first so that the later check shows fatal_error leaving it.
    state->platform.graphics.init(vga_driver, vga_hi_mode);
    state->messages.set(2, "get_s_and_remove");
    state->messages.set(3, "node 7");
    ::testing::internal::CaptureStdout();
    const int code = exit_code_of([&] { fatal_error(*state); });
    const std::string output = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, exit_fatal);
    EXPECT_FALSE(state->platform.screen.graphics_active);
    // Centred in the start-up message area, columns 32 to 49 from row 11.
    EXPECT_EQ(test_platform->text_row(11), std::string(33, ' ') + "FATAL ERROR:");
    // The leading blanks are 30 plus half of what the text leaves free of 18 columns: 12
    // characters give 30 + 3 = 33, 16 give 31 and 6 give 36.
    EXPECT_EQ(test_platform->text_row(12), std::string(31, ' ') + "get_s_and_remove");
    EXPECT_EQ(test_platform->text_row(13), std::string(36, ' ') + "node 7");
    EXPECT_EQ(state->platform.console.column(), 1);
    EXPECT_EQ(state->platform.console.row(), 23);
    EXPECT_NE(output.find("FATAL ERROR:"), std::string::npos);
    EXPECT_TRUE(test_platform->backend.shut_down_called);
}

}  // namespace
}  // namespace quib::test
