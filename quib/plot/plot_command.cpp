// `plot_command`, `redraw_plot`: the fields checked, the views drawn, the sweep timed.
#include "plot/plot_command.h"

#include <string>

#include "core/number_format.h"
#include "core/plot_field_index.h"
#include "core/program_state.h"
#include "core/sweep.h"
#include "plot/curves.h"
#include "plot/markers.h"
#include "plot/plot_axes.h"
#include "plot/plot_settings.h"
#include "plot/smith_chart.h"
#include "screen/message_area.h"
#include "screen/text_field.h"

namespace quib {
namespace {

constexpr double ticks_per_second = 18.2;
constexpr int demonstration_pause_steps = 300;

// The check every redraw starts with; a failure leaves its message for the window to show,
// puts the cursor on the failing field and drops the results.
bool check_fields(ProgramState& state, PointCount& points) {
    clear_message(state);
    move_cursor(state, 0, 0);
    PlotScales scales;
    if (!check_plot_settings(state, scales, points)) {
        // Without results the markers and read-outs have nothing to stand on.
        state.sdata_present = false;
        state.plot_shown = false;
        if (state.current_field != nullptr) {
            state.field_cursor = state.current_field->cursor;
        }
        return false;
    }
    state.plot_view.scales = scales;
    return true;
}

void draw_views(ProgramState& state) {
    draw_chart(state);
    if (!state.large_chart_shown) {
        draw_axes(state);
    }
}

}  // namespace

void plot_command(ProgramState& state, const PlotRequest& request) {
    PointCount points;
    if (!check_fields(state, points)) {
        return;
    }
    draw_views(state);
    if (request.keep_previous && state.sdata_present) {
        draw_curves(state, true, true);
    }
    std::uint32_t ticks = 0;
    if (request.sweep) {
        state.plot_view.symbols = request.symbols;
        state.hooks.draw_point = draw_computed_point;
        const PartEntry* asked_from = state.current_field;
        // An ordinary sweep of a circuit goes by the points field, which becomes current so
        // that its refusal puts the cursor there.
        if (!request.time_domain && state.circuit_nets != nullptr) {
            state.current_field = &state.plot_fields[points_field];
        }
        const std::uint32_t start = state.platform.clock.ticks();
        run_sweep(state, request.time_domain, points, request.draw_as_computed);
        ticks = state.platform.clock.ticks() - start;
        // A field made current here or blamed by the sweep takes the text cursor at its start,
        // so that its label is not typed over.
        if (state.current_field != asked_from && state.current_field != nullptr) {
            state.field_cursor = state.current_field->cursor;
        }
        state.sdata_present = state.analysis_valid;
    }
    if (!state.sdata_present) {
        state.plot_shown = false;
        return;
    }
    state.plot_shown = true;
    state.plot_view.symbols = request.symbols;
    draw_curves(state, false, request.symbols);
    if (request.sweep) {
        clear_message(state);
        state.messages.set(2, "Time " + format_fixed(ticks / ticks_per_second, 6, 1) + " secs");
    }
    step_marker(state, 0);
    if (state.demonstration) {
        demo_pause(state, demonstration_pause_steps);
    }
}

bool redraw_plot(ProgramState& state) {
    PointCount points;
    if (!check_fields(state, points)) {
        return false;
    }
    draw_views(state);
    if (state.sdata_present) {
        draw_curves(state, false, state.plot_view.symbols);
        show_markers(state);
    }
    return true;
}

}  // namespace quib
