// Line boxes, node widths and direction sums, mitre corner boxes of the artwork.
#include "hardcopy/artwork_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "core/board_state.h"
#include "core/layout_state.h"
#include "core/number_format.h"

namespace quib {
namespace {

// Where a bend's parts lie, as the sum of their direction codes.
constexpr std::int16_t parts_right_and_below = 10;
constexpr std::int16_t parts_left_and_below = 12;
constexpr std::int16_t parts_above_and_left = 5;
constexpr std::int16_t parts_above_and_right = 3;

// Rounded halves to even, kept a real so that sums of rounded values cannot overflow.
double rounded(double value) {
    // Infinity and NaN pass through unrounded, to be held by whole_dots when the result goes into
    // a box slot. Halves go to even as long as the floating-point rounding mode is the default
    // one.
    return std::isfinite(value) ? std::nearbyint(value) : value;
}

double width_beyond(const BoardState& state, const Connection& terminal) {
    // Without a mate the terminal is either on a board connector, which counts with the reference
    // width, or open, which counts as 0.
    if (terminal.mate == nullptr) {
        return terminal.port_number > 0 ? state.derived.ref_width_mm : 0.0;
    }
    // A mate on a net without a part also gives 0, so node_widths leaves that terminal out.
    const PartEntry* part = terminal.mate->net->part;
    return part != nullptr ? part->model.width : 0.0;
}

void store_line_box(const BoardState& state, const PartModel& model, DirectionSteps steps, const Net& at,
                    ArtworkBox& box) {
    const double sx = state.derived.dot_pitch_x_mm;
    const double sy = state.derived.dot_pitch_y_mm;
    const int ax = std::abs(steps.dx);
    const int ay = std::abs(steps.dy);
    const double ex = ax * model.length + ay * model.width;
    const double ey = ay * model.length + ax * model.width;
    const int sense = steps.dx + steps.dy;
    const std::int16_t left = whole_dots((at.x_mm - steps.dy * ex / 2) / sx);
    const std::int16_t top = whole_dots((at.y_mm - steps.dx * ey / 2) / sy);
    // The extent is rounded by itself and added to the rounded start, so a line has the same size
    // in dots wherever it lies on the board.
    const std::int16_t right = whole_dots(left + rounded(sense * ex / sx));
    const std::int16_t bottom = whole_dots(top + rounded(sense * ey / sy));
    // Travel to the left or up makes the extents negative, so the edges are sorted here to keep
    // left <= right and top <= bottom.
    box[box_left] = std::min(left, right);
    box[box_right] = std::max(left, right);
    box[box_top] = std::min(top, bottom);
    box[box_bottom] = std::max(top, bottom);
}

}  // namespace

DirectionSteps direction_steps(std::uint8_t direction) {
    DirectionSteps steps;
    // A code that is none of the four directions gives steps (0, 0), for which store_line_box
    // computes no extent and leaves a box of one dot.
    steps.dx = direction == direction_right ? 1 : direction == direction_left ? -1 : 0;
    steps.dy = direction == direction_down ? 1 : direction == direction_up ? -1 : 0;
    return steps;
}

std::int16_t whole_dots(double value) {
    constexpr double lowest = std::numeric_limits<std::int16_t>::min();
    constexpr double highest = std::numeric_limits<std::int16_t>::max();
    // The negated test also catches NaN, which must not reach the integer cast; it ends up as the
    // lowest value.
    if (!(value >= lowest)) {
        return static_cast<std::int16_t>(lowest);
    }
    if (value > highest) {
        return static_cast<std::int16_t>(highest);
    }
    return static_cast<std::int16_t>(round_half_even(value));
}

bool is_line_part(const Net& net) {
    if (net.part == nullptr) {
        return false;
    }
    // A true result also means that the net has a part, which compute_line_box reads without a
    // test.
    const char kind = net.part->kind;
    return kind == 't' || kind == 'q' || kind == 'c';
}

bool is_connector_terminal(const LayoutState& state, const Connection& terminal) {
    // The range test must come first, since it guards the index into port_nets.
    return terminal.port_number >= 1 && terminal.port_number <= state.port_count &&
           state.port_nets[static_cast<std::size_t>(terminal.port_number)] != nullptr;
}

// Rows grow downwards. A connector at (0, 20) and a node at (50, 35) bend at (50, 20), with the
// connector's row to the left and the node below, so the sum is 12.
std::int16_t connector_corner_sum(const Net& node, const Net& connector) {
    if (node.y_mm > connector.y_mm) {
        return node.x_mm > connector.x_mm ? parts_left_and_below : parts_right_and_below;
    }
    return node.x_mm > connector.x_mm ? parts_above_and_left : parts_above_and_right;
}

LegWidths node_widths(const BoardState& state, Net& node) {
    LegWidths widths;
    std::int16_t direction_sum = 0;
    for (const Connection* con = node.connections; con != nullptr; con = con->next) {
        const double width = width_beyond(state, *con);
        if (width == 0.0) {
            continue;
        }
        direction_sum = static_cast<std::int16_t>(direction_sum + con->direction);
        // A second line on the same axis replaces the width of the first; a straight run therefore
        // leaves the other width at 0 and has_corner turns it down.
        if (con->direction == direction_up || con->direction == direction_down) {
            widths.wa = width;
        } else if (con->direction == direction_right || con->direction == direction_left) {
            widths.wb = width;
        }
    }
    // compute_corner_box chooses its case by this sum, so node_widths has to run on a node before
    // it.
    node.artwork_word = direction_sum;
    return widths;
}

bool has_corner(const Net& record, LegWidths widths) {
    return widths.wa * widths.wb != 0.0 && record.connection_count == 2;
}

void compute_line_box(const BoardState& state, Net& part_net) {
    const std::uint8_t direction = part_net.connections != nullptr ? part_net.connections->direction : 0;
    const DirectionSteps steps = direction_steps(direction);
    const PartModel& model = part_net.part->model;
    store_line_box(state, model, steps, part_net, part_net.artwork_box);
    // The second line shares the model and direction of the first and differs only in its start
    // point.
    if (part_net.part->kind == 'c' && part_net.second_line != nullptr) {
        store_line_box(state, model, steps, *part_net.second_line, part_net.second_line->artwork_box);
    }
}

void compute_corner_box(const BoardState& state, Net& record, LegWidths widths) {
    const double sx = state.derived.dot_pitch_x_mm;
    const double sy = state.derived.dot_pitch_y_mm;
    const double m = state.board.m;
    record.corner = has_corner(record, widths);
    const double x = rounded(record.x_mm / sx);
    const double y = rounded(record.y_mm / sy);
    // The vertical line's width runs across, so wa gives the x offset and wb the y offset.
    const double hx = rounded(0.5 * widths.wa / sx);
    const double hy = rounded(0.5 * widths.wb / sy);
    const double mx = rounded(2 * m * widths.wa / sx);
    const double my = rounded(2 * m * widths.wb / sy);
    // The corner point (outer corner of the bend) and the legs along the two lines.
    double cx = 0;
    double cy = 0;
    double lx = 0;
    double ly = 0;
    switch (record.artwork_word) {
    // With the node at dot (100, 100), both half widths 10 dots and m = 0.5, the corner point is
    // (90, 90) and both legs are +20, pointing back into the bend.
    case parts_right_and_below: cx = x - hx, cy = y - hy, lx = mx, ly = my; break;
    case parts_left_and_below: cx = x + hx, cy = y - hy, lx = -mx, ly = my; break;
    case parts_above_and_left: cx = x + hx, cy = y + hy, lx = -mx, ly = -my; break;
    case parts_above_and_right: cx = x - hx, cy = y + hy, lx = mx, ly = -my; break;
    // Any other sum is no right-angled bend: the flag is cleared and the box keeps its old
    // contents.
    default: record.corner = false; return;
    }
    record.artwork_box[box_left] = whole_dots(cx);
    record.artwork_box[box_right] = whole_dots(lx);
    record.artwork_box[box_top] = whole_dots(cy);
    record.artwork_box[box_bottom] = whole_dots(ly);
}

}  // namespace quib
