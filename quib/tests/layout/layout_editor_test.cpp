// The layout editor's commands: laying, stepping and erasing parts by the arrows.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/layout/layout_editor_fixture.h"

namespace quib::test {
namespace {

std::vector<std::uint8_t> codes(std::initializer_list<int> keys) {
    return {keys.begin(), keys.end()};
}

TEST_F(EditorTest, EmptyBoardHasItsConnectorsAtTheEdgesAndTheCursorAtTheCentre) {
    struct Case {
        double c;
        int port_count;
        std::vector<double> connector_y;  // connectors 1 to 4, left, right, left, right
    };
    const Case cases[] = {
        {0.0, 2, {c0, c0}},
        {10.0, 4, {7.7, 7.7, 17.7, 17.7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "c = " << c.c);
        LineBoard board;
        board.c = c.c;
        use_board(board);
        run_layout("");
        EXPECT_EQ(state->port_count, c.port_count);
        for (int n = 1; n <= 4; ++n) {
            const Net* port = state->port_nets[static_cast<std::size_t>(n)];
            if (n > c.port_count) {
                EXPECT_EQ(port, nullptr) << "connector " << n;
                continue;
            }
            ASSERT_NE(port, nullptr) << "connector " << n;
            EXPECT_DOUBLE_EQ(port->x_mm, n % 2 == 1 ? 0.0 : 25.4) << "connector " << n;
            EXPECT_DOUBLE_EQ(port->y_mm, c.connector_y[static_cast<std::size_t>(n - 1)]) << "connector " << n;
            EXPECT_FALSE(port->node) << "connector " << n;
        }
        EXPECT_DOUBLE_EQ(state->cursor.x_mm, c0);
        EXPECT_DOUBLE_EQ(state->cursor.y_mm, c0);
        EXPECT_EQ(state->cursor.net, nullptr);
        EXPECT_EQ(state->circuit_nets, nullptr);
    }
}

// Right, Right, Left, Shift+Left: the second Right lays a second line from the first one's
// end, Left steps back over it, Shift+Left erases the line on the left.
TEST_F(EditorTest, ArrowsLayStepAndEraseLines) {
    struct Step {
        const char* keys;
        double cursor_x;
        double cursor_y;
        std::vector<double> node_x;  // the junction nodes left to right, all at mid-height
        int placements;
    };
    const Step steps[] = {
        {"Right", 15.7, c0, {c0, 15.7}, 1},
        {"Right", 18.7, c0, {c0, 15.7, 18.7}, 2},
        {"Left", 15.7, c0, {c0, 15.7, 18.7}, 2},
        // The erased line's far end at 12.7 had nothing else: the cursor jumps to the node it
        // keeps.
        {"Shift+Left", 15.7, c0, {15.7, 18.7}, 1},
        // Nothing is left: the cursor goes back to the start point.
        {"Shift+Right", c0, c0, {}, 0},
    };
    set_part(0, "tline 50Ω 3mm");
    for (const Step& step : steps) {
        SCOPED_TRACE(step.keys);
        run_layout(step.keys);
        EXPECT_EQ(messages(), "||");
        EXPECT_NEAR(state->cursor.x_mm, step.cursor_x, 1e-12);
        EXPECT_NEAR(state->cursor.y_mm, step.cursor_y, 1e-12);
        const std::vector<Net*> nodes = junction_nodes();
        ASSERT_EQ(nodes.size(), step.node_x.size());
        for (std::size_t k = 0; k < nodes.size(); ++k) {
            EXPECT_NE(node_at(step.node_x[k], c0), nullptr) << "node at x = " << step.node_x[k];
        }
        EXPECT_EQ(static_cast<int>(part_nets().size()), step.placements);
        EXPECT_EQ(state->parts[0].placements, step.placements);
        if (!nodes.empty()) {
            EXPECT_EQ(state->cursor.net, node_at(step.cursor_x, step.cursor_y));
        }
    }
    EXPECT_EQ(logged_keys(), codes({205, 205, 203, 180, 182}));
}

TEST_F(EditorTest, ErasingMovesToTheFarEndsNodeWhenItRemains) {
    set_part(0, "tline 50Ω 3mm");
    // Up lays a line from the centre, Down steps back, Right lays another, Shift+Left erases it:
    // the centre node keeps the first line, and the cursor goes there.
    run_layout("Up Down Right Shift+Left");
    EXPECT_EQ(junction_nodes().size(), 2u);
    EXPECT_EQ(state->cursor.net, node_at(c0, c0));
    EXPECT_DOUBLE_EQ(state->cursor.x_mm, c0);
    ASSERT_EQ(part_nets().size(), 1u);
    EXPECT_EQ(part_nets()[0]->connections->direction, direction_up);
}

TEST_F(EditorTest, ErasingTheLastPartPutsTheCursorOnTheStartPoint) {
    set_part(0, "tline 50Ω 3mm");
    run_layout("Right Right Shift+Left Shift+Left");
    EXPECT_EQ(state->circuit_nets, nullptr);
    EXPECT_DOUBLE_EQ(state->cursor.x_mm, c0);
    EXPECT_DOUBLE_EQ(state->cursor.y_mm, c0);
    EXPECT_EQ(state->cursor.net, nullptr);
}

// a goes right from the centre; b down, c right and d up go round to end near a's end: within
// r = 0.01 mm in x and in y the two terminals share one node at their mean.
TEST_F(EditorTest, TerminalsWithinTheResolutionShareOneNodeAtTheirMean) {
    struct Case {
        double dx;  // c's and d's lengths beyond 3 and 2 mm
        double dy;
        bool shared;
    };
    const Case cases[] = {
        {0.006, 0.0, true},  {0.0, 0.006, true},    {-0.009, -0.009, true},
        {0.012, 0.0, false}, {0.006, 0.011, false}, {-0.0101, 0.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dx " << c.dx << ", dy " << c.dy);
        use_board(LineBoard{});
        set_part(0, "tline 50Ω 3mm");
        set_part(1, "tline 50Ω 2mm");
        set_part(2, "tline 50Ω " + std::to_string(3.0 + c.dx) + "mm");
        set_part(3, "tline 50Ω " + std::to_string(2.0 + c.dy) + "mm");
        run_layout("Right Left b Down c Right d Up");
        const double end_x = 15.7 + c.dx;
        const double end_y = c0 - c.dy;
        EXPECT_EQ(junction_nodes().size(), c.shared ? 4u : 5u);
        const Net* node = c.shared ? node_at((15.7 + end_x) / 2, (c0 + end_y) / 2) : node_at(end_x, end_y);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->connection_count, c.shared ? 2 : 1);
        EXPECT_EQ(state->cursor.net, node);
    }
}

TEST_F(EditorTest, PartOverTheBoardEdgeIsRefusedAndNotRecorded) {
    struct Case {
        const char* name;
        double length;
        double width;
        double pitch;
        double cursor_x;
        double cursor_y;
        const char* keys;
        std::vector<std::uint8_t> logged;
        bool refused;
    };
    // From the centre a 12.7 mm part ends exactly on the edge. Across the direction the far end
    // reaches W/2 to one side and W/2 + P to the second line's side.
    const Case cases[] = {
        {"on the right edge", 12.7, 0.2, 0.0, c0, c0, "Right", {205}, false},
        {"beyond the right edge", 12.71, 0.2, 0.0, c0, c0, "Right", {}, true},
        {"second one beyond the top edge", 6.35, 0.2, 0.0, c0, c0, "Up Up Up", {200, 200}, true},
        {"on the top edge", 12.7, 0.2, 0.0, c0, c0, "Up", {200}, false},
        {"beyond the bottom edge", 12.8, 0.2, 0.0, c0, c0, "Down", {}, true},
        {"width reaching below the board", 3.0, 1.0, 0.0, c0, 25.0, "Right", {}, true},
        {"width on the board", 3.0, 1.0, 0.0, c0, 24.8, "Left", {203}, false},
        {"width reaching left of the board", 3.0, 1.0, 0.0, 0.4, c0, "Up", {}, true},
        {"second line below the board", 3.0, 0.2, 1.0, c0, 24.5, "Right", {}, true},
        {"second line on the board", 3.0, 0.2, 1.0, c0, 24.2, "Right", {205}, false},
        {"second line above, laid left", 3.0, 0.2, 1.0, c0, 24.5, "Left", {203}, false},
        {"second line above the board", 3.0, 0.2, 1.0, c0, 1.0, "Left", {}, true},
        {"second line right of the board", 3.0, 0.2, 1.0, 24.5, c0, "Down", {}, true},
        {"second line left, laid up", 3.0, 0.2, 1.0, 24.5, c0, "Up", {200}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        use_board(LineBoard{});
        model_row(0, c.pitch > 0.0 ? 'c' : 't', c.pitch > 0.0 ? 4 : 2, c.length, c.width, c.pitch);
        state->cursor.x_mm = c.cursor_x;
        state->cursor.y_mm = c.cursor_y;
        run_layout(c.keys);
        EXPECT_EQ(logged_keys(), c.logged);
        EXPECT_EQ(part_nets().size(), c.logged.size());
        EXPECT_EQ(messages(), c.refused ? "The part lies|outside the board|" : "||");
    }
}

TEST_F(EditorTest, MovingTheCursorOffTheBoardIsRefusedToo) {
    model_row(0, 't', 2, 20.0, 0.5);
    run_layout("Shift+Right");
    EXPECT_EQ(messages(), "||");
    EXPECT_DOUBLE_EQ(state->cursor.x_mm, c0 + 10.0);
    EXPECT_TRUE(state->parts[0].stepped);
    run_layout("Shift+Right");
    EXPECT_EQ(messages(), "The part lies|outside the board|");
    EXPECT_DOUBLE_EQ(state->cursor.x_mm, c0 + 10.0);
    EXPECT_EQ(logged_keys(), codes({182}));
}

// An erased part is no longer placed, but the key log's replay of the erase still needs it.
TEST_F(EditorTest, AnErasedPartStaysOneTheLayoutDependsOn) {
    model_row(0, 't', 2, 5.0, 0.5);
    run_layout("Right Shift+Left");
    EXPECT_EQ(state->parts[0].placements, 0);
    EXPECT_DOUBLE_EQ(state->cursor.x_mm, c0);
    EXPECT_TRUE(state->parts[0].stepped);
}

// Half the length along, half the pitch across, toward the second line's side.
TEST_F(EditorTest, ShiftArrowOnAFreeSideMovesHalfTheCurrentPart) {
    struct Case {
        const char* key;
        double x;
        double y;
    };
    const Case cases[] = {
        {"Shift+Right", c0 + 2.0, c0 + 0.5},
        {"Shift+Left", c0 - 2.0, c0 - 0.5},
        {"Shift+Down", c0 + 0.5, c0 + 2.0},
        {"Shift+Up", c0 - 0.5, c0 - 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        use_board(LineBoard{});
        model_row(0, 'c', 4, 4.0, 0.2, 1.0);
        run_layout(c.key);
        EXPECT_DOUBLE_EQ(state->cursor.x_mm, c.x);
        EXPECT_DOUBLE_EQ(state->cursor.y_mm, c.y);
        EXPECT_EQ(state->cursor.net, nullptr);
    }
}

// Laid from the centre with length 4 and pitch 1, the second line lies below when laid
// right, to the right when laid down, above when laid left and to the left when laid up.
TEST_F(EditorTest, CoupledLinesPutTerminals3And4OnTheSecondLinesSide) {
    struct Point {
        double x;
        double y;
    };
    struct Case {
        const char* key;
        std::uint8_t direction;
        Point t2, t3, t4;
    };
    const Case cases[] = {
        {"Right", direction_right, {c0 + 4, c0}, {c0, c0 + 1}, {c0 + 4, c0 + 1}},
        {"Down", direction_down, {c0, c0 + 4}, {c0 + 1, c0}, {c0 + 1, c0 + 4}},
        {"Left", direction_left, {c0 - 4, c0}, {c0, c0 - 1}, {c0 - 4, c0 - 1}},
        {"Up", direction_up, {c0, c0 - 4}, {c0 - 1, c0}, {c0 - 1, c0 - 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        use_board(LineBoard{});
        model_row(0, 'c', 4, 4.0, 0.2, 1.0);
        run_layout(c.key);
        const std::vector<Net*> parts = part_nets();
        ASSERT_EQ(parts.size(), 1u);
        const Net& pair = *parts[0];
        const std::uint8_t back = c.direction == direction_right  ? direction_left
                                  : c.direction == direction_left ? direction_right
                                  : c.direction == direction_up   ? direction_down
                                                                  : direction_up;
        const Point expected[] = {{c0, c0}, c.t2, c.t3, c.t4};
        for (int k = 1; k <= 4; ++k) {
            const Connection* t = terminal(pair, k);
            ASSERT_NE(t, nullptr) << "terminal " << k;
            const Point& at = expected[k - 1];
            EXPECT_NEAR(t->x_mm, at.x, 1e-12) << "terminal " << k;
            EXPECT_NEAR(t->y_mm, at.y, 1e-12) << "terminal " << k;
            // Seen from the node, the part lies forward at terminals 1 and 3, back at 2 and 4.
            EXPECT_EQ(t->direction, k % 2 == 1 ? c.direction : back) << "terminal " << k;
            EXPECT_EQ(t->mate->net, node_at(at.x, at.y)) << "terminal " << k;
            EXPECT_EQ(t->mate->direction, t->direction) << "terminal " << k;
        }
        ASSERT_NE(pair.second_line, nullptr);
        EXPECT_NEAR(pair.second_line->x_mm, c.t3.x, 1e-12);
        EXPECT_NEAR(pair.second_line->y_mm, c.t3.y, 1e-12);
        EXPECT_EQ(state->cursor.net, node_at(c.t4.x, c.t4.y)) << "the cursor stays at the last terminal";
    }
}

TEST_F(EditorTest, DeviceInnerTerminalsLieBetweenAndFaceBothWays) {
    struct Case {
        const char* key;
        int ports;
        double step_x;  // terminal k at the centre plus (k − 1)·step
        double step_y;
        std::vector<std::uint8_t> directions;
    };
    const Case cases[] = {
        {"Right", 3, 2.0, 0.0, {direction_right, direction_left_right, direction_left}},
        {"Down", 3, 0.0, 2.0, {direction_down, direction_up_down, direction_up}},
        {"Left", 4, -4.0 / 3, 0.0, {direction_left, direction_left_right, direction_left_right, direction_right}},
        {"Up", 2, 0.0, -4.0, {direction_up, direction_down}},
        {"Right", 1, 0.0, 0.0, {direction_right}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << ", " << c.ports << " ports");
        use_board(LineBoard{});
        model_row(0, 'd', c.ports, 4.0, 0.0);
        run_layout(c.key);
        const std::vector<Net*> parts = part_nets();
        ASSERT_EQ(parts.size(), 1u);
        for (int k = 1; k <= c.ports; ++k) {
            const Connection* t = terminal(*parts[0], k);
            ASSERT_NE(t, nullptr) << "terminal " << k;
            EXPECT_NEAR(t->x_mm, c0 + (k - 1) * c.step_x, 1e-12) << "terminal " << k;
            EXPECT_NEAR(t->y_mm, c0 + (k - 1) * c.step_y, 1e-12) << "terminal " << k;
            EXPECT_EQ(t->direction, c.directions[static_cast<std::size_t>(k - 1)]) << "terminal " << k;
            EXPECT_EQ(t->mate->direction, t->direction) << "terminal " << k;
        }
        EXPECT_EQ(junction_nodes().size(), static_cast<std::size_t>(c.ports));
    }
}

// A three-terminal device laid right: from its inner node Right leads on to terminal 3 and
// Left back to terminal 1; from terminal 3 Left leads to the inner node.
TEST_F(EditorTest, SteppingOverADeviceFollowsItsTerminalOrder) {
    struct Case {
        const char* keys;
        double cursor_x;
    };
    const Case cases[] = {
        {"Right Left", c0 + 2},
        {"Right Left Left", c0},
        {"Right Left Right", c0 + 4},
        {"Right Left Left Right Right", c0 + 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        use_board(LineBoard{});
        model_row(0, 'd', 3, 4.0, 0.0);
        run_layout(c.keys);
        EXPECT_EQ(messages(), "||");
        EXPECT_EQ(part_nets().size(), 1u) << "stepping lays nothing";
        EXPECT_DOUBLE_EQ(state->cursor.x_mm, c.cursor_x);
        EXPECT_EQ(state->cursor.net, node_at(c.cursor_x, c0));
    }
}

TEST_F(EditorTest, OnePortPartCannotBeSteppedOver) {
    model_row(0, 'd', 1, 2.0, 0.0);
    run_layout("Right Right");
    EXPECT_EQ(messages(), "Cannot step|over 1 port|");
    EXPECT_EQ(part_nets().size(), 1u);
    EXPECT_EQ(state->cursor.net, node_at(c0, c0));
    EXPECT_EQ(logged_keys(), codes({205}));
}

// At an end of a coupled pair an arrow toward the other line crosses to its end there;
// away from the pair the arrow lays the current part.
TEST_F(EditorTest, ArrowTowardTheOtherCoupledLineCrossesToIt) {
    struct Case {
        const char* keys;
        double x;
        double y;
        int parts;
    };
    // Laid right the pair ends with the cursor on terminal 4, below terminal 2.
    const Case cases[] = {
        {"Right Up", c0 + 4, c0, 1},            // terminal 4 → 2
        {"Right Up Down", c0 + 4, c0 + 1, 1},   // and back to 4
        {"Right Left", c0, c0 + 1, 1},          // stepping over: 4 → 3
        {"Right Left Up", c0, c0, 1},           // terminal 3 → 1
        {"Right Left Up Down", c0, c0 + 1, 1},  // and back to 3
        {"Right Up b Up", c0 + 4, c0 - 3, 2},   // away from the other line: b is laid
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        use_board(LineBoard{});
        model_row(0, 'c', 4, 4.0, 0.2, 1.0);
        model_row(1, 't', 2, 3.0, 0.2);
        run_layout(c.keys);
        EXPECT_EQ(static_cast<int>(part_nets().size()), c.parts);
        EXPECT_NEAR(state->cursor.x_mm, c.x, 1e-12);
        EXPECT_NEAR(state->cursor.y_mm, c.y, 1e-12);
        EXPECT_EQ(state->cursor.net, node_at(c.x, c.y));
    }
}

}  // namespace
}  // namespace quib::test
