// The empty rectangular plot: frame, grid, field list, frequency and time axis labels.
#include "plot/plot_axes.h"

#include <string>

#include "core/cp437_signs.h"
#include "core/number_format.h"
#include "core/program_state.h"
#include "files/circuit_file.h"
#include "plot/markers.h"
#include "plot/plot_fields.h"
#include "screen/colours.h"
#include "screen/text_cells.h"
#include "screen/text_field.h"
#include "screen/window_keys.h"

namespace quib {
namespace {

// Builds the plot window's background in layers: the field places are computed first, then come
// the frame, window label, field list, rectangle, grid and axis labels. The label writers take
// their rows and columns from the places stored in the fields, so draw_axes has to call
// place_plot_fields before them. The frequency view draws the four limit fields themselves, while
// the time view writes computed texts at the same places and leaves the fields' own texts alone.
constexpr int rectangle_colour = 10;
constexpr int grid_colour = 2;
constexpr int field_colour = 7;
constexpr int label_colour = 7;
constexpr int field_frame_colour = 2;
constexpr int tick_px = 3;

// With the help shown, the label comes from the entry four behind the plain one and the function
// returns before any highlighting; only the plain label of the current window is highlighted.
void draw_window_label(ProgramState& state) {
    const int colour = state.window_colours[window_plot];
    const bool active = state.current_window == window_plot;
    if (active && state.help_shown) {
        write_field(state, colour, state.window_labels[window_plot + 3]);
        return;
    }
    write_field(state, colour, state.window_labels[window_plot - 1]);
    if (active) {
        highlight_window_label(state, window_plot);
    }
}

void draw_grid(ProgramState& state) {
    const PixelArea& a = state.screen_layout.plot_area;
    Graphics& graphics = state.platform.graphics;
    if (!ega_screen(state)) {
        graphics.set_line_style(LineStyle::dotted, 0, normal_width);
        for (int k = 1; k < 10; ++k) {
            const int x = a.left + static_cast<int>(round_half_even((a.right - a.left) * k / 10.0));
            draw_line(state, grid_colour, x, a.top, x, a.bottom);
        }
        for (int k = 1; k < 5; ++k) {
            const int y = a.top + static_cast<int>(round_half_even((a.bottom - a.top) * k / 5.0));
            draw_line(state, grid_colour, a.left, y, a.right, y);
        }
        // The line style stays in force for later drawing, so it goes back to solid before the
        // return.
        graphics.set_line_style(LineStyle::solid, 0, normal_width);
        return;
    }
    // Ticks at the quarters, drawn inward from all four sides.
    for (int k = 1; k < 4; ++k) {
        const int x = a.left + static_cast<int>(round_half_even((a.right - a.left) * k / 4.0));
        const int y = a.top + static_cast<int>(round_half_even((a.bottom - a.top) * k / 4.0));
        draw_line(state, rectangle_colour, x, a.top, x, a.top + tick_px);
        draw_line(state, rectangle_colour, x, a.bottom, x, a.bottom - tick_px);
        draw_line(state, rectangle_colour, a.left, y, a.left + tick_px, y);
        draw_line(state, rectangle_colour, a.right, y, a.right - tick_px, y);
    }
}

// The prefix letter of the reciprocal of the frequency unit, for the time axis.
char time_prefix(char frequency_prefix) {
    // The reciprocal of GHz is the nanosecond, so G gives n; a unit without a prefix gives a
    // blank.
    switch (frequency_prefix) {
    case 'T': return 'p';
    case 'G': return 'n';
    case 'M': return micro_sign;
    case 'k': return 'm';
    default: return ' ';
    }
}

void write_centred(ProgramState& state, int row, const std::string& text) {
    const PixelArea& a = state.screen_layout.plot_area;
    // The middle pixel becomes a column counted from 1. Half the length is truncated, so a text of
    // 7 starts 3 columns left of the centre and one of 6 does too.
    const int centre_column = (a.left + a.right) / 2 / cell_width_px + 1;
    write_at(state, centre_column - static_cast<int>(text.size()) / 2, row, label_colour, text);
}

void write_right_aligned(ProgramState& state, const PartEntry& place, const std::string& text) {
    // The anchor is the first column after the text: with anchor 80 a text of four stands in
    // columns 76 to 79.
    write_at(state, place.anchor_column - static_cast<int>(text.size()), place.row, label_colour, text);
}

void write_frequency_labels(ProgramState& state) {
    for (const int n : {du_field, dl_field, fl_field, fu_field}) {
        draw_field(state, field_colour, plot_field(state, n));
    }
    write_x_axis_label(state);
}

// The radius with as many decimals (two at most) as leave "-" and it within the five
// columns between the frame and the y axis.
std::string radius_label(double radius) {
    constexpr std::size_t room = 4;
    // 2.5 gives "2.50"; 12.5 is too long as "12.50" and becomes "12.5"; 125 ends up as "125". The
    // whole number is returned whatever its length.
    for (int decimals = 2; decimals > 0; --decimals) {
        std::string text = format_fixed(radius, 1, decimals);
        if (text.size() <= room) {
            return text;
        }
    }
    return format_fixed(radius, 1, 0);
}

void write_time_labels(ProgramState& state) {
    const std::string radius = radius_label(state.plot.smith_radius);
    write_right_aligned(state, plot_field(state, du_field), radius);
    write_right_aligned(state, plot_field(state, dl_field), "-" + radius);
    const TimeRange range = time_range(state.sweep.step);
    const PartEntry& fl = plot_field(state, fl_field);
    write_at(state, fl.column, fl.row, label_colour, format_fixed(range.t_min, 6, 3));
    write_right_aligned(state, plot_field(state, fu_field), format_fixed(range.t_max, 6, 3));
    write_centred(state, fl.row, std::string("t ") + time_prefix(freq_unit(state.board)) + "sec");
}

}  // namespace

// Takes its row from the fl field, so the fields must have been placed for the current layout.
void write_x_axis_label(ProgramState& state) {
    const int x_row = plot_field(state, fl_field).row;
    if (state.sweep_mode) {
        const SweepParameter& swept = state.sweep_parameter;
        write_centred(state, x_row, std::string(swept.label.view()) + " : " + std::string(swept.unit_label.view()));
        // The swept quantity's unit at both ends of the axis, behind the limits.
        const PartEntry& fl = plot_field(state, fl_field);
        // The left limit is left-aligned, so its unit's column follows from the length of its
        // text; the right limit's anchor is already the first column behind it.
        write_at(state, fl.column + static_cast<int>(fl.text.size()), fl.row, label_colour, swept.unit_label.view());
        const PartEntry& fu = plot_field(state, fu_field);
        write_at(state, fu.anchor_column, fu.row, label_colour, swept.unit_label.view());
    } else {
        write_centred(state, x_row, std::string("f ") + freq_unit(state.board) + "Hz");
    }
}

TimeRange time_range(double df) {
    // The range spans half of 1/df, a quarter of it before zero: a df of 0.125 gives -1 to 3. The
    // df must not be zero.
    return TimeRange{-1.0 / (8.0 * df), 3.0 / (8.0 * df)};
}

void draw_axes(ProgramState& state, bool time_domain) {
    const ScreenLayout& layout = state.screen_layout;
    const CellArea& frame = layout.plot_frame;
    place_plot_fields(state);
    draw_frame(state, frame.left, frame.top, frame.right, frame.bottom, state.window_colours[window_plot],
               FrameStyle::double_lines);
    draw_window_label(state);
    // The frame just drawn replaced the pixels under the old markers, so putting their saved
    // pixels back later would spoil the new plot.
    forget_plot_markers(state);
    Graphics& graphics = state.platform.graphics;
    // The plot area is in whole-screen pixels, so the viewport must cover the screen before the
    // rectangle and grid are drawn.
    graphics.set_viewport(0, 0, graphics.max_x(), graphics.max_y(), true);
    if (ega_screen(state)) {
        const CellArea area = plot_field_area(state);
        // One cell outside the list's area, so that clearing the list leaves this frame standing.
        draw_frame(state, area.left - 1, area.top - 1, area.right + 1, area.bottom + 1, field_frame_colour,
                   FrameStyle::single_sides);
    }
    // The help text occupies the list's cells; the fields are placed all the same.
    if (!state.help_shown) {
        draw_plot_field_list(state);
    }
    const PixelArea& a = layout.plot_area;
    draw_rectangle(state, rectangle_colour, a.left, a.top, a.right, a.bottom);
    draw_grid(state);
    const int label_column = frame.left + 1;
    const int middle_row = (plot_field(state, du_field).row + plot_field(state, dl_field).row) / 2;
    if (time_domain) {
        write_at(state, label_column, middle_row, label_colour, " S");
        write_time_labels(state);
    } else {
        write_at(state, label_column, middle_row, label_colour, "\xb3S\xb3");
        write_at(state, label_column, middle_row + 1, label_colour, " dB");
        write_frequency_labels(state);
    }
    // The hook is optional; without it no file name is written.
    if (state.plot_view.show_file_name) {
        state.plot_view.show_file_name(state);
    }
}

}  // namespace quib
