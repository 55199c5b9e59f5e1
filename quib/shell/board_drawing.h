// The board window's frame, fields, type line and help.
#pragma once

namespace quib {

struct ProgramState;

// The board window's frame, label, fields and type line.
void draw_board_window(ProgramState& state);
// The six fields and the type line.
void draw_board_fields(ProgramState& state);
// "Tab  " and the board type's name, below the fields.
void write_board_type_line(ProgramState& state);
// The help text in place of the fields.
void show_board_help(ProgramState& state);

}  // namespace quib
