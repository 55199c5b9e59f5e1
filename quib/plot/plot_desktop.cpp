// The plot window's mouse and clipboard: markers moved to the nearest point, read-outs copied.
#include "plot/plot_desktop.h"

#include <cmath>
#include <limits>

#include "core/program_state.h"
#include "plot/curves.h"
#include "plot/markers.h"
#include "plot/smith_chart.h"

namespace quib {
namespace {

// Turns a click into a sweep index and gathers the read-outs as text for copying. The click is
// tested in character cells against the chart and in pixels against the plot area, and the chart
// goes first if both match. A search through the valid points of the plotted fields then finds the
// nearest index, which move_markers applies to the markers.
bool in_cells(const CellArea& area, int column, int row) {
    return column >= area.left && column <= area.right && row >= area.top && row <= area.bottom;
}

bool plotted(const ProgramState& state, int q) {
    return state.plot_fields[static_cast<std::size_t>(first_s_field + q)].enabled && !state.results.points[q].empty();
}

}  // namespace

void move_markers_to_click(ProgramState& state, int x_px, int y_px) {
    if (!state.plot_shown) {
        return;
    }
    const int column = x_px / cell_width_px + 1;
    const int row = y_px / cell_height_px + 1;
    const CellArea& chart = state.large_chart_shown ? chart_geometry_when_large() : state.screen_layout.smith_frame;
    const PixelArea& plot = state.screen_layout.plot_area;
    const bool on_chart = in_cells(chart, column, row);
    const bool on_plot =
        !state.large_chart_shown && x_px >= plot.left && x_px <= plot.right && y_px >= plot.top && y_px <= plot.bottom;
    if (!on_chart && !on_plot) {
        return;
    }
    int nearest = -1;
    double nearest_distance = std::numeric_limits<double>::infinity();
    for (int j = 0; j <= state.sweep.last_index; ++j) {
        for (int q = 0; q < s_field_count; ++q) {
            // A field's results may be shorter than the sweep, so the index is checked against
            // each field's own size.
            if (!plotted(state, q) || static_cast<std::size_t>(j) >= state.results.points[q].size()) {
                continue;
            }
            const SweepPoint& point = state.results.points[q][static_cast<std::size_t>(j)];
            if (!point.valid) {
                continue;
            }
            // On the plot only the horizontal distance counts, so a click far above or below a
            // curve still finds its point.
            double distance = std::abs(point_x(state, j) - x_px);
            if (on_chart) {
                const ChartSpot spot = chart_spot(state, Complex{point.re, point.im});
                if (!spot.on_chart) {
                    continue;
                }
                distance = std::hypot(spot.x - x_px, spot.y - y_px);
            }
            // Being strict, the comparison keeps the lowest index on a tie.
            if (distance < nearest_distance) {
                nearest_distance = distance;
                nearest = j;
            }
        }
    }
    if (nearest >= 0) {
        move_markers(state, nearest);
    }
}

std::string plot_copy_text(ProgramState& state) {
    std::string text = marker_readout_copy(state);
    if (!text.empty() && state.plot_view.impedance_shown) {
        for (std::string line : state.plot_view.impedance_readout) {
            // For a line of blanks the search returns npos, and npos + 1 wraps to 0, so the whole
            // line is erased and then skipped.
            line.erase(line.find_last_not_of(' ') + 1);
            if (!line.empty()) {
                text += "\n" + line;
            }
        }
    }
    return text;
}

}  // namespace quib
