// Joining board connectors: the path's direction, new nodes, refusals, Shift+digit.
#include <gtest/gtest.h>

#include <vector>

#include "tests/layout/layout_editor_fixture.h"

namespace quib::test {
namespace {

using ConnectorTest = EditorTest;

// The path leaves the node toward the connector's height, or straight out to the edge when
// the node is level with the connector within half the reference width w.
TEST_F(ConnectorTest, PathLeavesLevelNodesSidewaysAndOthersUpOrDown) {
    struct Case {
        const char* name;
        const char* keys;
        double length_in_half_widths;  // of the part laid from the centre
        int n;
        std::uint8_t direction;
    };
    const Case cases[] = {
        {"level, left connector", "Left 1", 10.0, 1, direction_left},
        {"level, right connector", "Right 2", 10.0, 2, direction_right},
        {"node above connector 1", "Up 1", 10.0, 1, direction_down},
        {"node below connector 2", "Down 2", 10.0, 2, direction_up},
        {"below, but within w/2", "Down 1", 0.9, 1, direction_left},
        {"above, but within w/2", "Up 2", 0.9, 2, direction_right},
        {"just beyond w/2 above", "Up 2", 1.1, 2, direction_down},
        {"just beyond w/2 below", "Down 1", 1.1, 1, direction_up},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        use_board(LineBoard{});
        const double half_w = state->derived.ref_width_mm / 2;
        ASSERT_GT(half_w, 0.1);
        model_row(0, 't', 2, c.length_in_half_widths * half_w, 0.1);
        run_layout(c.keys);
        EXPECT_EQ(messages(), "||");
        const Connection* path = connector_terminal(c.n);
        ASSERT_NE(path, nullptr);
        EXPECT_EQ(path->direction, c.direction);
        EXPECT_EQ(path->mate, nullptr);
        EXPECT_EQ(path->net, state->cursor.net);
        EXPECT_EQ(path->net->port_field, 1);
        EXPECT_EQ(path->net->connection_count, 2);
        EXPECT_TRUE(state->port_nets[static_cast<std::size_t>(c.n)]->node);
        EXPECT_EQ(logged_keys().size(), 2u) << "both keys are recorded";
    }
}

TEST_F(ConnectorTest, JoiningWithoutANodeMakesOneAtTheCursor) {
    run_layout("1");
    ASSERT_EQ(junction_nodes().size(), 1u);
    Net* node = junction_nodes()[0];
    EXPECT_EQ(state->cursor.net, node);
    EXPECT_DOUBLE_EQ(node->x_mm, c0);
    EXPECT_EQ(node->connection_count, 1);
    EXPECT_EQ(connector_terminal(1), node->connections);
}

TEST_F(ConnectorTest, JoinedConnectorsAndOnesTheBoardLacksAreReported) {
    struct Case {
        const char* keys;
        const char* messages;
        std::vector<std::uint8_t> logged;
        int paths;
    };
    const Case cases[] = {
        {"Left 1 Right Right 1", "Port 1 is|already joined|", {203, '1', 205, 205, '1'}, 1},
        {"Right 2 Left 2", "Port 2 is|already joined|", {205, '2', 203, '2'}, 1},
        {"Left 1 Right Right 2", "||", {203, '1', 205, 205, '2'}, 2},
        // c = 0: the board has no connectors 3 and 4.
        {"Right 3 4", "||", {205, '3', '4'}, 0},
    };
    set_part(0, "tline 50Ω 3mm");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        run_layout("Ctrl+E");
        run_layout(c.keys);
        EXPECT_EQ(messages(), c.messages);
        EXPECT_EQ(logged_keys(), c.logged);
        int paths = 0;
        for (int n = 1; n <= 4; ++n) {
            paths += connector_terminal(n) != nullptr ? 1 : 0;
        }
        EXPECT_EQ(paths, c.paths);
    }
}

TEST_F(ConnectorTest, ShiftDigitAwayFromTheConnectorsPathMovesOntoIt) {
    set_part(0, "tline 50Ω 3mm");
    run_layout("Shift+1");
    EXPECT_DOUBLE_EQ(state->cursor.x_mm, 0.0);
    EXPECT_DOUBLE_EQ(state->cursor.y_mm, c0);
    EXPECT_EQ(state->cursor.net, nullptr);
    // A part laid from a free connector joins it.
    run_layout("Right");
    const Connection* path = connector_terminal(1);
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->net, node_at(0.0, c0));
    EXPECT_TRUE(state->port_nets[1]->node);
    EXPECT_EQ(logged_keys(), (std::vector<std::uint8_t>{'!', 205}));
}

