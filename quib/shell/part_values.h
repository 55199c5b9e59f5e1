// The = key in the parts window: a line row's values in the message area.
#pragma once

namespace quib {

struct ProgramState;

// "=" in the parts window: the current row (a t, q or c line) read again by its model, then
// its impedance and electrical length when the full model set them, else its drawn length,
// width and (coupled lines) spacing, written in the message area. Another kind beeps.
void show_part_values(ProgramState& state);

}  // namespace quib
