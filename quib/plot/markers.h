// The markers at one sweep point and their read-outs (PgUp, PgDn).
#pragma once

#include <string>

namespace quib {

struct ProgramState;
struct PlotState;
struct SweepPoint;

// Moves the markers of the plotted fields: 0 to the design-frequency point (or point 0),
// +1 and -1 to the next or previous point, wrapping at both ends; then writes the marker's x
// value and each field's read-out (dB and degrees) beside its S text. Nothing unless a plot
// is shown.
void step_marker(ProgramState& state, int step);

// The markers to sweep point index (within 0 to the last index) and their read-outs.
void move_markers(ProgramState& state, int index);

// The marker's x value and each plotted field's S text with its read-out, a line each, as
// text for the clipboard; empty without a plot.
std::string marker_readout_copy(const ProgramState& state);

// The markers and read-outs at the marker's point, after the views were drawn anew.
void show_markers(ProgramState& state);

// The marker's x value and the read-outs, beside the fields just drawn (the help text that
// covered them going away, or the large chart's field list).
void write_marker_readouts(ProgramState& state);

// The markers' saved pixels are no longer on the screen: the chart or the plot was drawn anew.
void forget_chart_markers(PlotState& state);
void forget_plot_markers(PlotState& state);

// The marker point of S field q (0 to 3), or null when the field is not plotted.
const SweepPoint* marker_point(const ProgramState& state, int q);
// The marker's x value: frequency, or the swept quantity.
double marker_x(const ProgramState& state);

}  // namespace quib
