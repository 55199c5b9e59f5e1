// Where a result stands on the Smith chart and the rectangular plot, and the curves drawn.
#pragma once

#include "core/complex.h"
#include "core/records.h"

namespace quib {

struct ProgramState;
struct CurvePen;

// A value on the Smith chart: on it when |S| < 1.02·sr, at the chart's centre plus S scaled
// by R/sr (y upwards, by the pixel aspect).
struct ChartSpot {
    bool on_chart = false;
    double x = 0.0;
    double y = 0.0;
};
ChartSpot chart_spot(const ProgramState& state, const Complex& s);

// A value on the rectangular plot: shown when its dB value lies within the dB limits widened
// by the tolerance; otherwise y is 5 pixels beyond the top or bottom edge.
struct PlotSpot {
    bool shown = false;
    double y = 0.0;
};
PlotSpot plot_spot(const ProgramState& state, const Complex& s);
// 10·log10(|S|²), or -1e37 for |S|² at most 1e-37.
double db_of_power(double power);

// The x pixel (unrounded) of sweep point j: plot left + (start + j·step - x min)·x scale.
double point_x(const ProgramState& state, int j);

// Draws one value of curve q (0 to 3) at x: a line from the pen's last spot on the
// rectangular plot (unless the large chart is shown), clipped to the plot and the 5 pixels
// beyond its top and bottom, and on the chart when both spots are on it; with `dot` a 2×2
// dot where the value is shown. The pen moves to the value.
void draw_curve_value(ProgramState& state, int q, double x, const Complex& s, int colour, bool dot, CurvePen& pen);

// The curves of the plotted S fields from the stored results, smoothed, in their colours or
// dimmed, with their points' dots when asked; nothing with fewer than three points.
void draw_curves(ProgramState& state, bool dimmed, bool symbols);

// The sweep's hook: the point just computed for field q, joined to the one before.
void draw_computed_point(ProgramState& state, int q, const SweepPoint& point);

}  // namespace quib
