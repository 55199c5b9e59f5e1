// The board window's six fields: rebuilt, checked into the board; the board type toggled.
#pragma once

namespace quib {

struct ProgramState;
struct BoardState;

// The six editable board fields (zd, fd, er, h, s, c) from the board's value and prefix texts,
// placed on the board window's rows, with nothing marked changed.
void rebuild_board_fields(ProgramState& state);

// Reads every board field changed since it was last read, in order, and stores what it says
// in the board; the first that fails stops the check with "Bad value or unit", "in <key>",
// error_flag set and that field current. A field read after a change marks the board changed.
void check_board_fields(ProgramState& state);

// Tab: microstrip, Manhattan, stripline, microstrip; the board counts as changed.
void toggle_board_type(ProgramState& state);

// "microstrip", "Manhattan " or "stripline ": the type line's name, ten characters.
const char* board_type_name(const BoardState& state);

}  // namespace quib
