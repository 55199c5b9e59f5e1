// The halt key (h) a sweep or the artwork looks for between two steps.
#pragma once

namespace quib {

struct ProgramState;

// Between two steps of a long command (a sweep, the artwork bands): reads a waiting key, if
// any; true for h or H, which halts the command. Any other key only beeps.
bool halt_key_pressed(ProgramState& state);

}  // namespace quib
