// The start-up read of a named file, and the sweep points the free memory allows.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "files/circuit_file.h"

namespace quib {

struct ProgramState;

// The number of sweep points the free memory allows; 0 when it is too little to run at all
// (the caller reports "Insufficient", "memory to run Quib").
int sweep_points_for_free_memory(std::size_t free_bytes);

// The start-up read of a file that must exist: ".qib" is added to a name without a dot, and
// a file that cannot be opened is reported ("File not found" and the name) and read no
// further. The setup file's board serves only a file without a board section of its own: a
// file whose own board is bad ends the program with the fatal report of its first bad key,
// as when there is no setup file. What the read changed; none when the file could not be
// opened, or holds no line that starts a section (no circuit file: nothing of it is read).
std::optional<CircuitFileChanges> read_named_file_at_startup(ProgramState& state, CircuitFile& file, std::string name);

}  // namespace quib
