// Reading the graph the layout keys built: nodes, part nets, terminals, messages.
#include "tests/layout/layout_editor_fixture.h"

#include <cmath>

#include "tests/support/screen_text.h"

namespace quib::test {

// Sets up part rows and reads back the graph that the layout keys build. Nets hang on one list
// from state->circuit_nets: those without a part are junction nodes, the rest are placed parts,
// and the lookups filter that list and then follow each net's connections. model_row fills in the
// sizes and sets evaluated itself, so a test can choose exact dimensions without an electrical
// value in the row's text.
PartEntry& EditorTest::model_row(int k, char kind, int ports, double length_mm, double width_mm, double pitch_mm) {
    PartEntry& row = state->parts[static_cast<std::size_t>(k)];
    row.text.assign(std::string{parts_row_letters[k], ' ', kind});
    row.kind = kind;
    row.ports = static_cast<std::int16_t>(ports);
    row.model.length = length_mm;
    row.model.width = width_mm;
    row.model.pitch = pitch_mm;
    row.evaluated = true;
    return row;
}

std::vector<Net*> EditorTest::junction_nodes() const {
    std::vector<Net*> nodes;
    for (Net* net = state->circuit_nets; net != nullptr; net = net->next) {
        if (net->part == nullptr) {
            nodes.push_back(net);
        }
    }
    return nodes;
}

std::vector<Net*> EditorTest::part_nets() const {
    std::vector<Net*> parts;
    for (Net* net = state->circuit_nets; net != nullptr; net = net->next) {
        if (net->part != nullptr) {
            parts.push_back(net);
        }
    }
    return parts;
}

Net* EditorTest::node_at(double x_mm, double y_mm) const {
    for (Net* node : junction_nodes()) {
        // Each axis is compared separately with a tolerance that absorbs rounding in summed
        // lengths yet stays far below the board's 0.01 mm resolution.
        if (std::fabs(node->x_mm - x_mm) < 1e-9 && std::fabs(node->y_mm - y_mm) < 1e-9) {
            return node;
        }
    }
    return nullptr;
}

const Connection* EditorTest::terminal(const Net& part_net, int part_port) {
    for (const Connection* con = part_net.connections; con != nullptr; con = con->next) {
        if (con->part_port == part_port) {
            return con;
        }
    }
    return nullptr;
}

const Connection* EditorTest::connector_terminal(int n) const {
    for (const Net* node : junction_nodes()) {
        // Connections are searched from the junction side, so a connector that no node has been
        // joined to gives null.
        for (const Connection* con = node->connections; con != nullptr; con = con->next) {
            if (con->port_number == n) {
                return con;
            }
        }
    }
    return nullptr;
}

std::string EditorTest::messages() const {
    return std::string(state->messages.line(1)) + "|" + std::string(state->messages.line(2)) + "|" +
           std::string(state->messages.line(3));
}

std::string EditorTest::message_row(int k) const {
    const MessageArea& area = state->message_area;
    // Rows count from 1, so k = 1 reads area.top itself.
    return cell_text(test_platform->platform.screen, area.top + k - 1, area.left, area.right);
}

}  // namespace quib::test
