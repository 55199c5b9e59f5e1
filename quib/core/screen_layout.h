// Where the windows stand on the screen: text-cell areas, pixel areas, label positions.
#pragma once

namespace quib {

// The text rows of the VGA screen; the EGA screen has fewer.
inline constexpr int vga_text_rows = 34;

// Text cells (columns and rows from 1, inclusive) and pixel rectangles of the screen's window
// areas. The defaults are the VGA screen (640×480, 34 rows of 14-pixel cells).
struct CellArea {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

struct PixelArea {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

struct CellPosition {
    int column = 0;
    int row = 0;
};

struct ScreenLayout {
    CellArea plot_fields{2, 2, 23, 8};
    CellArea message_area{2, 11, 23, 13};
    CellArea parts_rows{2, 16, 23, 24};
    CellArea extra_parts_rows{2, 25, 23, 33};
    CellArea board_window{2, 27, 23, 33};
    CellArea layout_frame{25, 1, 52, 16};
    PixelArea board_area{203, 12, 406, 212};
    CellArea smith_frame{53, 1, 80, 17};
    int smith_centre_x = 527;
    int smith_centre_y = 114;
    int smith_radius = 108;
    CellArea plot_frame{25, 18, 80, 34};
    PixelArea plot_area{242, 245, 608, 460};
    // Where "Checking Circuit." is written while the layout is rebuilt: below the layout
    // window, whose board outline reaches into its bottom row.
    CellPosition status{27, 17};
    // The first cell of the circuit file's name, and how many it takes: in the row between
    // the layout window and the plot window, where no frame line or curve runs. The replay's
    // status shares it while the layout is rebuilt.
    CellPosition file_name{26, 17};
    int file_name_columns = 26;
    int text_rows = vga_text_rows;
};

}  // namespace quib
