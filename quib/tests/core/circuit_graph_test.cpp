// The circuit graph: new nets at the cursor, coupled lines, junction nodes at their mean.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/circuit_graph.h"
#include "core/fatal.h"
#include "tests/core/core_fixture.h"

namespace quib::test {
namespace {

// Checks how nets and their connections are created, placed and removed in the circuit's linked
// list. Most tests first set the cursor and the current part, since `new_net` and `new_con` read
// their position and part from the program state. Junction nodes are built terminal by terminal
// and must stay at the mean of their terminals, also after one is disposed of. Port nets come from
// the board values instead and stay outside the list.
class CircuitGraphTest : public CoreTest {
protected:
    // A junction node with terminals at the given positions, made as the layout makes them.
    Net* junction_at(const std::vector<std::pair<double, double>>& points) {
        // The cursor must be set before `new_net`, which puts the node where the cursor stands.
        state->cursor.x_mm = points.front().first;
        state->cursor.y_mm = points.front().second;
        Net* node = new_net(*state, 0, true);
        for (const auto& [x, y] : points) {
            state->cursor.x_mm = x;
            state->cursor.y_mm = y;
            // Raised by the caller because `new_con` does not count the new terminal itself: three
            // rounds leave a count of 3. The order matters, as the running mean depends on how
            // many terminals there are.
            ++node->connection_count;
            new_con(*state, node, direction_right);
        }
        return node;
    }

    // Collects the nets in link order, so comparing the result checks membership and order at
    // once.
    std::vector<Net*> circuit_list() const {
        std::vector<Net*> nets;
        for (Net* net = state->circuit_nets; net != nullptr; net = net->next) {
            nets.push_back(net);
        }
        return nets;
    }
};

TEST_F(CircuitGraphTest, NewNetsAppendAtTheCursor) {
    state->cursor.x_mm = 3.0;
    state->cursor.y_mm = 4.0;
    PartEntry& row = state->parts[0];
    row.kind = 't';
    // `new_net` takes the row from here for a part. The node made next, with the same row still
    // current, gets a null `part`.
    state->current_part = &row;
    Net* part = new_net(*state, 2, false);
    Net* node = new_net(*state, 1, true);
    EXPECT_EQ(circuit_list(), (std::vector<Net*>{part, node}));
    EXPECT_EQ(part->part, &row);
    EXPECT_EQ(part->connection_count, 2);
    EXPECT_EQ(part->second_line, nullptr);
    EXPECT_EQ(node->part, nullptr);
    EXPECT_FALSE(node->ground);
    EXPECT_DOUBLE_EQ(node->x_mm, 3.0);
    EXPECT_DOUBLE_EQ(node->y_mm, 4.0);
}

TEST_F(CircuitGraphTest, CoupledLinesGetTheirSecondLineBesideTheFirst) {
    struct Case {
        std::uint8_t direction;
        double x_mm;
        double y_mm;
    };
    // From (10, 10) with pitch 2: laid right the second line is below, left above, down to
    // the right, up to the left.
    const Case cases[] = {
        {direction_right, 10.0, 12.0},
        {direction_left, 10.0, 8.0},
        {direction_down, 12.0, 10.0},
        {direction_up, 8.0, 10.0},
    };
    // Kind 'c' is what makes `new_net` attach a second line, and the pitch in the row's model sets
    // its distance. The 't' row in the test above gets none.
    PartEntry& row = state->parts[2];
    row.kind = 'c';
    row.model.pitch = 2.0;
    state->current_part = &row;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "direction " << int(c.direction));
        // Put back for each direction, so every expected position is one pitch away from (10, 10).
        // The y axis points down, which is why "below" means 12.
        state->cursor.x_mm = 10.0;
        state->cursor.y_mm = 10.0;
        state->cursor.direction = c.direction;
        Net* net = new_net(*state, 4, false);
        ASSERT_NE(net->second_line, nullptr);
        EXPECT_EQ(net->second_line->part, &row);
        EXPECT_DOUBLE_EQ(net->second_line->x_mm, c.x_mm);
        EXPECT_DOUBLE_EQ(net->second_line->y_mm, c.y_mm);
    }
}

// The x mean is (0 + 4 + 2) / 3 = 2 and the y mean is (0 + 0 + 6) / 3 = 2. After two terminals the
// node stood at (2, 0), so the third has to move it.
TEST_F(CircuitGraphTest, JunctionNodeSitsAtTheRunningMean) {
    Net* node = junction_at({{0.0, 0.0}, {4.0, 0.0}, {2.0, 6.0}});
    EXPECT_EQ(node->connection_count, 3);
    EXPECT_DOUBLE_EQ(node->x_mm, 2.0);
    EXPECT_DOUBLE_EQ(node->y_mm, 2.0);
}

