// Which junctions get a mitre cut: only right-angle bends of two lines that both have a width.

#include <limits>
#include <vector>

#include "hardcopy/artwork_geometry.h"
#include "tests/hardcopy/artwork_fixture.h"

namespace quib::test {
namespace {

// One terminal of the node under test: the side its part lies on and that part's width
// (connector: a board-connector terminal, which counts with the reference width).
struct Leg {
    std::uint8_t direction;
    double width_mm;
    bool connector = false;
};

struct JunctionCase {
    const char* name;
    std::vector<Leg> legs;
    std::int16_t direction_sum;
    bool corner;
};

const JunctionCase junction_cases[] = {
    {"bend_right_down", {{direction_right, 4}, {direction_down, 2}}, 10, true},
    {"bend_up_left", {{direction_up, 4}, {direction_left, 2}}, 5, true},
    {"bend_to_connector", {{direction_up, 4, true}, {direction_right, 2}}, 3, true},
    {"straight_through_across", {{direction_left, 4}, {direction_right, 4}}, 6, false},
    {"straight_through_down", {{direction_up, 4}, {direction_down, 4}}, 9, false},
    {"tee", {{direction_left, 4}, {direction_right, 4}, {direction_down, 2}}, 14, false},
    {"cross", {{direction_left, 4}, {direction_right, 4}, {direction_down, 2}, {direction_up, 2}}, 15, false},
    // A part of width 0 (a lumped element drawn as a line) does not count at all.
    {"bend_next_to_zero_width", {{direction_right, 4}, {direction_down, 0}}, 2, false},
    {"open_end", {{direction_right, 4}}, 2, false},
};

class JunctionTest : public ArtworkTest, public ::testing::WithParamInterface<JunctionCase> {};

TEST_P(JunctionTest, CutsAMitreOnlyAtARightAngleBendOfTwoWidths) {
    const JunctionCase& c = GetParam();
    std::vector<PartEntry> parts(c.legs.size());
    std::vector<Net> part_nets(c.legs.size());
    std::vector<Connection> part_terminals(c.legs.size());
    std::vector<Connection> terminals(c.legs.size());
    Net node;
    node.node = true;
    node.x_mm = 20;
    node.y_mm = 20;
    node.connection_count = static_cast<std::int16_t>(c.legs.size());
    for (std::size_t k = 0; k < c.legs.size(); ++k) {
        Connection& terminal = terminals[k];
        terminal.direction = c.legs[k].direction;
        terminal.net = &node;
        terminal.next = k + 1 < c.legs.size() ? &terminals[k + 1] : nullptr;
        if (c.legs[k].connector) {
            terminal.port_number = 1;
            continue;
        }
        parts[k].kind = 't';
        parts[k].model.width = c.legs[k].width_mm;
        part_nets[k].part = &parts[k];
        part_terminals[k].net = &part_nets[k];
        part_terminals[k].mate = &terminal;
        terminal.mate = &part_terminals[k];
    }
    node.connections = &terminals.front();

    compute_corner_box(*state, node, node_widths(*state, node));

    EXPECT_EQ(node.artwork_word, c.direction_sum);
    EXPECT_EQ(node.corner, c.corner);
}

INSTANTIATE_TEST_SUITE_P(Junctions, JunctionTest, ::testing::ValuesIn(junction_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ArtworkTest, WholeDotsHoldToSixteenBits) {
    EXPECT_EQ(whole_dots(2.5), 2);
    EXPECT_EQ(whole_dots(3.5), 4);
    EXPECT_EQ(whole_dots(-2.5), -2);
    EXPECT_EQ(whole_dots(1e9), 32767);
    EXPECT_EQ(whole_dots(-1e9), -32768);
    EXPECT_EQ(whole_dots(std::numeric_limits<double>::quiet_NaN()), -32768);
}

}  // namespace
}  // namespace quib::test
