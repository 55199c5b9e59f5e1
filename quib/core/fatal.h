// The program's exit codes and the stop for a broken invariant.
#pragma once

#include <string_view>

namespace quib {

struct ProgramState;

inline constexpr int exit_normal = 0;
inline constexpr int exit_demo_stopped = 1;
inline constexpr int exit_wrong_dos_or_aborted = 2;
inline constexpr int exit_fatal = 3;
inline constexpr int exit_graphics_error = 4;

// Stops the program for a broken invariant: graphics closed, the saved text mode restored,
// "FATAL ERROR:" with the caller's lines 2 and 3 at the message positions, exit code 3.
[[noreturn]] void fatal_error(ProgramState& state);

// Puts the caller's two lines into message lines 2 and 3, then stops.
[[noreturn]] void fatal_error(ProgramState& state, std::string_view line2, std::string_view line3 = {});

}  // namespace quib
