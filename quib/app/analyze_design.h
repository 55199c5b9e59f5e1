// Start-up without a window for an analysis: the file read, parts checked, the layout rebuilt.
#pragma once

#include <optional>
#include <string>

#include "app/analyze_options.h"
#include "files/circuit_file.h"

namespace quib {

struct ProgramState;
class MessagePrinter;

// Start-up without a window, as the program starts: the number of sweep points from the free
// memory, then the named file read for the first time (graphics on the headless screen, the
// arena, the board, plot settings, parts and key log). What the read changed, which nothing
// shows here; none when the file cannot be opened or holds no section line (no circuit file).
std::optional<CircuitFileChanges> read_design(ProgramState& state, CircuitFile& file, const std::string& path);

// What leaving the parts window does at start-up: every part checked again, then the layout
// rebuilt from the recorded keys, ending in the plot window. False when a part is refused or
// the replay stopped; the program's messages have gone to the printer.
bool rebuild_layout(ProgramState& state, MessagePrinter& printer);

// The command line's limits and points (--fl, --fu, --points) in place of the file's, as if
// typed into the plot window's fields.
void apply_plot_overrides(ProgramState& state, CircuitFile& file, const AnalyzeOptions& options);

}  // namespace quib
