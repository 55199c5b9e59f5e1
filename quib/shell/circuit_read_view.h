// Shows in the windows what a read of a circuit file changed.
#pragma once

namespace quib {

struct ProgramState;
struct CircuitFileChanges;

// The board fields of a board taken; once the file was read to its end, the parts rows and
// the board window (unless the extra rows cover it); then the plot window's part.
void show_circuit_read(ProgramState& state, const CircuitFileChanges& changes);

}  // namespace quib
