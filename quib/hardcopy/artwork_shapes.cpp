// The drawn circuit's strips and mitre cuts in board millimetres, in walk order.
#include "hardcopy/artwork_shapes.h"

#include <cmath>
#include <cstdlib>

#include "core/program_state.h"
#include "hardcopy/artwork_geometry.h"

namespace quib {
namespace {

// The mitre of a bend record (a junction node, or the corner of a connector path), when its
// corner flag (set here) says it has one.
void add_corner(std::vector<ArtworkShape>& shapes, double m, Net& record, LegWidths widths) {
    record.corner = has_corner(record, widths);
    const double x = record.x_mm;
    const double y = record.y_mm;
    const double lx = 2 * m * widths.wa;
    const double ly = 2 * m * widths.wb;
    // The outer corner of the bend and the legs of the mitre triangle along its two lines.
    ArtworkShape cut{ShapeKind::mitre};
    switch (record.artwork_word) {
    case 10: cut = {ShapeKind::mitre, x - widths.wa / 2, y - widths.wb / 2, lx, ly}; break;
    case 12: cut = {ShapeKind::mitre, x + widths.wa / 2, y - widths.wb / 2, -lx, ly}; break;
    case 5: cut = {ShapeKind::mitre, x + widths.wa / 2, y + widths.wb / 2, -lx, -ly}; break;
    case 3: cut = {ShapeKind::mitre, x - widths.wa / 2, y + widths.wb / 2, lx, -ly}; break;
    default: record.corner = false; return;
    }
    if (record.corner) {
        shapes.push_back(cut);
    }
}

// A line's strip from its terminal `at`, the length along the direction of travel, centred across.
void add_strip(std::vector<ArtworkShape>& shapes, const PartModel& model, DirectionSteps steps, const Net& at) {
    const int ax = std::abs(steps.dx);
    const int ay = std::abs(steps.dy);
    const double ex = ax * model.length + ay * model.width;
    const double ey = ay * model.length + ax * model.width;
    shapes.push_back({ShapeKind::strip, at.x_mm - ay * ex / 2, at.y_mm - ax * ey / 2,
                      steps.dx == 0 ? ex : steps.dx * ex, steps.dy == 0 ? ey : steps.dy * ey});
}

void add_line_part(std::vector<ArtworkShape>& shapes, const Net& part_net) {
    const std::uint8_t direction = part_net.connections != nullptr ? part_net.connections->direction : 0;
    const DirectionSteps steps = direction_steps(direction);
    const PartModel& model = part_net.part->model;
    add_strip(shapes, model, steps, part_net);
    if (part_net.part->kind == 'c' && part_net.second_line != nullptr) {
        add_strip(shapes, model, steps, *part_net.second_line);
    }
}

// The path from a board connector to its junction node: along the connector's row to the
// node's x, then, when the node is not level with it, along that x to the node, with the bend.
void add_connector_path(std::vector<ArtworkShape>& shapes, const BoardState& state, const Net& node,
                        const Net& connector) {
    const double w = state.derived.ref_width_mm;
    shapes.push_back({ShapeKind::strip, connector.x_mm, connector.y_mm - w / 2, node.x_mm - connector.x_mm, w});
    if (!(std::fabs(node.y_mm - connector.y_mm) > w / 2)) {
        return;
    }
    shapes.push_back({ShapeKind::strip, node.x_mm - w / 2, connector.y_mm, w, node.y_mm - connector.y_mm});
    Net bend;
    bend.x_mm = node.x_mm;
    bend.y_mm = connector.y_mm;
    bend.artwork_word = connector_corner_sum(node, connector);
    bend.connection_count = 2;
    add_corner(shapes, state.board.m, bend, LegWidths{w, w});
}

}  // namespace

std::vector<ArtworkShape> artwork_shapes(ProgramState& state) {
    std::vector<ArtworkShape> shapes;
    for (Net* net = state.circuit_nets; net != nullptr; net = net->next) {
        if (net->part == nullptr) {
            add_corner(shapes, state.board.m, *net, node_widths(state, *net));
            if (net->port_field <= 0) {
                continue;
            }
            for (const Connection* con = net->connections; con != nullptr; con = con->next) {
                if (is_connector_terminal(state, *con)) {
                    add_connector_path(shapes, state, *net,
                                       *state.port_nets[static_cast<std::size_t>(con->port_number)]);
                }
            }
        } else if (is_line_part(*net)) {
            add_line_part(shapes, *net);
        }
    }
    return shapes;
}

}  // namespace quib
