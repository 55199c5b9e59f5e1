// The shapes both hard-copy commands draw: line boxes, corner boxes, whole dots.
#pragma once

#include <array>
#include <cstdint>

#include "core/records.h"

namespace quib {

struct ProgramState;
struct LayoutState;
struct BoardState;

// Slots of a net's artwork box. A fill box holds its inclusive edges in dots; a corner box
// holds the corner point in the left and top slots and the signed legs in the right and
// bottom slots.
inline constexpr int box_left = 0;
inline constexpr int box_right = 1;
inline constexpr int box_top = 2;
inline constexpr int box_bottom = 3;
using ArtworkBox = std::array<std::int16_t, 4>;

// Unit steps of a direction of travel: right +x, left −x, down +y, up −y.
struct DirectionSteps {
    int dx = 0;
    int dy = 0;
};
DirectionSteps direction_steps(std::uint8_t direction);

// Whole dots (or plotter units) of a length, rounded halves to even and held to the 16 bits
// a box slot has, so an absurd length cannot wrap round.
std::int16_t whole_dots(double value);

// The line widths (mm) that meet at a junction node: wa of its vertical line (its width runs
// across), wb of its horizontal line.
struct LegWidths {
    double wa = 0.0;
    double wb = 0.0;
};

// The widths of the node's lines and its direction sum (kept in the node's artwork word):
// each terminal counts with the width of the part beyond its mate, or the reference width
// for a board-connector terminal; a terminal whose width is 0 counts for nothing.
LegWidths node_widths(const BoardState& state, Net& node);

// A bend with both widths non-zero and two connections gets a corner.
bool has_corner(const Net& record, LegWidths widths);

// The fill box in dots of a line part (kinds t, q and c), and of a coupled pair's second line
// in its own record, from the part's first terminal along its direction of travel.
void compute_line_box(const BoardState& state, Net& part_net);

// The mitre corner box of a bend record (a junction node, or the corner of a connector path):
// its corner flag and, when set, the outer corner point and the signed legs in dots.
void compute_corner_box(const BoardState& state, Net& record, LegWidths widths);

bool is_line_part(const Net& net);

// A terminal of a junction node that joins one of the board's connectors.
bool is_connector_terminal(const LayoutState& state, const Connection& terminal);

// The direction sum of the corner of a connector path at (node x, connector y): the path runs
// from the connector along its row to the node's column, then along that column to the node.
std::int16_t connector_corner_sum(const Net& node, const Net& connector);

}  // namespace quib
