// The VGA and EGA screen layouts, and the labels placed by them.
#include "screen/screen_layouts.h"

#include "core/program_state.h"

namespace quib {
namespace {

// Both screens are shown with square pixels (the window scales 640×350 without stretching),
// so a board millimetre is as wide as it is high.
constexpr double square_pixels = 1.0;

void place_label(ProgramState& state, int window, int column, int row) {
    // The help title takes the label's place while the window shows its help.
    for (PartEntry* label : {&state.window_labels[window - 1], &state.window_labels[window + 3]}) {
        label->column = static_cast<std::int16_t>(column);
        label->row = static_cast<std::int16_t>(row);
    }
}

}  // namespace

ScreenLayout vga_screen_layout() {
    return ScreenLayout{};
}

// The 25 rows of 640×350 hold the VGA screen's windows rearranged:
//   left column (text columns 1 to 24): the message area on rows 2 to 4 at the top, then the
//     parts window framed from row 6 (its label) to 25 with rows a to i on 7 to 15 and j to r
//     on 16 to 24; the board window shares rows 18 to 24 with the extra rows, its label on
//     row 17, as on VGA it shares the bottom of the extra rows;
//   right side, top: the layout window (columns 25 to 52, rows 1 to 12) with a board area of
//     136 by 136 pixels whose outline ends above the status row 12, and the Smith chart
//     (columns 53 to 80) with radius 72;
//   right side, bottom: the plot window (rows 13 to 25) with the rectangular plot on its left
//     and the plot fields, framed, on its right (columns 57 to 78, rows 15 to 23): nine rows,
//     which also take the nine lines of the layout window's help; the file name below them,
//     within the sides of their frame (22 columns, so the name shows 15 characters).
ScreenLayout ega_screen_layout() {
    ScreenLayout layout;
    layout.plot_fields = CellArea{57, 15, 78, 23};
    layout.message_area = CellArea{2, 2, 23, 4};
    layout.parts_rows = CellArea{2, 7, 23, 15};
    layout.extra_parts_rows = CellArea{2, 16, 23, 24};
    layout.board_window = CellArea{2, 18, 23, 24};
    layout.layout_frame = CellArea{25, 1, 52, 12};
    layout.board_area = PixelArea{203, 12, 339, 148};
    layout.smith_frame = CellArea{53, 1, 80, 12};
    layout.smith_centre_x = 527;
    layout.smith_centre_y = 84;
    layout.smith_radius = 72;
    layout.plot_frame = CellArea{25, 13, 80, 25};
    layout.plot_area = PixelArea{242, 175, 424, 334};
    layout.status = CellPosition{27, 12};
    layout.file_name = CellPosition{57, 24};
    layout.file_name_columns = 22;
    layout.text_rows = 25;
    return layout;
}

void load_screen_layout(ProgramState& state, const ScreenLayout& layout) {
    state.screen_layout = layout;
    state.message_area = MessageArea{layout.message_area.left, layout.message_area.top, layout.message_area.right,
                                     layout.message_area.bottom};
    place_label(state, window_layout, layout.layout_frame.left + 2, layout.layout_frame.top);
    place_label(state, window_plot, layout.plot_frame.left + 2, layout.plot_frame.top);
    place_label(state, window_parts, layout.parts_rows.left + 1, layout.parts_rows.top - 1);
    place_label(state, window_board, layout.board_window.left + 1, layout.board_window.top - 1);
    // Parts rows a to i, then j to r below them.
    for (int k = 0; k < parts_row_count; ++k) {
        const CellArea& rows = k < parts_row_count / 2 ? layout.parts_rows : layout.extra_parts_rows;
        PartEntry& row = state.parts[static_cast<std::size_t>(k)];
        row.column = static_cast<std::int16_t>(rows.left);
        row.row = static_cast<std::int16_t>(rows.top + k % (parts_row_count / 2));
    }
    state.board_area_rows_px = layout.board_area.bottom - layout.board_area.top;
    state.pixel_aspect = square_pixels;
}

}  // namespace quib
