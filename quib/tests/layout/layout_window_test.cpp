// The layout window: selecting rows, the current row, Ctrl+E, keys recorded with ordinals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/plot_field_index.h"
#include "layout/layout_editor.h"
#include "layout/layout_help.h"
#include "screen/screen_layouts.h"
#include "screen/text_cells.h"
#include "tests/layout/layout_editor_fixture.h"
#include "tests/support/screen_text.h"

namespace quib::test {
namespace {

using LayoutWindowTest = EditorTest;

// Drops leading spaces only. Text of nothing but spaces is handled apart, because substr throws
// when it is given npos as its start.
std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string{} : text.substr(first);
}

TEST_F(LayoutWindowTest, LettersSelectValidRowsOnly) {
    struct Case {
        const char* keys;
        bool extra_rows_shown;
        const char* messages;
        int current;  // row index
        std::vector<std::uint8_t> logged;
        bool extra_parts_used;
    };
    // The three message lines are joined by bars, so "||" means no message. Rows a, b and k hold
    // parts and c is empty; k is row 10, counted from a as 0, and can be picked only while the
    // extra rows are shown. In "c Right" the refused letter also blocks drawing, although row a is
    // valid, until a good letter is typed as in "c b Right".
    const Case cases[] = {
        {"b", false, "||", 1, {'b'}, false},
        {"B", false, "||", 1, {'B'}, false},
        {"c", false, "c is not a|valid part|", 0, {}, false},
        {"C", false, "c is not a|valid part|", 0, {}, false},
        {"k", false, "k is not a|valid part|", 0, {}, false},
        {"k Right", true, "||", 10, {'k', 205}, true},
        {"b Right", true, "||", 1, {'b', 205}, false},
        {"c Right", false, "|Invalid part|", 0, {}, false},
        {"c b Right", false, "||", 1, {'b', 205}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        // Each case starts on an empty circuit, so the keys and the selected row of one case do
        // not carry over into the next.
        use_board(LineBoard{});
        set_part(0, "tline 50Ω 3mm");
        set_part(1, "tline 50Ω 2mm");
        set_part(10, "tline 50Ω 1mm");
        state->extra_parts_shown = c.extra_rows_shown;
        run_layout(c.keys);
        EXPECT_EQ(messages(), c.messages);
        EXPECT_EQ(state->current_part, &state->parts[static_cast<std::size_t>(c.current)]);
        EXPECT_EQ(logged_keys(), c.logged);
        EXPECT_EQ(state->layout.extra_parts_used, c.extra_parts_used);
    }
}

TEST_F(LayoutWindowTest, CurrentRowIsHighlightedWhileTheWindowRuns) {
    for (int k = 0; k < 2; ++k) {
        state->parts[static_cast<std::size_t>(k)].column = 2;
        state->parts[static_cast<std::size_t>(k)].row = static_cast<std::int16_t>(16 + k);
    }
    set_part(0, "tline 50Ω 3mm");
    set_part(1, "tline 50Ω 2mm");
    run_layout("b");
    // The screen as it was while the window waited for its last key, F3.
    const Screen& waiting = test_platform->backend.last_presented;
    // Colour 7 is an ordinary row and 15 the current one. The first two checks read the last
    // presented picture and the third reads the live screen, because the highlight is gone by the
    // time run_layout returns.
    EXPECT_EQ(cell_colour(waiting, 2, 16), 7);
    EXPECT_EQ(cell_colour(waiting, 2, 17), 15);
    EXPECT_EQ(cell_colour(test_platform->platform.screen, 2, 17), 7) << "back to normal when the window ends";
}

TEST_F(LayoutWindowTest, CtrlEErasesTheCircuitAndWhatBelongsToIt) {
    set_part(0, "tline 50Ω 3mm");
    set_part(1, "tline 50Ω 2mm");
    set_part(10, "tline 50Ω 1mm");
    state->extra_parts_shown = true;
    // Lays one part each from rows a, b and k, with b's far end joined to connector 2. This gives
    // the erase placements, a used connector and a used extra row to undo.
    run_layout("Right b Right 2 k Up");
    ASSERT_EQ(part_nets().size(), 3u);
    // These flags are set by hand so that each has something to lose; otherwise the checks below
    // would pass on values that were false from the start.
    state->sdata_present = true;
    state->circuit_pending = true;
    state->plot_shown = true;
    state->replay.board_changed = true;
    run_layout("Ctrl+E");
    EXPECT_EQ(state->circuit_nets, nullptr);
    for (const PartEntry& row : state->parts) {
        EXPECT_EQ(row.placements, 0) << row.text.view();
    }
    EXPECT_EQ(state->key_log_count, 0);
    EXPECT_EQ(state->current_part, &state->parts[0]);
    EXPECT_FALSE(state->layout.extra_parts_used);
    EXPECT_FALSE(state->sdata_present);
    EXPECT_FALSE(state->circuit_pending);
    EXPECT_FALSE(state->plot_shown);
    EXPECT_FALSE(state->replay.board_changed);
    EXPECT_DOUBLE_EQ(state->cursor.x_mm, c0);
    EXPECT_DOUBLE_EQ(state->cursor.y_mm, c0);
    EXPECT_EQ(state->cursor.net, nullptr);
    // The connector's own net must outlive the erase; only its link to a node goes.
    ASSERT_NE(state->port_nets[2], nullptr);
    EXPECT_FALSE(state->port_nets[2]->node) << "connectors are free again";
}

// Before a replay the circuit is erased but its key log and what goes with it are kept.
TEST_F(LayoutWindowTest, ErasingForAReplayKeepsTheKeyLog) {
    set_part(0, "tline 50Ω 3mm");
    set_part(10, "tline 50Ω 1mm");
    state->extra_parts_shown = true;
    run_layout("k Right Right");
    state->sdata_present = true;
    state->circuit_pending = true;
    state->replay.position = 2;
    // With live input off, erase_circuit works for a replay: it empties the circuit and sets the
    // replay position back to 0, but keeps the three logged keys (k, Right, Right) that the replay
    // is about to read. The flags set above stay as well.
    state->live_input = false;
    erase_circuit(*state);
    EXPECT_EQ(state->circuit_nets, nullptr);
    EXPECT_EQ(state->parts[10].placements, 0);
    EXPECT_EQ(state->replay.position, 0);
    EXPECT_EQ(state->key_log_count, 3);
    EXPECT_TRUE(state->sdata_present);
    EXPECT_TRUE(state->circuit_pending);
    EXPECT_TRUE(state->layout.extra_parts_used);
}

TEST_F(LayoutWindowTest, KeysAreRecordedWithTheOrdinalOfTheNodeTheyLeaveTheCursorOn) {
    set_part(0, "tline 50Ω 3mm");
    // The ordinals follow the cursor: 1 makes node 1, each Right adds a node (2, then 3), Ctrl+N
    // goes to node 2, Shift+Right stays there, and Up ends on a new node 3. The final z is no
    // command, so it adds no entry.
    run_layout("1 Right Right Ctrl+N Shift+Right Up z");
    const std::vector<KeyLogEntry> expected = {
        // Shift+Right at the middle node erases the second line; Up lays one from there.
        {'1', 1}, {205, 2}, {205, 3}, {14, 2}, {182, 2}, {200, 3},
    };
    ASSERT_EQ(state->key_log_count, static_cast<int>(expected.size()));
    for (std::size_t k = 0; k < expected.size(); ++k) {
        // Log entries count from 1 and the expected list from 0, hence k + 1.
        const KeyLogEntry& entry = state->key_log[k + 1];
        EXPECT_EQ(entry.key, expected[k].key) << "entry " << k + 1;
        EXPECT_EQ(entry.node_ordinal, expected[k].node_ordinal) << "entry " << k + 1;
    }
}

TEST_F(LayoutWindowTest, NodeOrdinalCountsJunctionNodesInListOrder) {
    set_part(0, "tline 50Ω 3mm");
    run_layout("Right Right");
    // Two lines end to end have three junctions, and the cursor is left on the last of them.
    EXPECT_EQ(node_ordinal(*state), 3);
    state->cursor.net = part_nets()[0];
    EXPECT_EQ(node_ordinal(*state), 0) << "a part net is no node";
    state->cursor.net = nullptr;
    EXPECT_EQ(node_ordinal(*state), 0);
}

TEST_F(LayoutWindowTest, KeysWithoutACommandBeepAndAreNotRecorded) {
    struct Case {
        const char* keys;
        std::size_t beeps;
    };
    // A key without a command beeps once, so "s Home" gives two tones: s lies past the last part
    // letter, r. F1 and F4 do have a meaning in the window and stay silent, yet they are not
    // recorded either.
    const Case cases[] = {{"z", 1}, {"Tab", 1}, {"F1", 0}, {"F4", 0}, {"s Home", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        test_platform->backend.tones.clear();
        run_layout(c.keys);
        EXPECT_EQ(test_platform->backend.tones.size(), c.beeps);
        EXPECT_EQ(state->key_log_count, 0);
        // F4 ends the window before the F3 added by run_layout is read. Left in the queue, that F3
        // would end the next case's window before its own keys were reached.
        test_platform->backend.pending_keys.clear();
    }
}

TEST_F(LayoutWindowTest, WindowEndsOnTheOtherWindowsKeysAndAConfirmedEsc) {
    struct Case {
        const char* keys;
        std::uint8_t last_key;
        std::size_t keys_left;
    };
    // keys_left counts the unread keys, including the F3 from run_layout. Esc needs a second Esc
    // to leave. In "Esc x Right" the x is used up in declining, Right is carried out, and F3 then
    // ends the window, so the last key is 189 and nothing is left.
    const Case cases[] = {
        {"F2 Right", 188, 2},  // Right and the F3 that run_layout adds stay unread
        {"F4", 190, 1},
        {"Esc Esc", 27, 1},
        {"Esc x Right", 189, 0},
    };
    set_part(0, "tline 50Ω 3mm");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        // Each case begins with an empty log, so the check after the loop sees only the keys of
        // the last case. Ctrl+E itself leaves no entry, or 205 would not stand alone there.
        run_layout("Ctrl+E");
        run_layout(c.keys);
        EXPECT_EQ(state->last_key, c.last_key);
        EXPECT_EQ(test_platform->backend.pending_keys.size(), c.keys_left);
        test_platform->backend.pending_keys.clear();
    }
    EXPECT_EQ(logged_keys(), (std::vector<std::uint8_t>{205})) << "after Esc x the window went on";
}

// The window is left and entered again between the two presses, so this also shows that the
// background outlasts one run of the window.
TEST_F(LayoutWindowTest, F5TogglesTheBackgroundWithoutRecording) {
    run_layout("F5");
    EXPECT_EQ(test_platform->platform.graphics.background(), 1);
    run_layout("F5");
    EXPECT_EQ(test_platform->platform.graphics.background(), 0);
    EXPECT_EQ(state->key_log_count, 0);
}

TEST_F(LayoutWindowTest, MoveReadoutShowsTheCursorsDisplacementInEngineeringForm) {
    struct Case {
        const char* name;
        double s;
        double r;
        double length;
        double pitch;
        const char* keys;
        std::string row_1;
        std::string row_2;
    };
    const std::string dx =
        "\xEB"
        "x ";
    const std::string dy =
        "\xEB"
        "y ";
    // Shift moves by half the part's length: 0.011 mm gives 5.5 micrometres and 3000 mm gives 1.5
    // m. Half of 0.02 mm is exactly r = 0.01 mm, which is not beyond r, so nothing is shown. After
    // "Right Right Left" the read-out is the last step alone, -3 mm, and not the sum of the three.
    // Upward moves count as positive y.
    const Case cases[] = {
        {"right", 25.4, 0.01, 3.0, 0.0, "Right", "", dx + "  3.000mm"},
        {"up is positive", 25.4, 0.01, 3.0, 0.0, "Up", "", dy + "  3.000mm"},
        {"down", 25.4, 0.01, 3.0, 0.0, "Down", "", dy + " -3.000mm"},
        {"both, x below y", 25.4, 0.01, 4.0, 1.0, "Right", dy + " -1.000mm", dx + "  4.000mm"},
        {"micrometres", 25.4, 0.001, 0.011, 0.0, "Shift+Left", "", dx + " -5.500\xE6m"},
        {"metres", 4000.0, 0.01, 3000.0, 0.0, "Shift+Right", "", dx + "  1.500m"},
        {"not beyond r", 25.4, 0.01, 0.02, 0.0, "Shift+Right", "", ""},
        {"a step back", 25.4, 0.01, 3.0, 0.0, "Right Right Left", "", dx + " -3.000mm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LineBoard board;
        board.s = c.s;
        board.r = c.r;
        use_board(board);
        // A pitch above 0 asks for a coupled pair with four terminals, otherwise a plain line with
        // two. The pitch is what gives the "both" case its 1 mm step in y.
        model_row(0, c.pitch > 0.0 ? 'c' : 't', c.pitch > 0.0 ? 4 : 2, c.length, 0.2, c.pitch);
        run_layout(c.keys);
        EXPECT_EQ(trimmed(message_row(1)), c.row_1);
        EXPECT_EQ(trimmed(message_row(2)), c.row_2);
        EXPECT_EQ(messages(), "||") << "the read-out is no message";
    }
}

// The help lines cover the plot fields: seven on the VGA screen, nine on EGA.
TEST_F(LayoutWindowTest, HelpShowsItsKeysInWhiteAndTheirMeaningInGrey) {
    struct Case {
        const char* screen;
        ScreenLayout layout;
        int lines;
    };
    const Case cases[] = {{"VGA", vga_screen_layout(), 7}, {"EGA", ega_screen_layout(), 9}};
    const std::vector<std::string> texts = {
        "\x1b \x1a \x18 \x19 draw part",
        "=  ground",
        "1..4 connect path",
        "a..r  select part",
        "Ctrl-e erase crct",
        "Ctrl-n go to node",
        "Shift move/erase",
        "F10  toggle help",
        "Esc  exit",
    };
    // The length of the white key part of each line; the grey meaning starts at the first
    // character after it that is not a space. For "Esc  exit" the key has length 3 and the meaning
    // begins at offset 5.
    const std::vector<std::size_t> key_lengths = {7, 1, 4, 4, 6, 6, 5, 3, 3};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        load_screen_layout(*state, c.layout);
        const CellArea& area = state->screen_layout.plot_fields;
        draw_layout_help(*state);
        const Screen& screen = test_platform->platform.screen;
        // Nine rows are read for both screens, so on VGA the last two must be empty; a help that
        // ran past its seven lines would be caught here.
        for (int k = 0; k < 9; ++k) {
            const int row = area.top + k;
            const std::string text = cell_text(screen, row, area.left, area.right);
            // The ground line's mark is no character: only its text is read as one.
            const std::string read = k == 1 ? text.substr(0, texts[1].size()) : text;
            EXPECT_EQ(read, k < c.lines ? texts[static_cast<std::size_t>(k)] : "") << "line " << k + 1;
            if (k < c.lines) {
                const std::string& line = texts[static_cast<std::size_t>(k)];
                const auto meaning = line.find_first_not_of(' ', key_lengths[static_cast<std::size_t>(k)]);
                EXPECT_EQ(cell_colour(screen, area.left, row), 15) << "line " << k + 1;
                EXPECT_EQ(cell_colour(screen, area.left + static_cast<int>(meaning), row), 7) << "line " << k + 1;
            }
        }
        // The ground line ends in the layout's ground mark (code 132 would be "ä"), three
        // lines narrowing downwards in the cell after "=  ground ".
        const int mark_x = 8 * (area.left + 10 - 1) + 4;
        // Cells are 8 by 14 pixels and count from 1, so 1 is taken off before scaling. The ground
        // line is the second help line, hence top + 1, and the added 4 places the mark's top line
        // inside the cell.
        const int mark_y = 14 * (area.top + 1 - 1) + 4;
        for (const int dx : {-4, 0, 4}) {
            EXPECT_EQ(screen.pixel(mark_x + dx, mark_y), 14) << dx;
        }
        // The top line reaches 4 pixels to each side. Two pixels lower the mark reaches 2 but not
        // 3, and four pixels lower it covers the middle but no longer reaches 2.
        EXPECT_EQ(screen.pixel(mark_x + 2, mark_y + 2), 14);
        EXPECT_EQ(screen.pixel(mark_x + 3, mark_y + 2), 0);
        EXPECT_EQ(screen.pixel(mark_x, mark_y + 4), 14);
        EXPECT_EQ(screen.pixel(mark_x + 2, mark_y + 4), 0);
    }
}

TEST_F(LayoutWindowTest, HelpGivesWayToThePlotFieldsAgain) {
    PartEntry& field = state->plot_fields[du_field];
    field.text.assign("du 0");
    field.column = static_cast<std::int16_t>(state->screen_layout.plot_fields.left);
    field.row = static_cast<std::int16_t>(state->screen_layout.plot_fields.top);
    // The plot window draws its own fields (with the marker's read-outs) where the help was.
    state->plot_view.draw_fields = [](ProgramState& s) {
        const CellArea& area = s.screen_layout.plot_fields;
        // The whole area is cleared before the field is written, because "du 0" is shorter than
        // the help line it replaces and the lines below it would otherwise stay.
        clear_cells(s, area.left, area.top, area.right, area.bottom);
        write_field(s, 7, s.plot_fields[du_field]);
    };
    const Screen& screen = test_platform->platform.screen;
    const int row = field.row;
    // The second F10 takes the help away while the window is still running. The single F10 further
    // down leaves it showing, so there it is the end of the window that has to remove it.
    run_layout("F10 F10");
    EXPECT_FALSE(state->help_shown);
    EXPECT_EQ(cell_text(screen, row, field.column, 23), "du 0");
    run_layout("F10");
    EXPECT_FALSE(state->help_shown) << "leaving the window takes its help away";
    EXPECT_EQ(cell_text(screen, row, field.column, 23), "du 0");
    // An empty second line shows that the help was cleared as a whole and not just overwritten
    // where the field stands.
    EXPECT_EQ(cell_text(screen, row + 1, field.column, 23), "");
}

}  // namespace
}  // namespace quib::test
