// What keeps a replay true: every logged key can be repeated, nothing unloggable is done.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/key_codes.h"
#include "files/sections.h"
#include "layout/layout_drawing.h"
#include "layout/layout_editor.h"
#include "layout/replay.h"
#include "tests/layout/graph_listing.h"
#include "tests/layout/layout_editor_fixture.h"

namespace quib::test {
namespace {

// What keeps a replay true to what was typed: every key the log holds can be repeated, and
// nothing typed is carried out that the log cannot hold.
class ReplaySafety : public EditorTest {
protected:
    // The key log through the file's own writer and reader, as a save and a read carry it.
    void save_and_read_key_log() {
        // The section's first line is taken off here, because read_key_log_section is handed the
        // reader with that line already read.
        std::string text;
        write_key_log_section(*state, text);
        LineReader lines(text);
        std::string_view marker;
        lines.next(marker);
        ASSERT_EQ(read_key_log_section(*state, lines), KeyLogRead::complete);
    }

    // No keys are queued, since the window takes its input from the key log during a replay.
    // close_replay then ends a replay that the window left before its end, so live input is back
    // for the next run_layout.
    void replay() {
        state->circuit_pending = true;
        state->last_key = key_code::f2;
        start_replay(*state);
        state->current_window = window_layout;
        layout_window(*state);
        close_replay(*state);
    }

