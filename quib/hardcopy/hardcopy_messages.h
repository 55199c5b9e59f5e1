#pragma once

#include <initializer_list>
#include <string_view>

namespace quib {

struct ProgramState;

// The message lines replaced by the given ones (first to last, the rest empty) and shown now;
// a refusal also sets error_flag, so the window knows the command did nothing.
void show_hardcopy_lines(ProgramState& state, std::initializer_list<std::string_view> lines);
void refuse_hardcopy(ProgramState& state, std::initializer_list<std::string_view> lines);
// The lines shown for ms milliseconds, then cleared.
void show_hardcopy_lines_for(ProgramState& state, std::initializer_list<std::string_view> lines, int ms);

}  // namespace quib
