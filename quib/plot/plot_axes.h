// The empty rectangular plot and its labels, for the frequency and the time-domain view.
#pragma once

namespace quib {

struct ProgramState;

// Frames and clears the plot window and draws the empty rectangular plot: its rectangle, the
// grid (dotted lines on VGA, ticks on EGA), the field list and the labels, which for the
// frequency plot are the fields du, dl, fl and fu with "|S| dB" and the x quantity, and for
// the time-domain view ±sr and the time range with " S" and "t sec".
void draw_axes(ProgramState& state, bool time_domain = false);
// The x quantity under the frequency plot: "f", the frequency unit's prefix and "Hz", or the
// swept part quantity with its unit.
void write_x_axis_label(ProgramState& state);

// The time range of the time-domain view for a step df: from -1/(8·df) to 3/(8·df).
struct TimeRange {
    double t_min = 0.0;
    double t_max = 0.0;
};
TimeRange time_range(double df);

}  // namespace quib
