// Keys whose effect depends on how they were read, in a replay and typed alike.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/key_codes.h"
#include "layout/layout_editor.h"
#include "layout/replay.h"
#include "tests/layout/layout_editor_fixture.h"

namespace quib::test {
namespace {

// Keys whose effect depends on how they were read: Ctrl+N takes the recorded node in a replay,
// and removing the last part or path sends the cursor to the start point in both.
class ReplayedKeysTest : public EditorTest {
protected:
    // Where the nets and the cursor are, in list order.
    std::vector<std::string> layout_places() const {
        std::vector<std::string> places;
        for (const Net* net = state->circuit_nets; net != nullptr; net = net->next) {
            places.push_back((net->part != nullptr ? "part " : "node ") + std::to_string(net->x_mm) + "," +
                             std::to_string(net->y_mm));
        }
        places.push_back("cursor " + std::to_string(state->cursor.x_mm) + "," + std::to_string(state->cursor.y_mm));
        return places;
    }

    void replay() {
        state->circuit_pending = true;
        state->last_key = key_code::f2;
        start_replay(*state);
        state->current_window = window_layout;
        layout_window(*state);
    }
};

TEST_F(ReplayedKeysTest, AReplayRebuildsWhatTheKeysBuilt) {
    const char* const cases[] = {
        "Right Right Ctrl+N Up Ctrl+N Ctrl+N Down",
        "Right Shift+Left Down",
        "1 Shift+1 Up 2",
        "Left 1 Right Shift+Left Right",
        "Right Left Shift+Right Shift+Right Up",
    };
    set_part(0, "tline 50Ω 3mm");
    for (const char* keys : cases) {
        SCOPED_TRACE(keys);
        run_layout("Ctrl+E");
        run_layout(keys);
        const std::vector<std::string> typed = layout_places();
        const int logged = state->key_log_count;
        replay();
        EXPECT_EQ(messages(), "||");
        EXPECT_EQ(state->last_key, key_code::f2);
        EXPECT_TRUE(state->live_input);
        EXPECT_EQ(state->key_log_count, logged);
        EXPECT_EQ(layout_places(), typed);
    }
}

// From the centre a's end lies 3 mm right and b's 4 mm up; Ctrl+N chose a's. With a made 5 mm
// long b's end is the nearer one, but the replay goes to the node recorded with the key.
TEST_F(ReplayedKeysTest, CtrlNInAReplayTakesTheRecordedNode) {
    set_part(0, "tline 50Ω 3mm");
    set_part(1, "tline 50Ω 4mm");
    run_layout("Right Left b Up Down Ctrl+N");
    ASSERT_DOUBLE_EQ(state->cursor.x_mm, c0 + 3);
    set_part(0, "tline 50Ω 5mm");
    replay();
    EXPECT_EQ(messages(), "||");
    EXPECT_EQ(state->last_key, key_code::f2);
    EXPECT_DOUBLE_EQ(state->cursor.x_mm, c0 + 5);
    EXPECT_DOUBLE_EQ(state->cursor.y_mm, c0);
}

// The message area shows what the replay left there, never a read-out of its moves.
TEST_F(ReplayedKeysTest, MessageAreaShowsTheReplaysMessagesAndTheTypedKeysMoveOnly) {
    // The last line closes a square on a's end; lengthened, c leaves it open.
    set_part(0, "tline 50Ω 3mm");
    set_part(1, "tline 50Ω 2mm");
    set_part(2, "tline 50Ω 3mm");
    run_layout("Right Left b Down c Right b Up");
    set_part(2, "tline 50Ω 4mm");
    replay();
    EXPECT_EQ(messages(), "Circuit changed|Edit part or|erase circuit");
    for (int k = 1; k <= 3; ++k) {
        const std::string row = message_row(k);
        EXPECT_EQ(row.substr(row.find_first_not_of(' ')), std::string(state->messages.line(k))) << "row " << k;
    }

    set_part(2, "tline 50Ω 3mm");
    replay();
    ASSERT_EQ(messages(), "||");
    EXPECT_NEAR(state->cursor.x_mm, c0 + 3, 1e-12);
    run_layout("Up");
    const std::string row = message_row(2);
    EXPECT_EQ(row.substr(row.find_first_not_of(' ')),
              "\xEB"
              "y   2.000mm")
        << "b, the current part, laid up";
    EXPECT_EQ(message_row(1), "");
}

}  // namespace
}  // namespace quib::test
