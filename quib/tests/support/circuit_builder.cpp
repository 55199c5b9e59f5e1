// Drawn circuits built from short tables of parts, connectors and grounds.
#include "tests/support/circuit_builder.h"

#include <stdexcept>
#include <string>

#include "core/arena.h"
#include "core/circuit_graph.h"
#include "core/program_state.h"

namespace quib::test {
namespace {

// Builds a drawn circuit in the program state without going through the layout window's keys.
// part, connector and ground just record what is wanted; build then clears the old circuit, lays
// the steps in the order given and marks the grounds last. Nodes are plain integer labels, and
// terminals with the same label meet in one net. Wrong use ends in a std::logic_error, so a badly
// written test fails at once.
[[noreturn]] void misuse(const std::string& what) {
    throw std::logic_error("CircuitBuilder: " + what);
}

}  // namespace

CircuitBuilder::CircuitBuilder(ProgramState& state) : state_(state) {}

// The row's port count is compared here, not in build, so the parts row must be set up before this
// call.
void CircuitBuilder::part(int row_index, std::initializer_list<int> nodes) {
    if (row_index < 0 || row_index >= parts_row_count) {
        misuse("no parts row " + std::to_string(row_index));
    }
    const PartEntry& row = state_.parts[row_index];
    if (row.ports != static_cast<int>(nodes.size())) {
        misuse(std::string{"row "} + parts_row_letters[row_index] + " has " + std::to_string(row.ports) +
               " ports, not " + std::to_string(nodes.size()));
    }
    // Port 0 marks the step as a part; connector() stores a port from 1 to 4 and row -1 instead,
    // and build tells them apart by the port.
    steps_.push_back(Step{row_index, 0, std::vector<int>(nodes)});
}

void CircuitBuilder::connector(int port, int node) {
    if (port < 1 || port > 4) {
        misuse("no board connector " + std::to_string(port));
    }
    steps_.push_back(Step{-1, port, {node}});
}

void CircuitBuilder::ground(int node) {
    // The label is not checked yet, because the part that makes the node may be recorded later.
    grounded_.push_back(node);
}

// Gives null for a label without a terminal, and for every label before the first build.
Net* CircuitBuilder::node(int label) const {
    const auto found = nodes_.find(label);
    return found != nodes_.end() ? found->second : nullptr;
}

void CircuitBuilder::build() {
    start_new_circuit();
    for (const Step& step : steps_) {
        if (step.port != 0) {
            join_connector(step.port, step.nodes.front());
        } else {
            lay_part(step.row_index, step.nodes);
        }
    }
    // Grounds come after all steps, when every node that will exist has its net.
    for (int label : grounded_) {
        Net* net = node(label);
        if (net == nullptr) {
            misuse("ground on node " + std::to_string(label) + ", which holds no terminal");
        }
        net->ground = true;
    }
}

// As erasing the circuit does: the region starts again at its mark, nothing is placed, and
// the port nets of the empty board are made.
void CircuitBuilder::start_new_circuit() {
    // Restarting the region gives up the old nets, so the pointers to them are dropped below
    // before create_port_nets makes new ones.
    arena_restart_region(state_.arena, state_.circuit_mark);
    state_.circuit_nets = nullptr;
    for (PartEntry& row : state_.parts) {
        row.placements = 0;
    }
    nodes_.clear();
    create_port_nets(state_);
}

// The node a new terminal joins, its count already raised for that terminal.
Net* CircuitBuilder::node_for_terminal(int label) {
    // The label doubles as the x position: node 3 lies at 3 mm, so different labels never share a
    // place.
    state_.cursor.x_mm = label;
    state_.cursor.y_mm = 0.0;
    // A reference into the map, so the net made below is stored under its label at once.
    Net*& net = nodes_[label];
    if (net == nullptr) {
        net = new_net(state_, 1, true);
    } else {
        ++net->connection_count;
    }
    return net;
}

// Makes one net for the part and joins each of its terminals to a node's terminal. A label given
// twice, as in {3, 3}, raises the count of node 3 twice.
void CircuitBuilder::lay_part(int row_index, const std::vector<int>& labels) {
    PartEntry& row = state_.parts[row_index];
    ++row.placements;
    state_.current_part = &row;
    state_.cursor.x_mm = labels.front();
    state_.cursor.y_mm = 0.0;
    Net* part_net = new_net(state_, static_cast<std::int16_t>(labels.size()), false);
    // Terminals alternate sides as the layout reverses the direction after each one.
    std::uint8_t direction = direction_right;
    std::int16_t part_port = 1;
    for (int label : labels) {
        Net* node_net = node_for_terminal(label);
        Connection* part_terminal = new_con(state_, part_net, direction);
        // Part ports are numbered from 1 in the order of the labels.
        part_terminal->part_port = part_port++;
        Connection* node_terminal = new_con(state_, node_net, direction);
        // The two terminals point at each other, so the circuit can be followed from either side.
        part_terminal->mate = node_terminal;
        node_terminal->mate = part_terminal;
        direction = direction == direction_right ? direction_left : direction_right;
    }
}

void CircuitBuilder::join_connector(int port, int label) {
    Net* port_net = state_.port_nets[port];
    if (port_net == nullptr) {
        misuse("board connector " + std::to_string(port) + " is not on this board");
    }
    // The node flag of a port net means that it is joined, so each connector can be used once per
    // build.
    if (port_net->node) {
        misuse("board connector " + std::to_string(port) + " is already joined");
    }
    Net* node_net = node_for_terminal(label);
    Connection* terminal = new_con(state_, node_net, direction_left);
    terminal->port_number = static_cast<std::int16_t>(port);
    // Counts the board connectors on this node.
    ++node_net->port_field;
    port_net->node = true;
}

}  // namespace quib::test
