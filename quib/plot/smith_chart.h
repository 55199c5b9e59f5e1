// Where the Smith chart stands, small or large, and drawing it.
#pragma once

#include "core/screen_layout.h"

namespace quib {

struct ProgramState;

// Where the chart stands: its centre and outer radius in pixels and the cells it may cover
// (the Smith chart window, or most of the screen while the large chart is shown).
struct ChartGeometry {
    int centre_x = 0;
    int centre_y = 0;
    int radius = 0;
    CellArea cells;
    PixelArea pixels() const;
};
ChartGeometry chart_geometry(const ProgramState& state);
// The cells the large chart covers.
const CellArea& chart_geometry_when_large();

// Clears the chart's area and draws the Smith chart for the Smith radius sr (the reflection
// magnitude of the outer circle): the impedance grid, or its mirror image for admittances,
// chosen by sr, the real axis, the unit circle when sr > 1, the outer circle and the marks
// at the corners of its square. Every circle is clipped to the outer circle.
void draw_chart(ProgramState& state);

}  // namespace quib
