// The layout window on the default board, with ways to read the graph the keys built.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/program_state.h"
#include "tests/layout/layout_fixture.h"

namespace quib::test {

// The start point's x and y on the default board.
inline constexpr double c0 = 12.7;

// The layout window on the default board (s = 25.4 mm, c = 0, r = 0.01 mm: connectors at
// (0, 12.7) and (25.4, 12.7), the start point at (12.7, 12.7)), with ways to read the graph
// the keys built.
class EditorTest : public LayoutTest {
protected:
    // Row k (0 for a) as an evaluated part of a kind whose model is given by its sizes.
    PartEntry& model_row(int k, char kind, int ports, double length_mm, double width_mm = 0.0, double pitch_mm = 0.0);

    std::vector<Net*> junction_nodes() const;
    std::vector<Net*> part_nets() const;
    // The junction node within 1e-9 mm of the point, null when there is none.
    Net* node_at(double x_mm, double y_mm) const;
    // The terminal of the net with the part port, null when there is none.
    static const Connection* terminal(const Net& part_net, int part_port);
    // The node terminal that leads to board connector n, null when none does.
    const Connection* connector_terminal(int n) const;

    // "line 1|line 2|line 3".
    std::string messages() const;
    // The message area's row k (1 to 3) as the screen shows it.
    std::string message_row(int k) const;
};

}  // namespace quib::test
