// The Smith chart drawn: impedance or admittance grid, clipped to its outer circle.
#include "plot/smith_chart.h"

#include <cmath>

#include "core/number_format.h"
#include "core/program_state.h"
#include "platform/drawing_sink.h"
#include "plot/markers.h"
#include "plot/plot_fields.h"
#include "screen/colours.h"
#include "screen/text_cells.h"

namespace quib {
namespace {

constexpr int grid_colour = 2;
constexpr int circle_colour = 10;
constexpr int corner_mark_px = 6;
constexpr int centre_tick_px = 3;
// The enlarged chart over the layout and plot windows (VGA only).
constexpr int large_centre_x = 416;
constexpr int large_centre_y = 230;
constexpr int large_radius = 217;
constexpr CellArea large_cells{25, 1, 80, 34};

// The chart's drawing: pixels are set only within the outer circle and the chart's area.
class ChartPen {
public:
    ChartPen(ProgramState& state, const ChartGeometry& chart, bool mirrored)
        : state_(state), chart_(chart), area_(chart.pixels()), mirror_(mirrored ? -1.0 : 1.0) {
        Graphics& graphics = state.platform.graphics;
        graphics.set_viewport(0, 0, graphics.max_x(), graphics.max_y(), true);
    }

    // A circle with its centre at (x, y) relative to the chart's centre in pixels (x mirrored
    // for the admittance grid, y upwards).
    void circle(double x, double y, double radius) {
        draw(x, y, radius, draw_colour(state_, grid_colour), &Graphics::circle_within);
    }

    void disc(double x, double y, double radius) {
        draw(x, y, radius, draw_colour(state_, fill_colour(state_, grid_colour)), &Graphics::disc_within);
    }

private:
    using Shape = void (Graphics::*)(int, int, int, const PixelDisc&);

    // Drawn in the chart's area as the viewport, then the whole screen is the viewport again.
    void draw(double x, double y, double radius, int colour, Shape shape) {
        Graphics& graphics = state_.platform.graphics;
        const int cx = chart_.centre_x - area_.left + static_cast<int>(round_half_even(mirror_ * x));
        const int cy = chart_.centre_y - area_.top - static_cast<int>(round_half_even(y));
        const PixelDisc outer{chart_.centre_x - area_.left, chart_.centre_y - area_.top, chart_.radius};
        graphics.set_viewport(area_.left, area_.top, area_.right, area_.bottom, true);
        graphics.set_color(colour);
        (graphics.*shape)(cx, cy, static_cast<int>(round_half_even(radius)), outer);
        graphics.set_viewport(0, 0, graphics.max_x(), graphics.max_y(), true);
    }

