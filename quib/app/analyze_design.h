// Start-up without a window for an analysis: the file read, parts checked, the layout rebuilt.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/analyze_options.h"
#include "files/circuit_file.h"

namespace quib {

struct ProgramState;
class MessagePrinter;

// Runs the body on a new program state of the headless platform, with the analysis hooks and
// the part kinds, and gives its exit code; exit_fatal when the platform cannot be made. The
// program's own ends from deep inside it (the fatal path, a wait for a key that can never
// come) call on_end, print the messages and leave with exit_fatal or exit_design_refused.
int run_without_window(MessagePrinter& printer, const std::function<void()>& on_end,
                       const std::function<int(ProgramState&)>& body);

// Start-up without a window, as the program starts: the number of sweep points from the free
// memory, then the named file read for the first time (graphics on the headless screen, the
// arena, the board, plot settings, parts and key log). What the read changed, which nothing
// shows here; none when the file cannot be opened or holds no section line (no circuit file).
std::optional<CircuitFileChanges> read_design(ProgramState& state, CircuitFile& file, const std::string& path);

// What leaving the parts window does at start-up: every part checked again, then the layout
// rebuilt from the recorded keys, ending in the plot window. False when a part is refused or
// the replay stopped; the program's messages have gone to the printer.
bool rebuild_layout(ProgramState& state, MessagePrinter& printer);

// Both of the above with the run's exit code: 0 when the design is read as written and its
// layout rebuilt, else exit_file_unreadable or exit_design_refused, the reason printed.
int open_design(ProgramState& state, CircuitFile& file, const std::string& path, MessagePrinter& printer);

// The command line's limits and points (--fl, --fu, --points) in place of the file's, as if
// typed into the plot window's fields.
void apply_plot_overrides(ProgramState& state, CircuitFile& file, const AnalyzeOptions& options);

}  // namespace quib
