// What the layout editor's and the drawing's files share: directions, terminals, tests.
#pragma once

#include <cstdint>

#include "core/records.h"

namespace quib {

struct ProgramState;
struct LayoutState;
struct BoardState;

// What the layout editor's and the drawing's files share between them; callers outside the
// layout use layout/layout_editor.h.

// Unit steps of a direction of travel: right +x, left −x, down +y (board y grows downward),
// up −y.
struct UnitSteps {
    double dx = 0.0;
    double dy = 0.0;
};
UnitSteps unit_steps(std::uint8_t direction);
// Up and down swap, left and right swap.
std::uint8_t reversed(std::uint8_t direction);

// Two points count as one when they differ by less than the circuit resolution r in x and y.
bool within_resolution(const BoardState& state, double x1_mm, double y1_mm, double x2_mm, double y2_mm);

// Rows j to r are the extra rows, hidden unless the parts window shows them.
inline constexpr int first_extra_row = 9;

bool is_junction(const Net& net);
bool is_coupled_line(const PartEntry& part);
bool is_device(const PartEntry& part);
int terminal_count(const Net& net);
// The terminal of a part net with the given part port, null when it has none.
Connection* terminal_with_part_port(const Net& part_net, int part_port);

// The partner of a coupled-line terminal: the end of the other line on the same side
// (1 and 3, 2 and 4).
int coupled_partner_port(int part_port);

// The node becomes the cursor net and the cursor goes to it.
void put_cursor_on(LayoutState& state, Net& node);

// Parts are drawn as they are laid only while keys come from the keyboard or in
// demonstration mode; a replay draws once at its end.
bool drawing_live(const ProgramState& state);

// Lays the current part from the cursor in the cursor's direction, with the coupled-line
// continuation, the board-edge test and the joined-connector rule.
void lay_current_part(ProgramState& state);

// "The part lies" / "outside the board": the key is refused; a replay stops there with the
// layout redrawn.
void refuse_outside_board(ProgramState& state);

// Board connector n's terminal leaves the node: the connector is free again and the node,
// when that was its last terminal, leaves the circuit.
void detach_connector(ProgramState& state, Net& node, Connection& terminal);

// After parts or paths were removed: an empty circuit puts the cursor back on the start
// point (in a replay as well, so that it rebuilds what was typed); the layout is redrawn
// while keys come from the keyboard.
void redraw_after_removal(ProgramState& state);

}  // namespace quib