    ProgramState& state_;
    ChartGeometry chart_;
    PixelArea area_;
    double mirror_ = 1.0;
};

// Constant normalised resistance rho: centre rho/(1 + rho)·u on the real axis, radius
// u/|1 + rho|, with u the unit circle's radius.
void resistance_circle(ChartPen& pen, double u, double rho) {
    pen.circle(rho / (1.0 + rho) * u, 0.0, u / std::fabs(1.0 + rho));
}

// Constant normalised reactance ±chi: centres (u, ±u/chi), radius u/chi.
void reactance_arcs(ChartPen& pen, double u, double chi) {
    pen.circle(u, u / chi, u / chi);
    pen.circle(u, -u / chi, u / chi);
}

void draw_grid(ChartPen& pen, ProgramState& state, const ChartGeometry& chart, double sr) {
    const double u = chart.radius / sr;
    if (sr > 15.0) {
        return;
    }
    if (sr <= 0.29) {
        if (sr > 0.18) {
            resistance_circle(pen, u, 1.0);
        }
        draw_line(state, grid_colour, chart.centre_x, chart.centre_y - centre_tick_px, chart.centre_x,
                  chart.centre_y + centre_tick_px);
        return;
    }
    for (const double rho : {2.0, 1.0, 0.5, 0.2}) {
        resistance_circle(pen, u, rho);
    }
    if (sr > 1.5) {
        for (const double rho : {-2.0, -2.0 / 3.0, -4.0 / 3.0}) {
            resistance_circle(pen, u, rho);
        }
    }
    for (const double chi : {0.2, 0.5, 2.0}) {
        reactance_arcs(pen, u, chi);
    }
    // The arcs crowd towards the open circuit; discs of the circles rho = 5 and rho = -7 stand
    // in for them.
    if (sr > 0.66) {
        pen.disc(5.0 / 6.0 * u, 0.0, u / 6.0);
    }
    if (sr > 1.0) {
        pen.disc(7.0 / 6.0 * u, 0.0, u / 6.0);
    }
    for (const double chi : {5.0, 1.0}) {
        reactance_arcs(pen, u, chi);
    }
}

void draw_frame_of_chart(ProgramState& state, const ChartGeometry& chart, double sr) {
    Graphics& graphics = state.platform.graphics;
    const int cx = chart.centre_x;
    const int cy = chart.centre_y;
    const int r = chart.radius;
    draw_line(state, grid_colour, cx - r, cy, cx + r, cy);
    const int outer_colour = state.black_and_white ? 15 : circle_colour;
    graphics.set_color(draw_colour(state, circle_colour));
    if (sr > 1.0) {
        graphics.circle(cx, cy, static_cast<int>(round_half_even(r / sr)));
    }
    graphics.set_color(outer_colour);
    graphics.circle(cx, cy, r);
    // Outside the circle the chart's square stays black.
    graphics.set_viewport(cx - r, cy - r, cx + r, cy + r, true);
    graphics.set_fill_style(FillPattern::solid, 0);
    const int side = 2 * r;
    for (const auto& [x, y] : {std::pair{0, 0}, {side, 0}, {0, side}, {side, side}}) {
        graphics.flood_fill(x, y, outer_colour);
    }
    graphics.set_viewport(0, 0, graphics.max_x(), graphics.max_y(), true);
    for (const int sx : {-1, 1}) {
        for (const int sy : {-1, 1}) {
            const int x = cx + sx * r;
            const int y = cy + sy * r;
            draw_line(state, circle_colour, x, y, x - sx * corner_mark_px, y);
            draw_line(state, circle_colour, x, y, x, y - sy * corner_mark_px);
        }
    }
}

}  // namespace

PixelArea ChartGeometry::pixels() const {
    return PixelArea{cell_width_px * (cells.left - 1), cell_height_px * (cells.top - 1),
                     cell_width_px * cells.right - 1, cell_height_px * cells.bottom - 1};
}

const CellArea& chart_geometry_when_large() {
    return large_cells;
}

ChartGeometry chart_geometry(const ProgramState& state) {
    if (state.large_chart_shown) {
        return ChartGeometry{large_centre_x, large_centre_y, large_radius, large_cells};
    }
    const ScreenLayout& layout = state.screen_layout;
    return ChartGeometry{layout.smith_centre_x, layout.smith_centre_y, layout.smith_radius, layout.smith_frame};
}

void draw_chart(ProgramState& state) {
    const ChartGeometry chart = chart_geometry(state);
    const CellArea& cells = chart.cells;
    if (state.large_chart_shown) {
        clear_cells(state, cells.left, cells.top, cells.right, cells.bottom);
    } else {
        // The chart reaches over its window's frame.
        draw_frame(state, cells.left, cells.top, cells.right, cells.bottom, state.window_colours[window_plot],
                   FrameStyle::double_lines);
    }
    forget_chart_markers(state);
    if (state.large_chart_shown) {
        // The enlarged chart covers the rectangular plot and the pixels saved under its markers.
        forget_plot_markers(state);
    }
    ChartPen pen(state, chart, state.plot_view.admittance_chart);
    draw_grid(pen, state, chart, state.plot.smith_radius);
    draw_frame_of_chart(state, chart, state.plot.smith_radius);
    if (state.large_chart_shown) {
        // The cleared area held them too.
        draw_large_chart_limits(state);
    }
}

}  // namespace quib
