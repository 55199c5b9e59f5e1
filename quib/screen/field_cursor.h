// The blinking text cursor while a field waits for a key.
#pragma once

namespace quib {

struct ProgramState;

// Waits until a key or a desktop event is in the keyboard buffer (or the input has ended)
// while the current field's text cursor blinks: lines across the bottom of the character cell under the cursor,
// two in overwrite mode and six in insert mode, in colour 15, toggled every 200 ms. The cell is
// left as it was, so a window that then moves the cursor or redraws the field finds no old
// cursor lines. Without a current field, or while the board or plot window shows its help
// over the fields, it only waits.
void wait_with_field_cursor(ProgramState& state);

}  // namespace quib
