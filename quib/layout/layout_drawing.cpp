// The board, connectors, paths and ground marks drawn to scale; `redraw_layout`.
#include "layout/layout_drawing.h"

#include <cmath>
#include <string>

#include "core/circuit_graph.h"
#include "core/number_format.h"
#include "core/program_state.h"
#include "layout/board_text.h"
#include "layout/layout_editor.h"
#include "screen/colours.h"
#include "screen/text_cells.h"
#include "screen/window_keys.h"

namespace quib {
namespace {

// Each redraw first paints the connectors in colour 6; `draw_path` then repaints the joined ones
// in 12.
constexpr int connector_colour = 6;
constexpr int joined_connector_colour = 12;
constexpr int path_colour = 7;
constexpr int ground_colour = 14;

// The frame is drawn again with the area, since parts near the board edge reach into it.
void clear_window(ProgramState& state) {
    const CellArea& frame = state.screen_layout.layout_frame;
    draw_frame(state, frame.left, frame.top, frame.right, frame.bottom, state.window_colours[window_layout],
               FrameStyle::double_lines);
}

// Written over the board outline's top edges, which would otherwise run through it; the
// active window keeps its mark, or its help title while the help is shown.
void write_window_label(ProgramState& state) {
    const int colour = state.window_colours[window_layout];
    const bool active = state.current_window == window_layout;
    if (active && state.help_shown) {
        // The help title lies four entries after the window's own label, and returning here leaves
        // it without the active mark.
        write_field(state, colour, state.window_labels[window_layout + 3]);
        return;
    }
    write_field(state, colour, state.window_labels[window_layout - 1]);
    if (active) {
        highlight_window_label(state, window_layout);
    }
}

void draw_board_outline(ProgramState& state) {
    const PixelArea& area = state.screen_layout.board_area;
    const double s = state.board.value(BoardParam::s);
    const PixelPoint far_corner = board_to_pixel(state, s, s);
    const int colour = state.window_colours[window_board];
    // Both rectangles share their left and right sides; the outer one reaches two pixels further
    // up and down. With `area.top` 20 and the far corner at y 120, the inner runs from 15 to 120
    // and the outer from 13 to 122.
    draw_rectangle(state, colour, area.left, area.top - 7, far_corner.x, far_corner.y + 2);
    draw_rectangle(state, colour, area.left, area.top - 5, far_corner.x, far_corner.y);
}

// Works in two passes over the nets, so that paths are painted over parts and ground marks
// whatever the order of the list.
void draw_circuit(ProgramState& state) {
    for (const Net* net = state.circuit_nets; net != nullptr; net = net->next) {
        if (net->part != nullptr) {
            draw_part(state, *net);
        } else if (net->ground) {
            draw_ground_mark(state, net->x_mm, net->y_mm);
        }
    }
    for (const Net* net = state.circuit_nets; net != nullptr; net = net->next) {
        if (net->part != nullptr) {
            continue;
        }
        for (const Connection* con = net->connections; con != nullptr; con = con->next) {
            // A nonzero `port_number` marks a node's terminal that leads to a board connector, not
            // to a part.
            if (con->port_number != 0) {
                draw_path(state, *net, con->port_number);
            }
        }
    }
}

// The outline of an L-shaped strip: down or up from the node to the connector's height,
// then across to the connector; hx and hy are the strip's half-widths in pixels.
void draw_l_strip(ProgramState& state, PixelPoint node, PixelPoint connector, int hx, int hy) {
    // The signs point from the node to the connector, and equal coordinates count as positive.
    // "Inner" is the side of the bend facing the connector, "outer" the side away from it. Node
    // (10, 10), connector (50, 40), hx 2 and hy 3 give inner (12, 37) and outer (8, 43).
    const int sx = connector.x < node.x ? -1 : 1;
    const int sy = connector.y < node.y ? -1 : 1;
    const int inner_x = node.x + sx * hx;
    const int outer_x = node.x - sx * hx;
    const int inner_y = connector.y - sy * hy;
    const int outer_y = connector.y + sy * hy;
    // The six lines form one closed outline, each starting where the last ended: across the node,
    // along the inner edge, across the connector, and back along the outer edge.
    draw_line(state, path_colour, outer_x, node.y, inner_x, node.y);
    draw_line(state, path_colour, inner_x, node.y, inner_x, inner_y);
    draw_line(state, path_colour, inner_x, inner_y, connector.x, inner_y);
    draw_line(state, path_colour, connector.x, inner_y, connector.x, outer_y);
    draw_line(state, path_colour, connector.x, outer_y, outer_x, outer_y);
    draw_line(state, path_colour, outer_x, outer_y, outer_x, node.y);
}

}  // namespace

PixelPoint board_to_pixel(const ProgramState& state, double x_mm, double y_mm) {
    const PixelArea& area = state.screen_layout.board_area;
    // The scales are millimetres per pixel, so they divide and must not be zero. At 0.5 mm per
    // pixel, 10.25 mm gives 20.5 and rounds to 20, while 10.75 mm gives 21.5 and rounds to 22.
    // Nothing is clamped: a point off the board gives a pixel outside the area.
    return PixelPoint{
        area.left + static_cast<int>(round_half_even(x_mm / state.derived.screen_mm_per_px_x)),
        area.top + static_cast<int>(round_half_even(y_mm / state.derived.screen_mm_per_px_y)),
    };
}

void redraw_layout(ProgramState& state) {
    clear_window(state);
    draw_board_outline(state);
    write_window_label(state);
    if (state.circuit_nets == nullptr) {
        // Must come before the connector loop and the cursor move below, which both read
        // `port_nets`.
        create_port_nets(state);
    }
    // Starts at 1 because slot 0 holds the start point, which gets no box.
    for (int n = 1; n <= state.port_count; ++n) {
        if (state.port_nets[n] != nullptr) {
            draw_connector(state, *state.port_nets[n], connector_colour);
        }
    }
    if (state.circuit_nets == nullptr) {
        move_cursor_to_connector(state, 0);
    } else {
        draw_circuit(state);
    }
    // The cursor may just have moved to the start point. Only its pixel position is updated here;
    // the cross itself is not painted.
    const PixelPoint cursor = board_to_pixel(state, state.cursor.x_mm, state.cursor.y_mm);
    state.cursor.pixel_x = cursor.x;
    state.cursor.pixel_y = cursor.y;
}

void draw_connector(ProgramState& state, const Net& port_net, int colour) {
    const PixelPoint at = board_to_pixel(state, port_net.x_mm, port_net.y_mm);
    draw_bar(state, colour, at.x - 2, at.y - 2, at.x + 2, at.y + 2);
    const int n = port_net.port_field;
    const std::string digit = std::to_string(n);
    // Odd numbers stand to the left of the box, ending at its edge, and even ones to the right.
    if (n % 2 == 1) {
        write_board_text(state, at.x - 3, at.y, colour, HorizontalJustify::right, digit);
    } else {
        write_board_text(state, at.x + 5, at.y, colour, HorizontalJustify::left, digit);
    }
}

void draw_path(ProgramState& state, const Net& node, int n) {
    // A number out of range or an empty slot draws nothing and leaves every connector's joined
    // flag as it was.
    if (n < 1 || n > state.port_count || state.port_nets[n] == nullptr) {
        return;
    }
    Net& port = *state.port_nets[n];
    // More than drawing: `connector_at_cursor` reads this flag to tell joined connectors from free
    // ones when a part is laid.
    port.node = true;
    const PixelPoint from = board_to_pixel(state, node.x_mm, node.y_mm);
    const PixelPoint to = board_to_pixel(state, port.x_mm, port.y_mm);
    const int hx = static_cast<int>(state.derived.ref_half_px_x);
    const int hy = static_cast<int>(state.derived.ref_half_px_y);
    // A height difference below half the reference width gives a straight strip at the connector's
    // height. With a width of 2 mm, 0.8 mm is drawn straight and 1.0 mm gets the bend.
    if (std::fabs(node.y_mm - port.y_mm) < state.derived.ref_width_mm / 2) {
        draw_rectangle(state, path_colour, to.x, to.y - hy, from.x, to.y + hy);
    } else {
        draw_l_strip(state, from, to, hx, hy);
    }
    // Drawn last, so that the box and digit lie over the end of the strip.
    draw_connector(state, port, joined_connector_colour);
}

void draw_ground_mark(ProgramState& state, double x_mm, double y_mm) {
    draw_ground_mark_at(state, board_to_pixel(state, x_mm, y_mm));
}

void draw_ground_mark_at(ProgramState& state, PixelPoint at) {
    draw_line(state, ground_colour, at.x - 4, at.y, at.x + 4, at.y);
    draw_line(state, ground_colour, at.x - 2, at.y + 2, at.x + 2, at.y + 2);
    draw_line(state, ground_colour, at.x - 1, at.y + 4, at.x + 1, at.y + 4);
}

}  // namespace quib
