#pragma once

namespace quib {

struct ProgramState;

// Draws the screen layout with test shapes and echoes each key in the message area until
// Esc; then ends the program as a confirmed Esc does.
[[noreturn]] void run_platform_demo(ProgramState& state);

}  // namespace quib