    // Compares addresses only and never follows cursor.net, so a cursor left on an erased net is
    // found without reading that net. A cursor on no net counts as valid.
    bool cursor_net_in_circuit() const {
        for (const Net* net = state->circuit_nets; net != nullptr; net = net->next) {
            if (net == state->cursor.net) {
                return true;
            }
        }
        return state->cursor.net == nullptr;
    }
};

TEST_F(ReplaySafety, ErasingAPartWhoseTerminalsShareANodeLeavesTheCursorOnALiveNode) {
    // The line is so short that a half step is only 0.0075 mm, which lets both of its ends fall on
    // one node. The second run_layout continues on the circuit the first one left.
    set_part(0, "tline 50Ω 0.015mm");
    run_layout("a Up Down Shift+Left Right Shift+Up Shift+Left 1 Shift+1");
    EXPECT_TRUE(cursor_net_in_circuit());
    run_layout("Right Shift+Left Ctrl+N");
    EXPECT_TRUE(cursor_net_in_circuit());
}

TEST_F(ReplaySafety, ATypedCtrlNThatFindsNoNodeIsNotRecorded) {
    set_part(0, "tline 50Ω 3mm");
    run_layout("Ctrl+N");
    EXPECT_TRUE(logged_keys().empty()) << "no node to go to, nothing moved";
    // The same key is logged once there is a node to go to, so it is the outcome that decides and
    // not the key.
    run_layout("a Right Ctrl+N");
    EXPECT_EQ(logged_keys(), (std::vector<std::uint8_t>{'a', 205, key_code::ctrl_n}));
}

TEST_F(ReplaySafety, AFullKeyLogRefusesTheNextKeySoTheSavedLogRebuildsTheScreen) {
    set_part(2, "tline 50Ω 1mm");
    std::string keys = "c";
    // One letter and 2000 moves make 2001 keys, two more than the 1999 entries the log takes.
    for (int k = 0; k < 1000; ++k) {
        keys += " Right Left";
    }
    run_layout(keys);
    ASSERT_EQ(state->key_log_count, 1999);
    const double y_before = state->cursor.y_mm;
    run_layout("Up");
    EXPECT_EQ(messages(), "Circuit is too|complex for|redraw");
    EXPECT_EQ(state->cursor.y_mm, y_before) << "the refused key was not carried out";
    // The listing is taken after the refused Up. Had that key changed the circuit without being
    // logged, the replay could not reach the same graph.
    const std::vector<std::string> typed = graph_listing(*state);
    save_and_read_key_log();
    replay();
    EXPECT_EQ(graph_listing(*state), typed);
}

TEST_F(ReplaySafety, TheScreenAfterAStoppedReplayShowsWhatTheReplayRebuilt) {
    set_part(0, "tline 50Ω 3mm");
    set_part(1, "tline 50Ω 2mm");
    run_layout("a Right b Down a Left");
    // Row b is emptied after it was used, so the replay lays a's first line and stops when it
    // comes to b. The later "a Left" is not reached, which is why a has one placement and not two.
    state->parts[1].text.assign("b ");
    state->parts[1].evaluated = false;
    replay();
    ASSERT_EQ(state->messages.line(1), "Part used in");
    ASSERT_EQ(state->parts[0].placements, 1) << "the replay got as far as the first part";
    // A copy of the pixels, since the redraw below draws on the same screen.
    const std::vector<std::uint8_t> after_stop = test_platform->platform.screen.pixels;
    redraw_layout(*state);
    EXPECT_TRUE(test_platform->platform.screen.pixels == after_stop);
}

TEST_F(ReplaySafety, AReplayLeftBeforeItsEndIsEndedByItsCaller) {
    set_part(0, "tline 50Ω 3mm");
    run_layout("a Right Right");
    state->circuit_pending = true;
    state->last_key = key_code::f2;
    start_replay(*state);
    // The replay is started but the window is never run, so close_replay has an unfinished replay
    // to end. Its result tells whether there was one.
    ASSERT_FALSE(state->live_input);
    EXPECT_TRUE(close_replay(*state));
    EXPECT_TRUE(state->live_input);
    EXPECT_FALSE(state->circuit_pending);
    EXPECT_FALSE(close_replay(*state)) << "nothing left to end";
}

// The shared keys read their second key as the window does: in a replay, from the key log.
TEST_F(ReplaySafety, AnEscInTheKeyLogIsConfirmedFromTheLogAndNotFromTheKeyboard) {
    set_part(0, "tline 50Ω 3mm");
    run_layout("a Right");
    const std::int16_t ordinal = state->key_log[2].node_ordinal;
    // Esc is put into the log by hand, twice, with the ordinal of the Right before it, because Esc
    // does not move the cursor. If the confirmation were read from the keyboard, the queued F3
    // would be used up and the position would stop at 3.
    state->key_log[3] = KeyLogEntry{key_code::esc, ordinal};
    state->key_log[4] = KeyLogEntry{key_code::esc, ordinal};
    state->key_log_count = 4;
    queue_keys("F3");
    state->circuit_pending = true;
    state->last_key = key_code::f2;
    start_replay(*state);
    state->current_window = window_layout;
    layout_window(*state);
    EXPECT_EQ(state->last_key, key_code::esc);
    EXPECT_EQ(state->replay.position, 4);
    EXPECT_EQ(test_platform->backend.pending_keys.size(), 1u) << "the typed F3 waits";
}

// Random key sequences typed live, saved, read back and replayed build the same graph.
TEST_F(ReplaySafety, TypedEqualsReplayedForRandomKeySequences) {
    const char* const keys[] = {"Up",          "Down",    "Left", "Right", "Shift+Up", "Shift+Down", "Shift+Left",
                                "Shift+Right", "a",       "b",    "c",     "d",        "1",          "2",
                                "Shift+1",     "Shift+2", "=",    "+",     "Ctrl+N"};
    // The fixed seed repeats the same sequences on each run, and the trace below prints the one
    // that fails so that it can be typed again.
    std::mt19937 random(5311);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(keys) - 1);
    std::uniform_int_distribution<int> length(1, 30);
    // At r = 0.5 mm a half step of the 0.75 mm line, 0.375 mm, is smaller than r; at 0.01 mm each
    // part's half step is well above it.
    for (const double r : {0.01, 0.5}) {
        LineBoard board;
        board.r = r;
        board.r_text = r == 0.01 ? "0.01" : "0.5";
        use_board(board);
        set_part(0, "tline 50Ω 3mm");
        set_part(1, "tline 50Ω 2.5mm");
        set_part(2, "tline 40Ω 1mm");
        set_part(3, "tline 50Ω 0.75mm");
        for (int trial = 0; trial < 1000; ++trial) {
            std::string sequence;
            for (int k = length(random); k > 0; --k) {
                sequence += std::string(sequence.empty() ? "" : " ") + keys[pick(random)];
            }
            SCOPED_TRACE("r " + std::to_string(r) + ": " + sequence);
            // Clears the circuit and the log of the trial before, while the four part rows stay as
            // they are.
            run_layout("Ctrl+E");
            run_layout(sequence);
            const std::vector<std::string> typed = graph_listing(*state);
            save_and_read_key_log();
            replay();
            // The last key is still F2 when the replay ran through. This is checked first so that
            // a stopped replay reports its message and not just a difference between two graphs.
            ASSERT_EQ(state->last_key, key_code::f2) << messages();
            ASSERT_EQ(graph_listing(*state), typed);
        }
    }
}

}  // namespace
}  // namespace quib::test
