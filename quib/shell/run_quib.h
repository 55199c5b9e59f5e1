// The whole program after the long options, from start-up to the end.
#pragma once

#include <string>
#include <vector>

namespace quib {

struct ProgramState;
struct CircuitFile;

// The whole program after its long options are taken out: start-up by the program's own
// arguments, the first read of the named file (or the setup file), then the main loop over
// the four windows until Esc is confirmed. Every way out ends the program.
[[noreturn]] void run_quib(ProgramState& state, CircuitFile& file, const std::vector<std::string>& program_arguments);

}  // namespace quib
