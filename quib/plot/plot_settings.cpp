// `check_plot_settings`: the dB and x limits and the Smith radius read and checked.
#include "plot/plot_settings.h"

#include <optional>
#include <string_view>

#include "core/plot_field_index.h"
#include "core/program_state.h"
#include "models/description.h"

namespace quib {
namespace {

// Turns the texts of the plot fields into numbers, stopping at the first bad one, and derives the
// scales from them. The limits go straight into state.plot as they are read, so a refusal can
// leave earlier ones already changed. The scales are filled in only once both pairs of limits are
// in order.
bool refuse(ProgramState& state, int field, std::string_view line1, std::string_view line2) {
    fail(state, {line1, line2});
    state.current_field = &state.plot_fields[field];
    return false;
}

// The field's number; the number reader reports a failure itself.
bool read_field(ProgramState& state, int field, double& value) {
    value = read_plain_number(state, state.plot_fields[field], 1);
    return !state.error_flag;
}

// The count is compared as a real before it is truncated, so a huge value is refused and
// never converted.
PointCount read_point_count(const ProgramState& state) {
    const std::optional<double> count = plain_number(state.plot_fields[points_field].text.view(), 1);
    // With a maximum of 500, 500.9 passes and is truncated to 500, while 501 is refused. The
    // negated form refuses a NaN as well.
    if (!count || !(*count >= 1.0 && *count < state.max_points + 1.0)) {
        return std::nullopt;
    }
    return static_cast<int>(*count);
}

}  // namespace

bool check_plot_settings(ProgramState& state, PlotScales& scales, PointCount& points) {
    state.error_flag = false;
    PlotValues& plot = state.plot;
    if (!read_field(state, du_field, plot.du) || !read_field(state, dl_field, plot.dl)) {
        return false;
    }
    // Refuses equal limits too, which keeps the division for y_scale away from zero; the x limits
    // get the same test below.
    if (!(plot.dl < plot.du)) {
        return refuse(state, dl_field, "Must have", "dB(max) > dB(min)");
    }
    if (!read_field(state, fl_field, plot.fl)) {
        return false;
    }
    if (plot.fl < 0.0 && !state.sweep_mode) {
        return refuse(state, fl_field, "Must have", "frequency >= 0");
    }
    if (!read_field(state, fu_field, plot.fu)) {
        return false;
    }
    if (plot.fu < 0.0 && !state.sweep_mode) {
        return refuse(state, fu_field, "Must have", "frequency >= 0");
    }
    if (!(plot.fl < plot.fu)) {
        return refuse(state, fu_field, "Plot must have", "x_max > x_min");
    }
    const PixelArea& area = state.screen_layout.plot_area;
    // Pixels per unit: 400 pixels for 2 to 10 give 50. The tolerance is a hundredth of the dB
    // range, 0.4 for -40 to 0.
    scales.x_scale = (area.right - area.left) / (plot.fu - plot.fl);
    scales.y_scale = (area.bottom - area.top) / (plot.du - plot.dl);
    scales.db_tolerance = (plot.du - plot.dl) / 100.0;

    // Read into a local, so that a refused radius leaves the previous one in state.plot.
    const double radius = read_plain_number(state, state.plot_fields[smith_radius_field], 1);
    if (state.error_flag || !(radius > 0.0)) {
        return refuse(state, smith_radius_field, "The Smith chart", "radius must be >0");
    }
    plot.smith_radius = radius;
    points = read_point_count(state);
    return true;
}

}  // namespace quib
