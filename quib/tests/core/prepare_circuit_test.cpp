// The reduction's pre-pass: junction matrices, through nodes eliminated, connectors trimmed.
#include <gtest/gtest.h>

#include <vector>

#include "tests/core/network_fixture.h"

namespace quib::test {
namespace {

using model_constant::near_one;

// Each test builds a circuit with CircuitBuilder, calls build(), then prepare_for(), and reads the
// outcome from the nets in the state. The prepared nets are changed in place, so a test inspects
// the same Net records that the builder handed out, and columns() turns a net's linked matrix
// lists into something that can be indexed.
class PrepareCircuitTest : public NetworkTest {
protected:
    PrepareCircuitTest() : NetworkTest(four_connectors()) {}
    // Static because its result is passed to the base constructor, when the members of this object
    // do not exist yet.
    static LineBoard four_connectors() {
        LineBoard board;
        board.c = 10.0;
        return board;
    }

    // Each pair is {leaving, incident}, so {2, 1} stands for S21. The marks must be set before
    // prepare_circuit runs, since it trims connectors by them.
    void prepare_for(std::initializer_list<std::pair<int, int>> fields) {
        mark_needed(fields);
        prepare_circuit(*state);
    }

    // The net's matrix by columns (lists), null where a cell is null.
    static std::vector<std::vector<const Complex*>> columns(const Net& net) {
        // matrix[s][m] is cell m of the list held by connection s, both in linked order. The
        // pointers belong to the net, and a null one is kept so that positions stay aligned.
        std::vector<std::vector<const Complex*>> matrix;
        for (const Connection* con = net.connections; con != nullptr; con = con->next) {
            std::vector<const Complex*>& column = matrix.emplace_back();
            for (const SEntry* cell = con->matrix_row; cell != nullptr; cell = cell->next) {
                column.push_back(cell->value);
            }
        }
        return matrix;
    }
};

// A junction of `lines` line terminals (and connectors 3, 4 at the far end of one each).
TEST_F(PrepareCircuitTest, JunctionMatricesUseTheNearOneConstant) {
    struct Case {
        int lines;
        bool grounded;
        double diagonal;
        double elsewhere;
    };
    // An ungrounded junction of n lines has 2/n − 1 on the diagonal and 2/n elsewhere: −1/3 and
    // 2/3 for three lines, and 1 for a single line. A ground makes every terminal reflect with −1
    // and pass nothing, whatever the number of lines.
    const Case cases[] = {
        {1, false, near_one, 0.0},
        {1, true, -near_one, 0.0},
        {3, false, near_one * (2.0 / 3.0 - 1.0), near_one * 2.0 / 3.0},
        {4, false, near_one * (2.0 / 4.0 - 1.0), near_one * 2.0 / 4.0},
        {3, true, -near_one, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lines << " lines" << (c.grounded ? ", grounded" : ""));
        line(0, "t 50Ω 90°");
        CircuitBuilder circuit(*state);
        // Line k runs from the junction, node 0, to node k, where connector k sits.
        for (int k = 1; k <= c.lines; ++k) {
            circuit.part(0, {0, k});
            circuit.connector(k, k);
        }
        if (c.grounded) {
            circuit.ground(0);
        }
        circuit.build();
        // Together these pairs mark connectors 1 to 4 as both leaving and incident, so none is
        // trimmed in any case.
        prepare_for({{1, 1}, {2, 1}, {3, 1}, {4, 1}, {1, 2}, {2, 2}, {3, 3}, {4, 4}});
        const Net* junction = circuit.node(0);
        // The ground adds no connection: three grounded lines still count three.
        ASSERT_EQ(junction->connection_count, c.lines);
        const auto matrix = columns(*junction);
        ASSERT_EQ(matrix.size(), static_cast<std::size_t>(c.lines));
        for (int s = 0; s < c.lines; ++s) {
            ASSERT_EQ(matrix[s].size(), static_cast<std::size_t>(c.lines));
            for (int m = 0; m < c.lines; ++m) {
                ASSERT_NE(matrix[s][m], nullptr) << "cell " << m + 1 << " of list " << s + 1;
                // The comparison is exact, so the table's expressions must round as the computed
                // values do. Rewriting near_one * (2.0 / 3.0 - 1.0) in an algebraically equal form
                // could change the last bit.
                EXPECT_EQ(matrix[s][m]->re, m == s ? c.diagonal : c.elsewhere)
                    << "cell " << m + 1 << " of list " << s + 1;
                EXPECT_EQ(matrix[s][m]->im, 0.0);
            }
        }
    }
}

TEST_F(PrepareCircuitTest, ThroughNodesAreEliminated) {
    line(0, "t 50Ω 90°");
    CircuitBuilder circuit(*state);
    circuit.connector(1, 1);
    circuit.part(0, {1, 2});  // node 1: connector and one line end
    circuit.part(0, {2, 3});  // node 2: two line ends, a bend
    circuit.part(0, {3, 4});
    circuit.ground(3);  // node 3: grounded, kept
    circuit.connector(2, 5);
    circuit.connector(3, 5);  // node 5: two connectors, kept
    circuit.build();
    prepare_for({{1, 1}, {2, 2}, {3, 3}});

    // The vector comparison checks the order in the net list as well as which nodes remain. Node 4
    // stays because a single line end has nothing to be joined to.
    std::vector<const Net*> nodes_left;
    for (const Net* net = state->circuit_nets; net != nullptr; net = net->next) {
        if (net->node) {
            nodes_left.push_back(net);
        }
    }
    EXPECT_EQ(nodes_left, (std::vector<const Net*>{circuit.node(3), circuit.node(4), circuit.node(5)}));

    // Node 2 is no longer in the net list, but its own record still leads to the first line, whose
    // terminals have been relinked.
    const Net* first_line = circuit.node(2)->connections->mate->net;
    const Connection* connector_end = first_line->connections;
    EXPECT_EQ(connector_end->port_number, 1) << "the line end takes over the connector";
    EXPECT_EQ(connector_end->mate, nullptr);
    EXPECT_EQ(first_line->port_field, 1);
    const Connection* bend_end = connector_end->next;
    const Net* second_line = bend_end->mate->net;
    EXPECT_NE(second_line, first_line);
    EXPECT_EQ(bend_end->mate->mate, bend_end) << "the two line ends at the bend are mated";
    // The second line was placed as {2, 3}, so its terminal at node 2 is port 1.
    EXPECT_EQ(bend_end->mate->part_port, 1);
}

// Connectors 1 … 4 on one junction, each needed another way.
TEST_F(PrepareCircuitTest, ConnectorsNeededOneWayGetNullCellsAndUnneededOnesGo) {
    line(0, "t 50Ω 90°");
    CircuitBuilder circuit(*state);
    circuit.part(0, {0, 9});
    for (int port = 1; port <= 4; ++port) {
        circuit.connector(port, 0);
    }
    circuit.build();
    // 1 both ways, 2 only leaving (S21), 3 only incident (S13), 4 neither.
    prepare_for({{1, 1}, {2, 1}, {1, 3}});
    const Net* junction = circuit.node(0);
    ASSERT_EQ(junction->connection_count, 4) << "connector 4 is removed";
    std::vector<int> ports;
    for (const Connection* con = junction->connections; con != nullptr; con = con->next) {
        ports.push_back(con->port_number);
    }
    // Port number 0 is the line end, first in the list because the line was placed before the
    // connectors.
    EXPECT_EQ(ports, (std::vector<int>{0, 1, 2, 3}));
    const Connection* line_end = junction->connections;
    const Connection* two = line_end->next->next;
    const Connection* three = two->next;
    EXPECT_TRUE(two->leaving_only);
    EXPECT_FALSE(two->incident_only);
    EXPECT_TRUE(three->incident_only);
    EXPECT_FALSE(three->leaving_only);

    const auto matrix = columns(*junction);
    // Null where the leaving connector is incident-only (position 4) or the list is
    // leaving-only (list 3); the rest is the junction of five terminals, connector 4 included.
    for (int s = 0; s < 4; ++s) {
        for (int m = 0; m < 4; ++m) {
            SCOPED_TRACE(testing::Message() << "cell " << m + 1 << " of list " << s + 1);
            if (m == 3 || s == 2) {
                EXPECT_EQ(matrix[s][m], nullptr);
            } else {
                ASSERT_NE(matrix[s][m], nullptr);
                // Five terminals give −0.6 on the diagonal and 0.4 elsewhere, times near_one.
                // Counting only the four that remain would give −0.5 and 0.5, so the values must
                // not depend on the trimming.
                EXPECT_EQ(matrix[s][m]->re, near_one * (m == s ? 2.0 / 5.0 - 1.0 : 2.0 / 5.0));
            }
        }
    }
}

}  // namespace
}  // namespace quib::test
