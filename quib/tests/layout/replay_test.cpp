// The replay of the key log: the same graph, and stops when the circuit has changed.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/key_codes.h"
#include "layout/layout_editor.h"
#include "layout/replay.h"
#include "tests/layout/graph_listing.h"
#include "tests/layout/layout_fixture.h"
#include "tests/support/screen_text.h"

namespace quib::test {
namespace {

// Fixture that lays parts by typed keys, then has the layout built again from the key log. Rows a
// and c are 3 mm long and b is 2 mm, so a run right, down, left and up closes on its starting
// node. Each test types a layout, may alter a row, and calls a replay that either fits or stops
// with a message.
class ReplayTest : public LayoutTest {
protected:
    ReplayTest() {
        set_part(0, "tline 50Ω 3mm");
        set_part(1, "tline 50Ω 2mm");
        set_part(2, "tline 50Ω 3mm");
    }

    // Rebuilds the layout from the key log as leaving a window with `key` does, then runs the
    // layout window as the main loop would.
    void replay(std::uint8_t key) {
        // Set by hand so the outcome shows: a replay that fits clears the flag, one that stops
        // leaves it set.
        state->circuit_pending = true;
        state->last_key = key;
        start_replay(*state);
        // Whatever key was passed, start_replay puts F1 in last_key; the passed key comes back
        // only when the whole log fits.
        EXPECT_EQ(state->last_key, key_code::f1);
        state->current_window = window_layout;
        layout_window(*state);
    }

    // A stopped replay ends with F3 in last_key instead of the key that started it, hands input
    // back to the keyboard and makes the current part the current field.
    void expect_stopped_with(const char* line1, const char* line2, const char* line3) {
        EXPECT_EQ(state->last_key, key_code::f3);
        EXPECT_TRUE(state->live_input);
        EXPECT_TRUE(state->circuit_pending) << "the circuit still waits for a replay that fits";
        EXPECT_EQ(state->current_field, state->current_part);
        EXPECT_EQ(state->messages.line(1), line1);
        EXPECT_EQ(state->messages.line(2), line2);
        EXPECT_EQ(state->messages.line(3), line3);
        EXPECT_EQ(cell_text(test_platform->platform.screen, state->screen_layout.status.row).find("Checking"),
                  std::string::npos);
    }

    // A rectangle whose last part closes on the first node while rows a and c are equally long.
    static constexpr const char* rectangle = "a Right b Down c Left b Up";
};

TEST_F(ReplayTest, AMatchingLogRebuildsTheSameGraphAndEndsInTheWindowThatStartedIt) {
    run_layout(std::string(rectangle) + " 1 Right Right 2 Left c Down = Up Left Ctrl+N Shift+Down c Up");
    const std::vector<std::string> drawn = graph_listing(*state);
    const int logged = state->key_log_count;
    ASSERT_GT(logged, 15);

    // Set beforehand so that the check below proves the replay clears it.
    state->replay.board_changed = true;
    replay(key_code::f2);

    EXPECT_EQ(state->last_key, key_code::f2);
    EXPECT_TRUE(state->live_input);
    EXPECT_FALSE(state->circuit_pending);
    EXPECT_FALSE(state->replay.board_changed);
    // Replayed keys must not be logged a second time, or the log would grow with every replay.
    EXPECT_EQ(state->key_log_count, logged);
    EXPECT_EQ(graph_listing(*state), drawn);
}

TEST_F(ReplayTest, ALengthenedPartThatMissesTheRecordedNodeStopsWithCircuitChanged) {
    run_layout(rectangle);
    ASSERT_EQ(state->key_log_count, 8);
    // With c at 4 mm the path runs 3 right, 2 down, 4 left and 2 up, so it ends 1 mm left of the
    // first node instead of on it.
    set_part(2, "tline 50Ω 4mm");
    replay(key_code::f2);
    expect_stopped_with("Circuit changed", "Edit part or", "erase circuit");
    EXPECT_EQ(state->parts[1].placements, 2) << "the replay stops after the last key, not before";
    EXPECT_EQ(state->key_log_count, 8);
}

TEST_F(ReplayTest, APartDeletedFromTheListStopsWithPartUsedIn) {
    run_layout("a Right b Down");
    // The row keeps its letter but loses its description, while the log still holds the key that
    // selects b.
    state->parts[1].text.assign("b ");
    state->parts[1].evaluated = false;
    replay(key_code::f2);
    expect_stopped_with("Part used in", "layout has been", "deleted");
    EXPECT_EQ(state->current_part, &state->parts[0]);
}

TEST_F(ReplayTest, APartThatNoLongerFitsOnTheBoardStopsWithThePartLies) {
    run_layout("a Right");
    // The part fitted at 3 mm when typed; the same key now has to lay 20 mm from the same start.
    set_part(0, "tline 50Ω 20mm");
    replay(key_code::f2);
    expect_stopped_with("The part lies", "outside the board", "");
}

TEST_F(ReplayTest, CheckingCircuitIsShownWhileTheLogIsReplayedExceptInDemonstrationMode) {
    const CellPosition at = state->screen_layout.status;
    // Reads 17 cells, both end columns included, which is the exact length of "Checking Circuit.".
    const auto status = [&] { return cell_text(test_platform->platform.screen, at.row, at.column, at.column + 16); };
    for (const bool demonstration : {false, true}) {
        SCOPED_TRACE(testing::Message() << "demonstration " << demonstration);
        state->demonstration = demonstration;
        state->last_key = key_code::f3;
        start_replay(*state);
        EXPECT_FALSE(state->live_input);
        EXPECT_EQ(state->replay.saved_key, key_code::f3);
        EXPECT_EQ(status() == "Checking Circuit.", !demonstration);
        // Ends the replay without running the layout window, so the next pass starts with no
        // replay under way.
        stop_replay(*state);
        EXPECT_NE(status(), "Checking Circuit.");
    }
}

}  // namespace
}  // namespace quib::test
