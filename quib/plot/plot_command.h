// The plot command and the redraw: check, chart, plot, sweep, curves, markers.
#pragma once

namespace quib {

struct ProgramState;

struct PlotRequest {
    bool sweep = true;
    bool keep_previous = false;  // the results there were, dimmed, with their symbols
    bool time_domain = false;    // the sweep runs on the grid of harmonics of df
    bool symbols = false;        // every point of the new curves gets its dot
    bool draw_as_computed = true;
};

// Checks the plot fields (a failure drops the stored results), draws the chart and the
// rectangular plot, sweeps when asked ("Time … secs" from the 18.2 Hz ticks), draws the
// curves and resets the markers. The messages are left in the message lines.
void plot_command(ProgramState& state, const PlotRequest& request);

// The chart and (unless the large chart is shown) the rectangular plot again, then the
// curves and the markers at their point when results are present; false when the plot
// fields do not pass their check (the stored results are dropped then).
bool redraw_plot(ProgramState& state);

}  // namespace quib
