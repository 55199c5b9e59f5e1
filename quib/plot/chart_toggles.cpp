// Tab between impedance and admittance grid, and Alt+S for the enlarged chart.
#include "plot/chart_toggles.h"

#include "core/key_codes.h"
#include "core/program_state.h"
#include "layout/replay.h"
#include "plot/curves.h"
#include "plot/markers.h"
#include "plot/plot_command.h"
#include "plot/plot_fields.h"
#include "plot/smith_chart.h"
#include "screen/message_area.h"
#include "screen/text_cells.h"

namespace quib {
void toggle_chart_type(ProgramState& state) {
    state.plot_view.admittance_chart = !state.plot_view.admittance_chart;
    redraw_plot(state);
}

void redraw_large_chart(ProgramState& state) {
    redraw_plot(state);
    // The help text, when shown, keeps the field list's place beside the chart.
    if (!state.help_shown) {
        draw_plot_field_list(state);
        write_marker_readouts(state);
    }
}

void toggle_large_chart(ProgramState& state, std::uint8_t key) {
    if (ega_screen(state)) {
        beep(state);
        return;
    }
    state.large_chart_shown = !state.large_chart_shown;
    if (!state.large_chart_shown) {
        // The chart's area goes back to three windows; what lies between them is cleared here.
        const CellArea& large = chart_geometry_when_large();
        clear_cells(state, large.left, large.top, large.right, large.bottom);
    }
    place_plot_fields(state);
    if (state.large_chart_shown) {
        PartEntry* field = state.current_field;
        if (field == &plot_field(state, du_field) || field == &plot_field(state, dl_field)) {
            state.current_field = &plot_field(state, points_field);
            state.field_cursor = state.current_field->cursor;
        }
    }
    if (state.large_chart_shown) {
        redraw_large_chart(state);
        return;
    }
    redraw_plot(state);
    state.last_key = key == key_code::plot_alt_s ? key_code::f2 : key;
    start_replay(state);
}

}  // namespace quib
