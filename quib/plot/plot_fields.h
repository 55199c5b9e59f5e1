// The plot fields' numbers in the ring and their places on the screen.
#pragma once

#include "core/plot_field_index.h"
#include "core/screen_layout.h"

namespace quib {

struct ProgramState;
struct PlotState;
struct PartEntry;

PartEntry& plot_field(PlotState& state, int n);
PartEntry& s_field(PlotState& state, int q);

// Where each plot field stands, for the screen and for the small or large chart: du and dl
// right-aligned at the top and bottom of the y axis, fl and fu under the ends of the x axis,
// the points, Smith radius and S fields in the plot fields' area (with the large chart, fl
// and fu in the bottom corners of its area). Also the edit starts and last columns, and the
// ring, which skips du and dl while the large chart is shown. An S field without text
// becomes "S".
void place_plot_fields(ProgramState& state);

// The points, Smith radius and S fields (with their curve symbols) in their area.
void draw_plot_field_list(ProgramState& state);
// "Start", "Stop", fl and fu in the bottom corners of the large chart's area.
void draw_large_chart_limits(ProgramState& state);
CellArea plot_field_area(const ProgramState& state);
// Where the marker's x value is written.
CellPosition marker_x_position(const ProgramState& state);

bool ega_screen(const ProgramState& state);

}  // namespace quib
