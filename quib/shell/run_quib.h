// The whole program after the long options, from start-up to the end.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "shell/program_arguments.h"

namespace quib {

struct ProgramState;
struct CircuitFile;

// The whole program after its long options are taken out: start-up by the program's own
// arguments, the first read of the named file (or the setup file), then the main loop over
// the four windows until Esc is confirmed. Every way out ends the program.
[[noreturn]] void run_quib(ProgramState& state, CircuitFile& file, const std::vector<std::string>& program_arguments);

// The same with the arguments already read; after_first_read, when given, runs once the first
// file is read and shown, before the first window (the analysis puts its overrides in there).
using AfterFirstRead = std::function<void(ProgramState&, CircuitFile&)>;
[[noreturn]] void run_quib(ProgramState& state, CircuitFile& file, const ProgramArguments& arguments,
                           const AfterFirstRead& after_first_read);

}  // namespace quib
