// The parts window: the check on leaving, replays, Tab, the = key and Ctrl+R.
#include <gtest/gtest.h>

#include <string>

#include "core/key_codes.h"
#include "tests/files/file_fixture.h"
#include "tests/shell/window_fixture.h"
#include "tests/support/screen_text.h"

namespace quib::test {
namespace {

// Runs the parts window's handler over scripted keys and checks rows, cursor, messages and state.
// Each test starts from a design of two lines whose start-up replay has finished, with messages
// and tones cleared. run_window returns when the handler accepts a leaving key or when the keys
// run out. A changed part in the layout makes the handler start a replay instead, which
// finish_replay carries through. State carries over between run_window calls in one test, so their
// order matters.
class PartsWindowTest : public WindowTest {
protected:
    PartsWindowTest() { open_design(drawn_design()); }
};

TEST_F(PartsWindowTest, TheStartUpReplayRebuiltTheLayoutAndCameBack) {
    EXPECT_EQ(state->last_key, key_code::f3);
    EXPECT_TRUE(state->live_input);
    EXPECT_FALSE(state->circuit_pending);
    EXPECT_EQ(state->parts[0].placements, 1);
}

TEST_F(PartsWindowTest, BackspaceAtTheFirstEditablePlaceDoesNothing) {
    // Offset 0 holds the row letter and 1 a blank, so the first editable offset is 2, where the
    // cursor already stands.
    run_window(window_parts, "BackSpace BackSpace");
    EXPECT_EQ(row_text(0), "a tline 50\xEA 30\xF8");
    EXPECT_EQ(state->field_cursor, 2);
}

TEST_F(PartsWindowTest, AChangedDrawnPartRebuildsTheLayoutAndAnUnusedOneDoesNot) {
    // Row b is not in the layout: F1 goes straight to the layout window.
    run_window(window_parts, "Down Right Right Right Right Right Right Right Right Right Right Right \"6\" F1");
    // The typed 6 lands on offset 13, the 5 of 45, and replaces it: typing overwrites, it does not
    // insert.
    EXPECT_EQ(row_text(1), "b tline 30\xEA 46\xF8");
    EXPECT_EQ(state->last_key, key_code::f1);
    EXPECT_TRUE(state->live_input);
    EXPECT_EQ(shown.find("Checking Circuit."), std::string::npos);

    // Row a is: the replay starts, "Checking Circuit." is written, F1 comes back at its end.
    run_window(
        window_parts,
        "Up Left Left Left Left Left Left Left Left Left Left Left Left Left Right Right Right Right Right Right \"4\" F1");
    // The 4 goes to offset 8, the first digit of 50, and makes it 40.
    EXPECT_EQ(row_text(0), "a tline 40\xEA 30\xF8");
    EXPECT_FALSE(state->live_input);
    // While the replay feeds the layout window, the leaving key is kept here so that it can take
    // effect afterwards.
    EXPECT_EQ(state->replay.saved_key, key_code::f1);
    EXPECT_EQ(cell_text(screen(), 17, 27, 43), "Checking Circuit.");
    finish_replay();
    EXPECT_EQ(state->last_key, key_code::f1);
    // One placement, not two: the replay lays the part afresh instead of adding to the earlier
    // layout.
    EXPECT_EQ(state->parts[0].placements, 1);
}

TEST_F(PartsWindowTest, ACapitalLetterNamesItsKind) {
    run_window(window_parts, "Down Down \"T 70\" Alt+O \" 90\" Alt+D F2");
    EXPECT_EQ(row_text(2), "c T 70\xEA 90\xF8");
    // The row keeps the capital as typed, while the kind is stored as the small letter.
    EXPECT_EQ(state->parts[2].kind, 't');
    EXPECT_FALSE(state->error_flag);
    EXPECT_EQ(state->last_key, key_code::f2);
}

TEST_F(PartsWindowTest, AnUnknownKindStopsTheCheckOnItsRow) {
    // The window stays, reading keys until there are none.
    EXPECT_EQ(run_window(window_parts, "Down Down \"w 70\" F2"), 0);
    EXPECT_EQ(messages(), "w is an|unknown part|");
    EXPECT_EQ(state->current_field, &state->parts[2]);
}

TEST_F(PartsWindowTest, TheCursorLandsWithinTheFailingRowsText) {
    // Left at the end of a longer row d, the cursor must not float past row c's text.
    run_window(window_parts, "Down Down \"w 70\" Down \"t 50\" Alt+O \" 90\" Alt+D \" 12345\" F2 BackSpace");
    EXPECT_EQ(state->current_field, &state->parts[2]);
    // Row c is "c w 70", six characters long. The cursor is brought back to offset 6, so BackSpace
    // takes the 0 and leaves it at 5.
    EXPECT_EQ(row_text(2), "c w 7");
    EXPECT_EQ(state->field_cursor, 5);
}

TEST_F(PartsWindowTest, AnEmptyRowNeverFails) {
    run_window(window_parts, "Down Down Down F2");
    EXPECT_FALSE(state->error_flag);
    EXPECT_EQ(state->last_key, key_code::f2);
}

TEST_F(PartsWindowTest, TabShowsAndHidesTheExtraRowsUnlessOneIsInTheLayout) {
    run_window(window_parts, "Tab");
    EXPECT_TRUE(state->extra_parts_shown);
    // Row a is on screen row 16, so row j, nine further down, is on 25.
    EXPECT_EQ(cell_text(screen(), 25, 2, 23), "j");
    run_window(window_parts, "Tab");
    EXPECT_FALSE(state->extra_parts_shown);
    EXPECT_EQ(cell_text(screen(), 27, 2, 23), "zd   50.000  \xEA");

    // Row j laid in the layout: Tab is refused until the circuit is erased.
    run_window(window_parts, "Tab Down Down Down Down Down Down Down Down Down \"t 50\" Alt+O \" 20\" Alt+D F1");
    EXPECT_EQ(state->last_key, key_code::f1);
    run_window(window_layout, "j Right F3");
    EXPECT_TRUE(state->layout.extra_parts_used);
    run_window(window_parts, "Tab");
    EXPECT_EQ(messages(), "Cannot Toggle.|Extra parts used|in Layout.");
    EXPECT_TRUE(state->extra_parts_shown);
    // Erasing the circuit takes row j out of the layout, and the same Tab is then accepted.
    run_window(window_parts, "Ctrl+E Tab");
    EXPECT_FALSE(state->extra_parts_shown);
    // The current field must be a row still on show once the extra rows are hidden; here it is row
    // a.
    EXPECT_EQ(state->current_field, &state->parts[0]);
}

TEST_F(PartsWindowTest, RowsDrawnOverTheHelpLetTheNextF10ShowItAgain) {
    // There is no layout section, so reading this file starts no replay and the window goes on to
    // the next F10.
    write_file("plain.qib", board_lines() + text_of({"\\p", "tline 35O 90D"}));
    struct Case {
        const char* what;
        const char* keys;
    };
    // The cases share one state and depend on their order: the second Tab hides the rows that the
    // first one showed.
    const Case cases[] = {
        {"Tab shows the extra rows", "F10 Tab F10"},
        {"Tab hides them again", "F10 Tab F10"},
        {"a design read", "F10 Ctrl+R \"plain\" Enter F10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        run_window(window_parts, c.keys);
        // F10 toggles the help, so the second F10 would hide it if drawing the rows had not marked
        // it as gone.
        EXPECT_TRUE(state->help_shown);
        EXPECT_EQ(cell_text(screen(), 33, 2, 23), "Tab  extra parts");
        // Hides the help again, so the next case begins without it.
        run_window(window_parts, "F10");
    }
}

TEST_F(PartsWindowTest, EqualsShowsTheDrawnSizesOfALineAndBeepsOnOtherRows) {
    run_window(window_parts, "=");
    const MessageArea& area = state->message_area;
    EXPECT_EQ(cell_text(screen(), area.top, area.left, area.right), "    l:   1.930mm");
    EXPECT_EQ(cell_text(screen(), area.top + 1, area.left, area.right), "    w:   0.621mm");
    EXPECT_TRUE(test_platform->backend.tones.empty());
    run_window(window_parts, "Down Down =");
    // Row c is empty and has no line to size, hence the single tone.
    EXPECT_EQ(test_platform->backend.tones.size(), 1u);
}

TEST_F(PartsWindowTest, EqualsShowsImpedanceAndDegreesForTheFullModel) {
    run_window(window_parts, "Down Down \"t! 50\" Alt+O \" 90\" Alt+D =");
    const MessageArea& area = state->message_area;
    // The full model's dispersion at fd moves both a little off what was asked.
    const std::string impedance = cell_text(screen(), area.top, area.left, area.right);
    const std::string length = cell_text(screen(), area.top + 1, area.left, area.right);
    // Ten characters reach just the first digit, so an impedance in the forties passes, against
    // the 50 asked for; the length below may likewise be in the eighties, against 90.
    EXPECT_EQ(impedance.substr(0, 10), "    Z :  4") << impedance;
    EXPECT_EQ(impedance.back(), '\xEA');
    EXPECT_EQ(length.substr(0, 10), "    l :  8") << length;
    EXPECT_EQ(length.back(), '\xF8');
}

TEST_F(PartsWindowTest, CtrlRReadsAnotherDesignAndRebuildsItsLayout) {
    write_file("other.qib", board_lines() + text_of({"\\p", "tline 35O 90D", "\\c", "  97   0  a", " 208   2  down"}));
    run_window(window_parts, "Ctrl+R \"other\" Enter");
    EXPECT_EQ(row_text(0), "a tline 35\xEA 90\xF8");
    // The new file has one part, so the old row b is emptied, not kept.
    EXPECT_EQ(row_text(1), "b ");
    EXPECT_EQ(file.current_file_name.view(), "other.qib");
    // The new layout is replayed at once and the parts window comes back.
    EXPECT_FALSE(state->live_input);
    // F3 is saved so that the parts window is the one to come back after the replay.
    EXPECT_EQ(state->replay.saved_key, key_code::f3);
    finish_replay();
    EXPECT_EQ(state->last_key, key_code::f3);
    EXPECT_EQ(state->parts[0].placements, 1);
}

TEST_F(PartsWindowTest, CtrlRWithANameThatCannotBeOpenedReadsNothing) {
    run_window(window_parts, "Ctrl+R \"nowhere\" Enter");
    // The name is looked up with .qib added, though current_file_name below keeps it as typed.
    EXPECT_NE(shown.find("|File not found|nowhere.qib"), std::string::npos) << shown;
    EXPECT_EQ(row_text(0), "a tline 50\xEA 30\xF8");
    EXPECT_EQ(file.current_file_name.view(), "nowhere");
}

TEST_F(PartsWindowTest, F3ItselfStaysWithoutABeep) {
    run_window(window_parts, "F3 Right");
    EXPECT_TRUE(test_platform->backend.tones.empty());
    // The Right after F3 is still read and moves the cursor from 2 to 3, so F3 did not leave the
    // window.
    EXPECT_EQ(state->field_cursor, 3);
}

}  // namespace
}  // namespace quib::test
