// The network reduction against closed forms: lines, bends, junctions, loops, grounds.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <sstream>
#include <string>

#include "core/arena.h"
#include "tests/core/network_fixture.h"

namespace quib::test {
namespace {

// Every value below is compared with a closed form that uses an exact 1 where the junctions
// use the near-one constant: the two differ by about 1e-12 away from resonance.
constexpr double tolerance = 1e-10;

std::string describe(Cx value) {
    std::ostringstream text;
    text.precision(17);
    text << value;
    return text.str();
}

#define EXPECT_NEAR_CX(actual, expected)                  \
    EXPECT_LT(std::abs((actual) - (expected)), tolerance) \
        << #actual << " = " << describe(actual) << ", expected " << describe(expected)

class ReductionTest : public NetworkTest {};

TEST_F(ReductionTest, LineBetweenConnectorsNeedsNoJoinAndKeepsItsOwnMatrix) {
    line(0, "t 30Ω 60°");
    CircuitBuilder circuit(*state);
    circuit.connector(1, 1);
    circuit.part(0, {1, 2});
    circuit.connector(2, 2);
    circuit.build();

    const Reduction reduction = reduce({{1, 1}, {2, 1}, {1, 2}, {2, 2}}, 4.0);
    EXPECT_EQ(reduction.joins_between_nets + reduction.joins_within_a_net, 0);
    ASSERT_NE(state->circuit_nets, nullptr);
    EXPECT_EQ(state->circuit_nets->next, nullptr) << "both end nodes are eliminated";
    const TwoPortS expected = s_of(line_abcd(30.0, theta(60.0, 4.0)), zd());
    EXPECT_NEAR_CX(s(1, 1), expected.s11);
    EXPECT_NEAR_CX(s(2, 1), expected.s21);
    EXPECT_NEAR_CX(s(1, 2), expected.s12);
    EXPECT_NEAR_CX(s(2, 2), expected.s22);
}

// Nodes 1 … 4 in a row: a chain whose inner nodes are plain bends, so the parts meet directly.
TEST_F(ReductionTest, BendsJoinThePartsAsAnIdealTwoWayJunction) {
    struct Case {
        double frequency;
    };
    const Case cases[] = {{1.0}, {3.7}, {5.0}, {9.9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.frequency);
        line(0, "t 20Ω 30°");
        line(1, "t 120Ω 45°");
        line(2, "t 75Ω 90°");
        CircuitBuilder circuit(*state);
        circuit.connector(1, 1);
        circuit.part(0, {1, 2});
        circuit.part(1, {2, 3});
        circuit.part(2, {3, 4});
        circuit.connector(2, 4);
        circuit.build();
        const Reduction reduction = reduce({{1, 1}, {2, 1}, {2, 2}}, c.frequency);
        EXPECT_EQ(reduction.joins_between_nets, 2) << "one join per bend, no junction nets";
        const TwoPortS expected =
            s_of(line_abcd(20.0, theta(30.0, c.frequency)) * line_abcd(120.0, theta(45.0, c.frequency)) *
                     line_abcd(75.0, theta(90.0, c.frequency)),
                 zd());
        EXPECT_NEAR_CX(s(1, 1), expected.s11);
        EXPECT_NEAR_CX(s(2, 1), expected.s21);
        EXPECT_NEAR_CX(s(2, 2), expected.s22);
    }
}

// A line from connector 1 to an end node that is open or grounded.
TEST_F(ReductionTest, StubEndsReflectAsOpenOrShortCircuits) {
    struct Case {
        bool grounded;
        double frequency;
    };
    const Case cases[] = {{false, 2.0}, {false, 7.0}, {true, 2.0}, {true, 7.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.grounded ? "grounded" : "open") << " at " << c.frequency);
        line(0, "t 35Ω 50°");
        CircuitBuilder circuit(*state);
        circuit.connector(1, 1);
        circuit.part(0, {1, 2});
        if (c.grounded) {
            circuit.ground(2);
        }
        circuit.build();
        reduce({{1, 1}}, c.frequency);
        const Cx load = c.grounded ? Cx{0.0} : Cx{INFINITY};
        const Cx expected = reflection_of(line_input_impedance(35.0, theta(50.0, c.frequency), load), zd());
        EXPECT_NEAR_CX(s(1, 1), expected);
    }
}

// Connector 3 of a four-connector board sits on a side branch, at the end of a line or right
// on the junction. When no field names it, it is removed and its branch ends in zd; when a
// field names it, S21 of the three-port is the same.
class MatchedConnectorTest : public NetworkTest {
protected:
    MatchedConnectorTest() : NetworkTest(four_connectors()) {}
    static LineBoard four_connectors() {
        LineBoard board;
        board.c = 10.0;
        return board;
    }
};

TEST_F(MatchedConnectorTest, AnUnnamedConnectorActsAsAMatchedLoad) {
    struct Case {
        bool on_the_junction;
        bool named;
    };
    const Case cases[] = {{false, false}, {false, true}, {true, false}, {true, true}};
    const double f = 3.3;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.on_the_junction ? "on the junction" : "at a line end")
                                        << (c.named ? ", named by S31" : ", named by no field"));
        line(0, "t 40Ω 70°");
        line(1, "t 65Ω 35°");
        line(2, "t 90Ω 80°");
        CircuitBuilder circuit(*state);
        circuit.connector(1, 1);
        circuit.part(0, {1, 2});
        circuit.part(1, {2, 3});
        circuit.connector(2, 3);
        if (c.on_the_junction) {
            circuit.connector(3, 2);
        } else {
            circuit.part(2, {2, 4});
            circuit.connector(3, 4);
        }
        circuit.build();
        if (c.named) {
            reduce({{1, 1}, {2, 1}, {3, 1}}, f);
        } else {
            reduce({{1, 1}, {2, 1}}, f);
            EXPECT_EQ(connector_terminal(3), nullptr) << "connector 3 is removed";
        }
        const Cx branch = c.on_the_junction ? Cx{zd()} : line_input_impedance(90.0, theta(80.0, f), zd());
        const TwoPortS expected =
            s_of(line_abcd(40.0, theta(70.0, f)) * shunt_abcd(1.0 / branch) * line_abcd(65.0, theta(35.0, f)), zd());
        EXPECT_NEAR_CX(s(1, 1), expected.s11);
        EXPECT_NEAR_CX(s(2, 1), expected.s21);
    }
}

