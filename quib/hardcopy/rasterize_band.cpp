// One band of the whole circuit: line parts, connector paths and mitre cuts drawn into it.
#include "hardcopy/rasterize_band.h"

#include <algorithm>
#include <cstdlib>

#include "core/program_state.h"

namespace quib {
namespace {

// The path bends at the node's x and the connector's y. The row box spans the two x positions and
// reaches ref_half_dots_y to either side of the connector's row; the column box does the same with
// the axes exchanged. Taking min and max keeps left and top the smaller values whichever side the
// connector lies on.
ConnectorShapes build_connector_shapes(const BoardState& state, const Net& node, const Net& connector) {
    const BoardDerived& derived = state.derived;
    const std::int16_t nx = whole_dots(node.x_mm / derived.dot_pitch_x_mm);
    const std::int16_t ny = whole_dots(node.y_mm / derived.dot_pitch_y_mm);
    const std::int16_t px = whole_dots(connector.x_mm / derived.dot_pitch_x_mm);
    const std::int16_t py = whole_dots(connector.y_mm / derived.dot_pitch_y_mm);
    ConnectorShapes shapes;
    shapes.along_row[box_left] = std::min(nx, px);
    shapes.along_row[box_right] = std::max(nx, px);
    shapes.along_row[box_top] = whole_dots(static_cast<double>(py) - derived.ref_half_dots_y);
    shapes.along_row[box_bottom] = whole_dots(static_cast<double>(py) + derived.ref_half_dots_y);
    shapes.along_column[box_left] = whole_dots(static_cast<double>(nx) - derived.ref_half_dots_x);
    shapes.along_column[box_right] = whole_dots(static_cast<double>(nx) + derived.ref_half_dots_x);
    shapes.along_column[box_top] = std::min(ny, py);
    shapes.along_column[box_bottom] = std::max(ny, py);
    // Within half a strip's width the row box already reaches the node's centre, so neither column
    // nor corner is drawn: with a half width of 6 dots, a difference of 5 counts as level and 7 as
    // bent.
    shapes.bent = std::abs(py - ny) > derived.ref_half_dots_y;
    shapes.corner.x_mm = node.x_mm;
    shapes.corner.y_mm = connector.y_mm;
    shapes.corner.artwork_word = connector_corner_sum(node, connector);
    shapes.corner.connection_count = 2;
    compute_corner_box(state, shapes.corner, LegWidths{derived.ref_width_mm, derived.ref_width_mm});
    return shapes;
}

void draw_connector_shapes(ArtworkBand& band, ConnectorShapes& shapes) {
    draw_fill_box(band, shapes.along_row);
    if (shapes.bent) {
        draw_fill_box(band, shapes.along_column);
        if (shapes.corner.corner) {
            draw_corner_clear(band, shapes.corner);
        }
    }
}

// The connector paths of a node, built at the first band and drawn in every band; next is
// the running index of the run's paths in walk order.
void connector_shapes(const ProgramState& state, ArtworkRun& run, const Net& node, std::size_t& next) {
    for (const Connection* con = node.connections; con != nullptr; con = con->next) {
        if (!is_connector_terminal(state, *con)) {
            continue;
        }
        // Paths are added only while band_top is 0, and later bands find each one by its position
        // alone, so the nets and their connections must keep their order and number until the last
        // band is drawn.
        if (run.band.band_top == 0) {
            const Net& connector = *state.port_nets[static_cast<std::size_t>(con->port_number)];
            run.connectors.push_back(build_connector_shapes(state, node, connector));
        }
        if (next < run.connectors.size()) {
            draw_connector_shapes(run.band, run.connectors[next++]);
        }
    }
}

}  // namespace

void rasterize_band(ProgramState& state, ArtworkRun& run) {
    ArtworkBand& band = run.band;
    band.more_bands = false;
    // The advance is added before anything is drawn, so it must leave band_top at 0 on the first
    // call and above 0 afterwards; a second band at 0 would append the connector paths again.
    // LaserJet bands start at rows 0, 8, 16 and so on.
    band.band_top += band.band_advance;
    const bool first_band = band.band_top == 0;
    for (Net* net = state.circuit_nets; net != nullptr; net = net->next) {
        if (first_band) {
            if (net->part == nullptr) {
                compute_corner_box(state, *net, node_widths(state, *net));
            } else if (is_line_part(*net)) {
                compute_line_box(state, *net);
            }
        }
        if (!is_line_part(*net)) {
            continue;
        }
        draw_fill_box(band, net->artwork_box);
        if (net->part->kind == 'c' && net->second_line != nullptr) {
            draw_fill_box(band, net->second_line->artwork_box);
        }
    }
    // Nodes wait for a second walk because their mitre cuts clear dots: a line part filled after a
    // cut would paint it over. For the same reason a node's connector paths are drawn before its
    // own corner is cut.
    std::size_t next_connector = 0;
    for (Net* net = state.circuit_nets; net != nullptr; net = net->next) {
        if (net->part != nullptr) {
            continue;
        }
        if (net->port_field > 0) {
            connector_shapes(state, run, *net, next_connector);
        }
        if (net->corner) {
            draw_corner_clear(band, *net);
        }
    }
}

}  // namespace quib
