// The whole program after the long options, from start-up to the end.
#pragma once

#include <functional>

#include "shell/program_arguments.h"

namespace quib {

struct ProgramState;
struct CircuitFile;

// The whole program after its long options are taken out: start-up by the program's own
// arguments (as read_program_arguments reads them, or a file named by --file), the first read
// of the named file (or the setup file), then the main loop over the four windows until Esc is
// confirmed. Every way out ends the program. after_first_read, when given, runs once the first
// file is read and shown, before the first window (the analysis puts its overrides in there).
using AfterFirstRead = std::function<void(ProgramState&, CircuitFile&)>;
[[noreturn]] void run_quib(ProgramState& state, CircuitFile& file, const ProgramArguments& arguments,
                           const AfterFirstRead& after_first_read = {});

}  // namespace quib