// A three-port whose list holds 1 … 9 in list order (element 5 a null cell), laid with its
// ports on connectors in some order: every S(i, j) of the circuit is the part's element with
// incident port at j and leaving port at i.
void numbered_three_port(ProgramState& state, PartEntry& row) {
    SEntry** tail = &row.part_matrix;
    for (int element = 1; element <= 9; ++element) {
        SEntry* cell = arena_new<SEntry>(state);
        if (element != 5) {
            cell->value = arena_new<Complex>(state);
            cell->value->re = element;
        }
        *tail = cell;
        tail = &cell->next;
    }
}

void no_parse(ProgramState&, PartEntry&) {}

TEST_F(MatchedConnectorTest, PartMatricesAreCopiedByPortNumbers) {
    struct Case {
        std::array<int, 3> port_of_connector;  // the part port on connectors 1, 2, 3
    };
    const Case cases[] = {{{1, 2, 3}}, {{3, 1, 2}}, {{2, 3, 1}}};
    state->part_kinds.add('w', PartKind{no_parse, numbered_three_port});
    PartEntry& row = set_row(*state, 0, "w three-port");
    row.ports = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "part ports " << c.port_of_connector[0] << c.port_of_connector[1]
                                        << c.port_of_connector[2]);
        std::array<int, 3> node_of_port{};
        for (int connector = 1; connector <= 3; ++connector) {
            node_of_port[c.port_of_connector[connector - 1] - 1] = connector;
        }
        CircuitBuilder circuit(*state);
        circuit.part(0, {node_of_port[0], node_of_port[1], node_of_port[2]});
        for (int connector = 1; connector <= 3; ++connector) {
            circuit.connector(connector, connector);
        }
        circuit.build();
        reduce({{1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}, {3, 2}, {1, 3}, {2, 3}, {3, 3}}, 1.0);
        for (int i = 1; i <= 3; ++i) {
            for (int j = 1; j <= 3; ++j) {
                const int element = (c.port_of_connector[j - 1] - 1) * 3 + c.port_of_connector[i - 1];
                EXPECT_EQ(s(i, j), Cx(element == 5 ? 0.0 : element)) << "S" << i << j;
            }
        }
    }
}

