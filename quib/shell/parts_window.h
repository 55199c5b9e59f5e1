// The parts window (F3): the parts rows edited, checked when it is left.
#pragma once

namespace quib {

struct ProgramState;
struct CircuitFile;
struct PartEntry;

// Where the text cursor stood when the parts window was last left.
struct PartsWindowMemory {
    PartEntry* row = nullptr;
    int cursor = 0;
};

// The F3 window handler: edits the parts rows until another window's key leaves it (after
// every changed description has been read again; a change to a part the layout uses replays
// the layout) or Esc is confirmed. While a replay waits (live_input false) the key already in
// last_key is taken as the one that leaves, so a file just read is checked and rebuilt at once.
void parts_window(ProgramState& state, CircuitFile& file, PartsWindowMemory& memory);

}  // namespace quib
