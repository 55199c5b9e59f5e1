#pragma once

namespace quib {

struct ProgramState;

// Pixels per x unit and per dB on the rectangular plot, and the margin (1 % of the dB range)
// within which a value beyond the dB limits is still drawn.
struct PlotScales {
    double x_scale = 0.0;
    double y_scale = 0.0;
    double db_tolerance = 0.0;
};

// Reads the plot fields dB max, dB min, x min, x max and the Smith radius into state.plot and
// the scales of the plot area; false with error_flag, the message in lines 1 and 2 and the
// failing field as the current field. A negative x limit is allowed only for a swept quantity.
bool check_plot_settings(ProgramState& state, PlotScales& scales);

}  // namespace quib