TEST_F(CircuitGraphTest, NodeKeepingConnectionsMovesToTheirMean) {
    Net* node = junction_at({{0.0, 0.0}, {4.0, 0.0}, {2.0, 6.0}});
    // Connections are linked in the order they were made, so this is the terminal at (2, 6).
    // Without it the mean of (0, 0) and (4, 0) is (2, 0), and y must fall back from 2 to 0.
    dispose_con(*state, node->connections->next->next);
    EXPECT_EQ(node->connection_count, 2);
    EXPECT_DOUBLE_EQ(node->x_mm, 2.0);
    EXPECT_DOUBLE_EQ(node->y_mm, 0.0);
    EXPECT_EQ(circuit_list(), (std::vector<Net*>{node}));
}

TEST_F(CircuitGraphTest, NodeLosingItsLastConnectionLeavesTheList) {
    Net* first = junction_at({{1.0, 1.0}});
    Net* second = junction_at({{5.0, 5.0}});
    // Takes the only terminal of the list's first net, so the head of the list has to move on to
    // `second`.
    dispose_con(*state, first->connections);
    EXPECT_EQ(first->connection_count, 0);
    EXPECT_EQ(circuit_list(), (std::vector<Net*>{second}));
}

TEST_F(CircuitGraphTest, MissingConnectionOrNetIsFatalAndNamesTheRoutine) {
    Net* node = junction_at({{1.0, 1.0}});
    // Names `node` as its net but is not linked into that node's connections, so the lookup has to
    // fail on the chain and not on the pointer. `outsider` is likewise a net that was never put
    // into the circuit list.
    Connection stray{};
    stray.net = node;
    Net outsider{};
    struct Case {
        const char* routine;
        std::function<void()> action;
    };
    const Case cases[] = {
        {"dispose_con", [&] { dispose_con(*state, &stray); }},
        {"dispose_net", [&] { dispose_net(*state, &outsider); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.routine);
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(exit_code_of(c.action), exit_fatal);
        const std::string output = ::testing::internal::GetCapturedStdout();
        // The routine's name must reach both the second message line and standard output, which is
        // captured separately for each case.
        EXPECT_EQ(state->messages.line(2), c.routine);
        EXPECT_NE(output.find("FATAL ERROR:"), std::string::npos);
        EXPECT_NE(output.find(c.routine), std::string::npos);
    }
}

TEST_F(CircuitGraphTest, PortNetsFollowTheConnectorSeparation) {
    state->board.value(BoardParam::s) = 20.0;
    struct Case {
        double c_mm;
        int port_count;
    };
    // With s = 20 and c = 0 the side ports sit at mid height, y = 10. With c = 6 each side carries
    // two ports, 3 mm above and below the middle, at y = 7 and y = 13.
    const Case cases[] = {{0.0, 2}, {6.0, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "c = " << c.c_mm);
        state->board.value(BoardParam::c) = c.c_mm;
        create_port_nets(*state);
        EXPECT_EQ(state->port_count, c.port_count);
        EXPECT_DOUBLE_EQ(state->port_nets[0]->x_mm, 10.0);
        EXPECT_DOUBLE_EQ(state->port_nets[0]->y_mm, 10.0);
        EXPECT_DOUBLE_EQ(state->port_nets[1]->x_mm, 0.0);
        EXPECT_DOUBLE_EQ(state->port_nets[1]->y_mm, (20.0 - c.c_mm) / 2);
        EXPECT_DOUBLE_EQ(state->port_nets[2]->x_mm, 20.0);
        // Starts at 0 and includes `port_count`: entry 0 is an extra net at the board's centre,
        // and the ports proper are numbered from 1.
        for (int k = 0; k <= c.port_count; ++k) {
            EXPECT_EQ(state->port_nets[k]->port_field, k);
        }
        if (c.port_count == 2) {
            // With two ports the upper entries must be null, so code walking the array can tell
            // that they are absent.
            EXPECT_EQ(state->port_nets[3], nullptr);
            EXPECT_EQ(state->port_nets[4], nullptr);
        } else {
            EXPECT_DOUBLE_EQ(state->port_nets[4]->x_mm, 20.0);
            EXPECT_DOUBLE_EQ(state->port_nets[4]->y_mm, 13.0);
        }
        EXPECT_EQ(state->circuit_nets, nullptr);  // port nets are never in the circuit list
    }
}

}  // namespace
}  // namespace quib::test
