// Everything before the first read of the circuit file, and that first read.
#pragma once

#include <string>

namespace quib {

struct ProgramState;
struct CircuitFile;
struct ProgramArguments;

// Everything before the first read of the circuit file: text mode 3 (the mode found is kept
// for every exit), the arguments taken (black and white makes every window colour white), the
// start-up screen when no file was named, the number of sweep points from the free memory
// (fatal "Insufficient", "memory to run Quib" below 81 KiB), the board texts blank and the
// board invalid. The reader's first board then switches to graphics through init_graphics.
void start_up(ProgramState& state, CircuitFile& file, const ProgramArguments& arguments);

// The first read: the named file, else the setup file; the main loop starts in the parts
// window with the recorded layout (if any) waiting to be replayed.
void read_first_file(ProgramState& state, CircuitFile& file, const std::string& name);

}  // namespace quib
