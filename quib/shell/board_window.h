// The board window (F4): the six board fields and the board type edited.
#pragma once

namespace quib {

struct ProgramState;

// The F4 window handler: edits the six board fields and toggles the board type until another
// window's key leaves it (after the fields pass their check; a changed board is set up again,
// every part read again and the layout replayed) or Esc is confirmed.
void board_window(ProgramState& state);

}  // namespace quib
