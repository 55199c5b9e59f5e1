// The parts window's rows, help and marked row, and Tab for the extra rows.
#pragma once

namespace quib {

struct ProgramState;
struct PartEntry;

// The parts window's frame, label and rows a to i (rows = 9) or a to r (rows = 18).
void draw_parts_window(ProgramState& state, int rows);
// The help text over the extra rows (seven lines on VGA, all nine on EGA); the current row
// moves to a first when the help would cover it.
void show_parts_help(ProgramState& state);
// The rows again after the help: with the extra rows, or with the board window below.
void hide_parts_help(ProgramState& state);
// The row's letter in the message colour (marked: the part the board window's new board
// refused) or in the rows' colour again; nothing for a row the board window covers or that
// is not shown.
void mark_parts_row(ProgramState& state, const PartEntry& row, bool marked);
// Tab: shows or hides rows j to r ("Cannot Toggle." while one of them is in the layout).
void toggle_extra_rows(ProgramState& state);

}  // namespace quib