TEST_F(ConnectorTest, ShiftDigitAtTheNodeOfThePathUnjoinsIt) {
    struct Case {
        const char* keys;
        std::size_t nodes;
        double cursor_x;
    };
    const Case cases[] = {
        {"Left 1 Shift+1", 2, c0 - 3},       // the node keeps the part
        {"1 Shift+1", 0, c0},                // the node had only the path
        {"Left 1 Right Shift+Left", 0, c0},  // erasing the part leaves the path alone: both go
    };
    set_part(0, "tline 50Ω 3mm");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        run_layout("Ctrl+E");
        run_layout(c.keys);
        EXPECT_EQ(connector_terminal(1), nullptr);
        EXPECT_FALSE(state->port_nets[1]->node);
        EXPECT_EQ(junction_nodes().size(), c.nodes);
        EXPECT_DOUBLE_EQ(state->cursor.x_mm, c.cursor_x);
        EXPECT_DOUBLE_EQ(state->cursor.y_mm, c0);
        EXPECT_EQ(state->cursor.net, c.nodes == 0 ? nullptr : node_at(c.cursor_x, c0));
    }
}

TEST_F(ConnectorTest, ArrowsCannotGoOverAPath) {
    struct Case {
        const char* keys;
        std::vector<std::uint8_t> logged;
        bool refused;
    };
    // The node's terminals are searched in order: a part on the same side comes first.
    const Case cases[] = {
        {"Left 1 Left", {203, '1'}, true},          {"Left 1 Shift+Left", {203, '1'}, true},
        {"Up Right 2 Down", {200, 205, '2'}, true}, {"Up Right 2 Shift+Down", {200, 205, '2'}, true},
        {"Up 1 Down", {200, '1', 208}, false},      {"Left 1 Up", {203, '1', 200}, false},
    };
    set_part(0, "tline 50Ω 3mm");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        run_layout("Ctrl+E");
        run_layout(c.keys);
        EXPECT_EQ(messages(), c.refused ? "Cannot go over|path to port|" : "||");
        EXPECT_EQ(logged_keys(), c.logged);
        EXPECT_EQ(state->layout.path_to_port, c.refused);
    }
}

// Laying from a joined connector's place goes to the nearest node instead.
TEST_F(ConnectorTest, ArrowAtAJoinedConnectorGoesToTheNearestNode) {
    set_part(0, "tline 50Ω 3mm");
    // Right steps back to the centre, Shift+1 moves onto the joined connector.
    run_layout("Left 1 Right Shift+1 Right");
    EXPECT_EQ(part_nets().size(), 1u);
    EXPECT_EQ(state->cursor.net, node_at(c0 - 3, c0));
    EXPECT_DOUBLE_EQ(state->cursor.x_mm, c0 - 3);
    EXPECT_EQ(logged_keys().size(), 5u);
}

TEST_F(ConnectorTest, GroundingMarksTheCursorNode) {
    struct Case {
        const char* keys;
        bool grounded;
    };
    const Case cases[] = {{"Right =", true}, {"Right = =", true}, {"Right = +", false}, {"Right +", false}};
    set_part(0, "tline 50Ω 3mm");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        run_layout("Ctrl+E");
        run_layout(c.keys);
        ASSERT_NE(state->cursor.net, nullptr);
        EXPECT_EQ(state->cursor.net->ground, c.grounded);
        EXPECT_FALSE(node_at(c0, c0)->ground);
    }
    run_layout("Ctrl+E = +");
    EXPECT_EQ(state->circuit_nets, nullptr) << "without a node there is nothing to ground";
}

TEST_F(ConnectorTest, CtrlNGoesToTheNearestOtherNode) {
    struct Case {
        const char* keys;
        double cursor_x;
    };
    const Case cases[] = {
        {"1 Ctrl+N", c0},      // a single node: nothing happens
        {"Right Ctrl+N", c0},  // two nodes: the other one
        {"Right Ctrl+N Ctrl+N", c0 + 3},
        {"Right b Right Ctrl+N", c0 + 3},  // the nearer of two
    };
    set_part(0, "tline 50Ω 3mm");
    set_part(1, "tline 50Ω 1mm");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        run_layout("Ctrl+E");
        run_layout(c.keys);
        EXPECT_DOUBLE_EQ(state->cursor.x_mm, c.cursor_x);
        EXPECT_EQ(state->cursor.net, node_at(c.cursor_x, c0));
    }
}

// From the centre, a's end lies 3 mm to the right (earlier in the list) and b's end to the
// left; b's end wins only when it is nearer by at least r/2 = 0.005 mm.
TEST_F(ConnectorTest, CtrlNPrefersTheEarlierNodeUnlessALaterOneIsClearlyNearer) {
    struct Case {
        const char* b;
        double cursor_x;
    };
    const Case cases[] = {
        {"tline 50Ω 2.998mm", c0 + 3},
        {"tline 50Ω 2.994mm", c0 - 2.994},
        {"tline 50Ω 3.002mm", c0 + 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.b);
        use_board(LineBoard{});
        set_part(0, "tline 50Ω 3mm");
        set_part(1, c.b);
        run_layout("Right Left b Left Right Ctrl+N");
        EXPECT_NEAR(state->cursor.x_mm, c.cursor_x, 1e-12);
        EXPECT_NE(state->cursor.net, nullptr);
    }
}

}  // namespace
}  // namespace quib::test
