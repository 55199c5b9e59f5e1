// The plot window (F2), the stored results and the empty plot after a file read.
#pragma once

namespace quib {

struct ProgramState;
struct PlotState;
struct CircuitFile;
struct CircuitFileChanges;

// The F2 window handler: reads keys only through get_key and carries out the plot window's
// commands (editing the plot fields, p q Ctrl+P Ctrl+Q i s, PgUp PgDn, =, Tab, Alt+S, Ctrl+S,
// Ctrl+A, Esc, F5, F10) until F1, F3, F4 or a confirmed Esc; the messages a key leaves are
// shown after it. Leaving with the large chart shown shrinks it, which rebuilds the layout
// (last_key then is F1 and the key that left comes back when the replay ends).
void plot_window(ProgramState& state);

// The results the circuit file brought (its S-parameter section) drawn without a sweep, over
// the previous curves: what follows a file read at start-up and by Ctrl+R.
void plot_stored_results(ProgramState& state);
// The empty rectangular plot and Smith chart, for a file read without stored results.
void draw_empty_plot(ProgramState& state);
// The plot fields placed for the screen and drawn, after their texts were rebuilt.
void rebuild_plot_fields(ProgramState& state);
// What a read of a circuit file changed, in the plot window: the plot fields when a plot
// section rebuilt their texts; once the file was read to its end, its stored results, or the
// empty plot.
void show_read_plot(ProgramState& state, const CircuitFileChanges& changes);

// Connects the plot window to the circuit file the program reads and saves (Ctrl+S).
// The file must outlive the state's use of the plot window.
void attach_plot_window(PlotState& state, CircuitFile& file);

}  // namespace quib
