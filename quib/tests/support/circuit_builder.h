// Building a drawn circuit as the layout editor does, written as a short table.
#pragma once

#include <initializer_list>
#include <map>
#include <vector>

#include "core/records.h"

namespace quib {
struct ProgramState;
}

namespace quib::test {

// Builds a drawn circuit the way the layout editor does, through new_net and new_con: every
// part terminal is mated with a terminal of a junction node, board connectors are terminals
// of junction nodes with their port number and no mate, grounded nodes have the ground flag.
// Circuits are then written as short tables:
//
//   CircuitBuilder circuit(state);
//   circuit.connector(1, 10);          // board connector 1 at node 10
//   circuit.part(0, {10, 11});         // parts row a from node 10 to node 11
//   circuit.part(1, {11, 12});         // row b, an open stub from node 11
//   circuit.connector(2, 11);
//   circuit.build();
//
// Node numbers are the test's own labels. The rows must have been parsed (kind and ports
// set); each laying raises the row's placements. The port nets are created from the board.
class CircuitBuilder {
public:
    explicit CircuitBuilder(ProgramState& state);

    // Lays parts row `row_index` (0 for a) with its terminals 1 … n on the given nodes.
    void part(int row_index, std::initializer_list<int> nodes);
    // Joins board connector `port` (1 to 4) to the node.
    void connector(int port, int node);
    void ground(int node);
    // Creates the nets in the order the calls were made (nodes when first named).
    void build();

    // The junction node made for a label (after build), null when there is none.
    Net* node(int label) const;

private:
    // One call, kept until build: a part (row_index from 0, port 0) or a connector (port).
    struct Step {
        int row_index = -1;
        int port = 0;
        std::vector<int> nodes;
    };

    void start_new_circuit();
    Net* node_for_terminal(int label);
    void lay_part(int row_index, const std::vector<int>& labels);
    void join_connector(int port, int label);

    ProgramState& state_;
    std::map<int, Net*> nodes_;
    std::vector<Step> steps_;
    std::vector<int> grounded_;
};

}  // namespace quib::test
