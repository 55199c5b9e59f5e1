// The exit codes of `quib --analyze` beside the program's own.
#pragma once

namespace quib {

// Exit codes of quib --analyze beside the program's own (0 normal end, 2 wrong command line,
// 3 fatal error); listed in --help.
inline constexpr int exit_file_unreadable = 5;
inline constexpr int exit_design_refused = 6;
inline constexpr int exit_output_failed = 7;
// quib --optimize: the best design was written, but it still misses a goal.
inline constexpr int exit_goal_missed = 8;

}  // namespace quib
