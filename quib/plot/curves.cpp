// Results to pixels on both views, clipped, drawn point by point or smoothed.
#include "plot/curves.h"

#include <algorithm>
#include <cmath>

#include "core/number_format.h"
#include "core/program_state.h"
#include "plot/curve_spline.h"
#include "plot/smith_chart.h"
#include "screen/colours.h"

namespace quib {
namespace {

// Turns S values into pixel positions on the Smith chart and the rectangular plot and joins
// successive values with clipped lines. Stored results are walked by draw_curves, while
// draw_computed_point handles one fresh point at a time; both go through draw_curve_value, which
// draws from the spot kept in a CurvePen and then moves the pen. The limits in state.plot and the
// scales in plot_view must be set before any of this runs. Positions remain doubles through
// clipping and are rounded only as they are drawn, apart from the plot's x offsets, which are
// rounded when computed.
constexpr double chart_margin = 1.02;
constexpr double smallest_power = 1e-37;
constexpr double no_power_db = -1e37;
constexpr double ln10 = 2.302585092994046;
// Used twice, and the two must agree: plot_spot parks off-scale values this far outside the plot,
// and plot_box widens the clipping box by as much, so a line towards such a value still runs over
// the edge.
constexpr int beyond_edge_px = 5;
constexpr int finest_steps = 10;

struct Segment {
    double x1, y1, x2, y2;
};

// Liang-Barsky: the part of the segment inside the box; false when none is. Pixel positions
// stay reals until they are known to lie on the screen.
bool clip(Segment& s, double left, double top, double right, double bottom) {
    // The kept part runs from t0 to t1 as fractions of the segment. For a level line from x = -10
    // to 30 in a box from 0 to 20, the left edge raises t0 to 10/40 = 0.25 and the right edge
    // lowers t1 to 30/40 = 0.75, leaving x = 0 to 20.
    double t0 = 0.0;
    double t1 = 1.0;
    const double dx = s.x2 - s.x1;
    const double dy = s.y2 - s.y1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {s.x1 - left, right - s.x1, s.y1 - top, bottom - s.y1};
    for (int k = 0; k < 4; ++k) {
        // Parallel to this edge there is no crossing to divide for: the segment is wholly outside
        // it when q is negative, otherwise the edge sets no limit. A segment of zero length passes
        // here for all four edges.
        if (p[k] == 0.0) {
            if (q[k] < 0.0) {
                return false;
            }
            continue;
        }
        const double t = q[k] / p[k];
        // Negative p means the segment enters across this edge, so it can only move the start;
        // positive p means it leaves and can only move the end.
        if (p[k] < 0.0) {
            t0 = std::max(t0, t);
        } else {
            t1 = std::min(t1, t);
        }
        if (t0 > t1) {
            return false;
        }
    }
    s = Segment{s.x1 + t0 * dx, s.y1 + t0 * dy, s.x1 + t1 * dx, s.y1 + t1 * dy};
    return true;
}

// Far beyond any screen, yet well inside what a pixel coordinate can hold.
constexpr double farthest_px = 1e6;

int pixel(double v) {
    // Clamping comes before the cast because converting a double outside the range of int is
    // undefined.
    return static_cast<int>(round_half_even(std::clamp(v, -farthest_px, farthest_px)));
}

void clipped_line(ProgramState& state, int colour, Segment s, const PixelArea& box) {
    if (clip(s, box.left, box.top, box.right, box.bottom)) {
        draw_line(state, colour, pixel(s.x1), pixel(s.y1), pixel(s.x2), pixel(s.y2));
    }
}

bool inside(double x, double y, const PixelArea& box) {
    return x >= box.left && x <= box.right && y >= box.top && y <= box.bottom;
}

PixelArea plot_box(const ProgramState& state) {
    PixelArea box = state.screen_layout.plot_area;
    box.top -= beyond_edge_px;
    box.bottom += beyond_edge_px;
    return box;
}

// Between two points the spline is sampled more finely the longer their chord is on screen.
int sub_steps(const ProgramState& state, double chord) {
    // The chord is in units of S, so radius over smith_radius turns it into pixels. With radius
    // 100, smith_radius 1 and chord 0.2 this gives 20 px, hence 20/4 + 1 = 6 steps. A very short
    // chord gives 1, which adds no point between the two.
    const double length_px = chart_geometry(state).radius * chord / state.plot.smith_radius;
    if (length_px > 40.0) {
        return finest_steps;
    }
    return static_cast<int>(round_half_even(length_px / 4.0)) + 1;
}

}  // namespace

ChartSpot chart_spot(const ProgramState& state, const Complex& s) {
    const double sr = state.plot.smith_radius;
    // Written as a negated comparison so that a NaN also counts as off the chart. The x and y of
    // an off-chart spot stay 0 and mean nothing.
    if (!(std::hypot(s.re, s.im) < chart_margin * sr)) {
        return ChartSpot{};
    }
    const ChartGeometry chart = chart_geometry(state);
    return ChartSpot{true, chart.centre_x + s.re * chart.radius / sr,
                     chart.centre_y - s.im * chart.radius * state.pixel_aspect / sr};
}

double db_of_power(double power) {
    // With power 0.01 the result is -20 dB. The threshold keeps zero away from the logarithm.
    return power <= smallest_power ? no_power_db : 10.0 * std::log(power) / ln10;
}

PlotSpot plot_spot(const ProgramState& state, const Complex& s) {
    const double db = db_of_power(s.re * s.re + s.im * s.im);
    const PixelArea& area = state.screen_layout.plot_area;
    const double tolerance = state.plot_view.scales.db_tolerance;
    if (db > state.plot.du + tolerance) {
        return PlotSpot{false, static_cast<double>(area.top - beyond_edge_px)};
    }
    if (db < state.plot.dl - tolerance) {
        return PlotSpot{false, static_cast<double>(area.bottom + beyond_edge_px)};
    }
    // Rows grow downwards, so dl lies on the bottom edge and larger values lie higher: with dl =
    // -40 and a y scale of 2, -30 dB stands 20 pixels above the bottom.
    return PlotSpot{true, area.bottom - (db - state.plot.dl) * state.plot_view.scales.y_scale};
}

double point_x(const ProgramState& state, int j) {
    const SweepValues& sweep = state.sweep;
    // The offset from the plot's left edge is rounded before the edge is added.
    // draw_computed_point builds its x the same way, so the two agree for the same frequency.
    return state.screen_layout.plot_area.left +
           pixel((sweep.start + j * sweep.step - state.plot.fl) * state.plot_view.scales.x_scale);
}

void draw_curve_value(ProgramState& state, int q, double x, const Complex& s, int colour, bool dot, CurvePen& pen) {
    const int curve = q + 1;
    const PlotSpot on_plot = plot_spot(state, s);
    if (!state.large_chart_shown) {
        if (pen.started) {
            clipped_line(state, colour, Segment{pen.plot_x, pen.plot_y, x, on_plot.y}, plot_box(state));
        }
        // A value inside the tolerance can still fall just outside the area, so the dot needs the
        // inside test as well as the shown flag.
        if (dot && on_plot.shown && inside(x, on_plot.y, state.screen_layout.plot_area)) {
            draw_dot_in(state, colour, pixel(x), pixel(on_plot.y), curve);
        }
    }
    const ChartSpot on_chart = chart_spot(state, s);
    if (on_chart.on_chart) {
        const PixelArea area = chart_geometry(state).pixels();
        // An off-chart spot has no usable position, so a line needs both ends on the chart; the
        // curve breaks where it leaves.
        if (pen.started && pen.on_chart) {
            clipped_line(state, colour, Segment{pen.chart_x, pen.chart_y, on_chart.x, on_chart.y}, area);
        }
        if (dot) {
            draw_dot_in(state, colour, pixel(on_chart.x), pixel(on_chart.y), curve);
        }
    }
    pen = CurvePen{true, on_chart.on_chart, on_chart.x, on_chart.y, x, on_plot.y};
}

void draw_curves(ProgramState& state, bool dimmed, bool symbols) {
    const int last = state.sweep.last_index;
    if (last <= 1) {
        return;
    }
    Graphics& graphics = state.platform.graphics;
    graphics.set_viewport(0, 0, graphics.max_x(), graphics.max_y(), true);
    const double x_step = state.sweep.step * state.plot_view.scales.x_scale;
    // One node buffer serves every curve in turn, so a curve must be drawn completely before
    // prepare_spline runs for the next.
    CurveNode* nodes = state.results.curve.data();
    for (int q = 0; q < s_field_count; ++q) {
        const PartEntry& field = state.plot_fields[static_cast<std::size_t>(6 + q)];
        const SweepPoint* first = state.results.head(q);
        // Points 0 to last need last + 1 nodes, since prepare_spline also writes the node at last.
        if (!field.enabled || first == nullptr || state.results.curve.size() <= static_cast<std::size_t>(last)) {
            continue;
        }
        const int colour = curve_colour(q + 1, dimmed);
        prepare_spline(first, last, nodes, state.pixel_aspect);
        CurvePen pen;
        const SweepPoint* point = first;
        for (int j = 0; j <= last; ++j, point = point->next) {
            const double x = point_x(state, j);
            if (!point->valid) {
                // An empty pen makes the next valid value start afresh, which leaves a gap instead
                // of a line across the invalid point.
                pen = CurvePen{};
                continue;
            }
            draw_curve_value(state, q, x, Complex{point->re, point->im}, colour, symbols, pen);
            // The test for last comes first, so the point after the end is never read.
            if (j == last || !point->next->valid) {
                continue;
            }
            const double h = chord_after(nodes[j]);
            const int n = sub_steps(state, h);
            // Only the positions between the two points are drawn here; the outer loop draws the
            // points themselves. With n = 4 the fractions are 0.25, 0.5 and 0.75, applied evenly
            // to both x and the chord, and without dots.
            for (int k = 1; k < n; ++k) {
                const double fraction = static_cast<double>(k) / n;
                draw_curve_value(state, q, x + fraction * x_step, spline_value(*point, nodes[j], fraction * h), colour,
                                 false, pen);
            }
        }
    }
}

void draw_computed_point(ProgramState& state, int q, const SweepPoint& point) {
    CurvePen& pen = state.plot_view.pens[static_cast<std::size_t>(q)];
    // The pens outlive the call so that each point joins the one before; index 0 empties the pen,
    // or a new sweep would be joined to the end of the last.
    if (state.sweep.current_index == 0) {
        pen = CurvePen{};
    }
    Graphics& graphics = state.platform.graphics;
    graphics.set_viewport(0, 0, graphics.max_x(), graphics.max_y(), true);
    const double x = state.screen_layout.plot_area.left +
                     pixel((state.sweep.frequency - state.plot.fl) * state.plot_view.scales.x_scale);
    draw_curve_value(state, q, x, Complex{point.re, point.im}, curve_colour(q + 1, false), state.plot_view.symbols,
                     pen);
}

}  // namespace quib