// Two lines side by side between the same two nodes make a ring; one line with both ends on
// one node makes a loop. Both need a join of two terminals of one net.
TEST_F(ReductionTest, LoopsAreClosedWithinOneNet) {
    const Cx j{0.0, 1.0};
    struct Case {
        double frequency;
    };
    const Case cases[] = {{1.5}, {4.2}, {8.8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.frequency);
        line(0, "t 45Ω 100°");
        line(1, "t 80Ω 60°");

        CircuitBuilder ring(*state);
        ring.connector(1, 1);
        ring.part(0, {1, 2});
        ring.connector(2, 2);
        ring.part(1, {2, 1});
        ring.build();
        const Reduction ring_reduction = reduce({{1, 1}, {2, 1}, {1, 2}, {2, 2}}, c.frequency);
        EXPECT_GE(ring_reduction.joins_within_a_net, 1);
        // Lines in parallel add their admittance matrices.
        const double ta = theta(100.0, c.frequency);
        const double tb = theta(60.0, c.frequency);
        const Cx y11 = -j / std::tan(ta) / 45.0 - j / std::tan(tb) / 80.0;
        const Cx y21 = j / std::sin(ta) / 45.0 + j / std::sin(tb) / 80.0;
        // Normalised: S = (I − y)(I + y)⁻¹ for the symmetric two-port [[y11, y21], [y21, y11]].
        const Cx even = y11 * zd() + y21 * zd();
        const Cx odd = y11 * zd() - y21 * zd();
        const Cx s_even = (1.0 - even) / (1.0 + even);
        const Cx s_odd = (1.0 - odd) / (1.0 + odd);
        EXPECT_NEAR_CX(s(1, 1), (s_even + s_odd) / 2.0);
        EXPECT_NEAR_CX(s(2, 1), (s_even - s_odd) / 2.0);
        EXPECT_NEAR_CX(s(1, 2), (s_even - s_odd) / 2.0);
        EXPECT_NEAR_CX(s(2, 2), (s_even + s_odd) / 2.0);

        CircuitBuilder loop(*state);
        loop.connector(1, 1);
        loop.part(0, {1, 1});
        loop.build();
        const Reduction loop_reduction = reduce({{1, 1}}, c.frequency);
        EXPECT_EQ(loop_reduction.joins_within_a_net, 1);
        // Both ends on one node: the line's admittances all add, 2·j·tan(θ/2)/Z.
        const Cx loop_admittance = 2.0 * j * std::tan(ta / 2.0) / 45.0;
        EXPECT_NEAR_CX(s(1, 1), reflection_of(1.0 / loop_admittance, zd()));
    }
}

// A sub-circuit with no path to a connector beside a line between connectors 1 and 2.
TEST_F(ReductionTest, ASubCircuitReachingNoConnectorChangesNothing) {
    struct Case {
        const char* name;
        int joins;  // the joins the sub-circuit can take before only a terminal-less join is left
        int nets_left;
    };
    // The open pair ends as two nets mated to each other; the closed line is never touched.
    const Case cases[] = {{"open-ended pair of lines", 2, 3}, {"line closed on itself", 0, 2}};
    const double f = 6.1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        line(0, "t 30Ω 60°");
        line(1, "t 70Ω 40°");
        line(2, "t 25Ω 20°");
        CircuitBuilder circuit(*state);
        circuit.connector(1, 1);
        circuit.part(0, {1, 2});
        circuit.connector(2, 2);
        if (c.joins == 0) {
            circuit.part(1, {10, 10});
        } else {
            circuit.part(1, {10, 11});
            circuit.part(2, {11, 12});
        }
        circuit.build();
        const Reduction reduction = reduce({{1, 1}, {2, 1}, {2, 2}}, f);
        EXPECT_EQ(reduction.joins_between_nets + reduction.joins_within_a_net, c.joins);
        int nets_left = 0;
        for (const Net* net = state->circuit_nets; net != nullptr; net = net->next) {
            ++nets_left;
        }
        EXPECT_EQ(nets_left, c.nets_left);
        const TwoPortS expected = s_of(line_abcd(30.0, theta(60.0, f)), zd());
        EXPECT_NEAR_CX(s(1, 1), expected.s11);
        EXPECT_NEAR_CX(s(2, 1), expected.s21);
        EXPECT_NEAR_CX(s(2, 2), expected.s22);
    }
}

// A tee whose stub is itself a chain with an open end, reduced with only S21 plotted: the
// cells nobody reads stay exact zeros (null), and S21 is the one computed with all four.
TEST_F(ReductionTest, OnlyWhatIsPlottedIsComputed) {
    const double f = 2.9;
    auto build = [&] {
        line(0, "t 30Ω 60°");
        line(1, "t 70Ω 40°");
        line(2, "t 25Ω 20°");
        CircuitBuilder circuit(*state);
        circuit.connector(1, 1);
        circuit.part(0, {1, 2});
        circuit.part(1, {2, 3});
        circuit.connector(2, 3);
        circuit.part(2, {2, 4});
        circuit.build();
    };
    build();
    reduce({{1, 1}, {2, 1}, {1, 2}, {2, 2}}, f);
    const Cx all_four = s(2, 1);

    build();
    reduce({{2, 1}}, f);
    EXPECT_EQ(s(2, 1), all_four) << "the same operations on the cells that matter";
    ASSERT_NE(cell(1, 1), nullptr);
    EXPECT_EQ(cell(1, 1)->value, nullptr) << "S11: connector 1 is no first subscript";
    ASSERT_NE(cell(2, 2), nullptr);
    EXPECT_EQ(cell(2, 2)->value, nullptr) << "S22: connector 2 is no second subscript";
    ASSERT_NE(cell(1, 2), nullptr);
    EXPECT_EQ(cell(1, 2)->value, nullptr);
    const Cx stub_admittance = 1.0 / line_input_impedance(25.0, theta(20.0, f), INFINITY);
    const TwoPortS expected =
        s_of(line_abcd(30.0, theta(60.0, f)) * shunt_abcd(stub_admittance) * line_abcd(70.0, theta(40.0, f)), zd());
    EXPECT_NEAR_CX(all_four, expected.s21);
}

}  // namespace
}  // namespace quib::test
