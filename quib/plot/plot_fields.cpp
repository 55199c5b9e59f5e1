// The plot fields placed for the screen and the small or large chart, and drawn.
#include "plot/plot_fields.h"

#include "core/program_state.h"
#include "screen/text_cells.h"
#include "screen/text_field.h"

namespace quib {
namespace {

constexpr int field_colour = 7;
constexpr int label_colour = 7;
constexpr int limit_length = 5;  // du and dl stand between the frame and the y axis
constexpr int frequency_length = 10;
constexpr int points_length = 12;
constexpr int smith_length = 20;
constexpr int s_length = 3;
constexpr int points_label = 7;  // "Points "
constexpr int smith_label = 13;  // "Smith radius "
// Beside the large chart fl and fu stand in the bottom corners of its area, under "Start"
// and "Stop", where the chart's circle leaves room.
constexpr int large_left_column = 25;
constexpr int large_right_anchor = 80;  // short of the last cell, whose writing would scroll
constexpr int large_limit_row = 34;

// A position in text cells. When anchor is not 0 it wins over column and names the column just
// behind the last character.
struct Place {
    int column = 0;
    int row = 0;
    int anchor = 0;  // 0: left-aligned
};

// Turns a pixel coordinate counted from 0 into a cell counted from 1: with 8-pixel cells, pixels 0
// to 7 all give column 1.
int cell_column(int x_px) {
    return x_px / cell_width_px + 1;
}
int cell_row(int y_px) {
    return y_px / cell_height_px + 1;
}

// edit_start is the offset of the first character that may be edited, so a label in front of it
// stays untouched. A right-aligned field gets its column from its length: anchor 12 and "-60" give
// column 9, filling 9 to 11.
void put(PartEntry& field, const Place& place, int edit_start, int last_column) {
    field.row = static_cast<std::int16_t>(place.row);
    field.cursor = static_cast<std::int16_t>(edit_start);
    field.last_column = static_cast<std::int16_t>(last_column);
    field.right_aligned = place.anchor != 0;
    field.anchor_column = static_cast<std::int16_t>(place.anchor);
    const int length = static_cast<int>(field.text.size());
    field.column = static_cast<std::int16_t>(place.anchor != 0 ? place.anchor - length : place.column);
}

// The ring in field order, without du and dl beside the large chart.
void link_ring(PlotState& state) {
    const int first = state.large_chart_shown ? fl_field : du_field;
    for (int n = first; n < plot_field_count; ++n) {
        PartEntry& field = plot_field(state, n);
        field.next = &plot_field(state, n + 1 < plot_field_count ? n + 1 : first);
        field.previous = &plot_field(state, n > first ? n - 1 : plot_field_count - 1);
    }
}

}  // namespace

PartEntry& plot_field(PlotState& state, int n) {
    return state.plot_fields[static_cast<std::size_t>(n)];
}
PartEntry& s_field(PlotState& state, int q) {
    return plot_field(state, first_s_field + q);
}

bool ega_screen(const ProgramState& state) {
    return state.screen_layout.text_rows < vga_text_rows;
}

CellArea plot_field_area(const ProgramState& state) {
    return state.screen_layout.plot_fields;
}

// The x value goes below the list: one row for the points, one for the Smith radius and one for
// each S field.
CellPosition marker_x_position(const ProgramState& state) {
    const CellArea area = plot_field_area(state);
    return CellPosition{area.left, area.top + 2 + s_field_count};
}

void place_plot_fields(ProgramState& state) {
    const ScreenLayout& layout = state.screen_layout;
    const PixelArea& plot = layout.plot_area;
    const CellArea area = plot_field_area(state);
    // The y axis's labels end left of the axis; the x axis's stand on the frame's bottom row.
    const int axis_column = cell_column(plot.left);
    // One cell further than the axis end, because an anchor lies behind the text; the last
    // character then stands in the cell of the plot's right edge.
    const int right_anchor = cell_column(plot.right) + 1;
    const int top_row = cell_row(plot.top) + 1;
    const int bottom_row = cell_row(plot.bottom);
    const int x_label_row = layout.plot_frame.bottom;
    // Empty texts are filled before the fields are placed, so each S field has its letter in front
    // of edit offset 1.
    for (int q = 0; q < s_field_count; ++q) {
        if (s_field(state, q).text.empty()) {
            s_field(state, q).text.assign("S");
        }
    }
    put(plot_field(state, du_field), Place{0, top_row, axis_column}, 0, limit_length);
    put(plot_field(state, dl_field), Place{0, bottom_row, axis_column}, 0, limit_length);
    const int row = area.top;
    if (state.large_chart_shown) {
        put(plot_field(state, fl_field), Place{large_left_column, large_limit_row, 0}, 0, frequency_length);
        put(plot_field(state, fu_field), Place{0, large_limit_row, large_right_anchor}, 0, frequency_length);
    } else {
        put(plot_field(state, fl_field), Place{axis_column, x_label_row, 0}, 0, frequency_length);
        put(plot_field(state, fu_field), Place{0, x_label_row, right_anchor}, 0, frequency_length);
    }
    // The edit offset 7 is the length of "Points ", so typing starts at the number and cannot
    // overwrite the label.
    put(plot_field(state, points_field), Place{area.left, row, 0}, points_label, points_length);
    put(plot_field(state, smith_radius_field), Place{area.left, row + 1, 0}, smith_label, smith_length);
    for (int q = 0; q < s_field_count; ++q) {
        put(s_field(state, q), Place{area.left + 2, row + 2 + q, 0}, 1, s_length);
    }
    // Linked on every placement because showing or leaving the large chart changes which fields
    // belong to the ring.
    link_ring(state);
}

void draw_large_chart_limits(ProgramState& state) {
    write_at(state, large_left_column, large_limit_row - 1, label_colour, "Start");
    // Four letters starting four columns before the anchor end in the same column as the fu text
    // below them.
    write_at(state, large_right_anchor - 4, large_limit_row - 1, label_colour, "Stop");
    draw_field(state, field_colour, plot_field(state, fl_field));
    draw_field(state, field_colour, plot_field(state, fu_field));
}

void draw_plot_field_list(ProgramState& state) {
    const CellArea area = plot_field_area(state);
    // Clearing also removes the marker read-outs and x value that share this area, so they have to
    // be written again after the list.
    clear_cells(state, area.left, area.top, area.right, area.bottom);
    draw_field(state, field_colour, plot_field(state, points_field));
    draw_field(state, field_colour, plot_field(state, smith_radius_field));
    for (int q = 0; q < s_field_count; ++q) {
        draw_s_field(state, q);
    }
}

void rebuild_plot_fields(ProgramState& state) {
    place_plot_fields(state);
    if (!state.help_shown) {
        draw_plot_field_list(state);
    }
}

}  // namespace quib
