// The layout window (F1) and its commands, as other windows and the tests use them.
#pragma once

#include <cstdint>

namespace quib {

struct ProgramState;
struct LayoutState;

// The F1 window handler: reads keys with get_key and carries out the layout commands until
// F2, F3, F4 or a confirmed Esc; keys carried out while live_input was set are recorded with
// append_key and node_ordinal, refused keys never.
void layout_window(ProgramState& state);

// The commands; a command that fails fills the message lines and clears state.layout.log_key.
void select_part(ProgramState& state, char letter);
void draw_or_step(ProgramState& state, std::uint8_t direction);
void erase_or_move(ProgramState& state, std::uint8_t direction);
void join_connector(ProgramState& state, int n);
void unjoin_connector(ProgramState& state, int n);
void ground_node(ProgramState& state);
void unground_node(ProgramState& state);
void go_to_node(ProgramState& state);
void erase_circuit(ProgramState& state);

// Graph helpers.
// The first junction node whose first terminal lies less than r from the cursor in x and in y
// becomes the cursor net (or none).
void find_node_at_cursor(ProgramState& state);
// The cursor goes onto board connector n (0: the start point in the centre, which also
// becomes the position the move read-out counts from).
void move_cursor_to_connector(LayoutState& state, int n);
// Position of the cursor net among the junction nodes of circuit_nets, from 1; 0 for none.
std::int16_t node_ordinal(const LayoutState& state);

}  // namespace quib
