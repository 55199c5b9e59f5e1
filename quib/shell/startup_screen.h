// The text-mode screen with the system report, shown when no file was named.
#pragma once

#include <cstddef>

namespace quib {

struct ProgramState;

// The text-mode screen shown when no file was named: a double frame, the system report (DOS
// version, working memory, graphics adapter) and a block cursor, then one key read straight
// from the keyboard. Esc ends the program with exit code 2, as does a DOS before version 2.
void show_startup_screen(ProgramState& state, std::size_t free_bytes);

// The adapter's name in the report: "EGA" for driver 3, "VGA" for 9, else "unknown".
const char* adapter_name(int driver);

}  // namespace quib
