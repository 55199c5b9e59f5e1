// Reading and checking the plot window's limits and the scales of the plot area.
#pragma once

#include "core/plot_view.h"
#include "core/sweep.h"

namespace quib {

struct ProgramState;

// Reads the plot fields dB max, dB min, x min, x max and the Smith radius into state.plot and
// the scales of the plot area; false with error_flag, the message in lines 1 and 2 and the
// failing field as the current field. A negative x limit is allowed only for a swept quantity.
// Once they pass, `points` is the points field's count; a bad one is no failure here, since
// only an ordinary sweep needs it and refuses it after its own checks.
bool check_plot_settings(ProgramState& state, PlotScales& scales, PointCount& points);

}  // namespace quib
