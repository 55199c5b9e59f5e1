// The plot window's o key: the design tuned to the goals of its goals file, the best one shown.
#pragma once

namespace quib {

struct ProgramState;
struct CircuitFile;

// Tunes the window's design to the goals and varied values of NAME.goals beside its file, on
// a copy without a window, showing the progress in the message area (h halts it); the best
// values then go into the parts rows, the layout is rebuilt and the curves are drawn.
void optimize_in_plot_window(ProgramState& state, CircuitFile& file);

}  // namespace quib
