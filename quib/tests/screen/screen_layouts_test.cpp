// The screen layouts: every window fits without covering another, on VGA and EGA.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/screen_layouts.h"
#include "tests/core/core_fixture.h"

namespace quib::test {
namespace {

// A rectangle of pixels, inclusive.
struct Box {
    // All four edges belong to the box, so a box 8 pixels wide from 0 has its right edge at 7.
    const char* name = "";
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// Cells count from 1 and pixels from 0. With 8 by 14 pixel cells, the area (2, 11)-(23, 13) and a
// margin of 1 become x = 8·(2 - 1 - 1) = 0 to 8·24 - 1 = 191 and y = 14·(11 - 1 - 1) = 126 to
// 14·14 - 1 = 195. The margin is the ring of cells a frame takes up.
Box cells(const char* name, const CellArea& area, int margin = 0) {
    return Box{name, cell_width_px * (area.left - margin - 1), cell_height_px * (area.top - margin - 1),
               cell_width_px * (area.right + margin) - 1, cell_height_px * (area.bottom + margin) - 1};
}

// Because edges are inclusive, boxes sharing a single pixel column overlap, while one ending at
// 191 and one starting at 192 do not.
bool overlap(const Box& a, const Box& b) {
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// Coinciding edges still count as inside.
bool inside(const Box& inner, const Box& outer) {
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
           inner.bottom <= outer.bottom;
}

std::string describe(const Box& box) {
    return std::string(box.name) + " (" + std::to_string(box.left) + "," + std::to_string(box.top) + ")-(" +
           std::to_string(box.right) + "," + std::to_string(box.bottom) + ")";
}

struct ScreenCase {
    const char* name;
    ScreenLayout layout;
    int height_px;
    // The plot-field area must have at least this many rows, since the layout help is shown there.
    int layout_help_lines;
};

const ScreenCase screens[] = {
    {"VGA", vga_screen_layout(), vga_height_px, 7},
    {"EGA", ega_screen_layout(), ega_height_px, 9},
};

TEST(ScreenLayouts, EveryWindowFitsTheScreenWithoutCoveringAnother) {
    for (const ScreenCase& s : screens) {
        SCOPED_TRACE(s.name);
        const ScreenLayout& l = s.layout;
        // The division drops a partial row at the bottom: 480 pixels hold 34 rows of 14, with 4
        // pixels left over.
        EXPECT_EQ(l.text_rows, s.height_px / cell_height_px);
        const Box whole{"screen", 0, 0, screen_width_px - 1, s.height_px - 1};
        // The frames drawn round the areas that have none of their own.
        const Box parts_frame{"parts frame", cells("", l.parts_rows, 1).left, cells("", l.parts_rows, 1).top,
                              cells("", l.extra_parts_rows, 1).right, cells("", l.extra_parts_rows, 1).bottom};
        const Box plot_frame = cells("plot frame", l.plot_frame);
        // The plot frame must stay last in this list: the loop over the plot fields below leaves
        // out the final entry, the only window those fields may share.
        const std::vector<Box> frames = {
            cells("message frame", l.message_area, 1), parts_frame, cells("layout frame", l.layout_frame),
            cells("Smith chart frame", l.smith_frame), plot_frame,
        };
        for (std::size_t a = 0; a < frames.size(); ++a) {
            EXPECT_TRUE(inside(frames[a], whole)) << describe(frames[a]);
            // Starting at a + 1 tests each pair once and never a frame against itself.
            for (std::size_t b = a + 1; b < frames.size(); ++b) {
                EXPECT_FALSE(overlap(frames[a], frames[b])) << describe(frames[a]) << " and " << describe(frames[b]);
            }
        }
        // The plot fields may lie in the plot window, beside its plot, but in no other window.
        const Box field_frame = cells("plot-field frame", l.plot_fields, 1);
        const Box plot_area{"plot area", l.plot_area.left, l.plot_area.top, l.plot_area.right, l.plot_area.bottom};
        EXPECT_TRUE(inside(field_frame, whole)) << describe(field_frame);
        EXPECT_FALSE(overlap(field_frame, plot_area)) << describe(field_frame);
        // One cell is taken off on each side, because the plot frame's own lines run there and
        // must not be crossed.
        const Box plot_inside = cells(
            "inside the plot frame",
            CellArea{l.plot_frame.left + 1, l.plot_frame.top + 1, l.plot_frame.right - 1, l.plot_frame.bottom - 1});
        // The fields' frame lies either clear of the plot window or wholly within its lines;
        // straddling them fails.
        EXPECT_TRUE(!overlap(field_frame, plot_frame) || inside(field_frame, plot_inside)) << describe(field_frame);
        for (std::size_t k = 0; k + 1 < frames.size(); ++k) {
            EXPECT_FALSE(overlap(field_frame, frames[k])) << describe(field_frame) << " and " << describe(frames[k]);
        }
        EXPECT_TRUE(inside(plot_area, cells("", l.plot_frame))) << describe(plot_area);

        // The board drawn square from the area's top left corner, with its outline (7 pixels
        // above, 2 below) and the connector digits beside it (11 pixels left, 12 right).
        const int board_px = l.board_area.bottom - l.board_area.top;
        EXPECT_LE(l.board_area.left + board_px, l.board_area.right);
        const Box board{"board", l.board_area.left - 11, l.board_area.top - 7, l.board_area.left + board_px + 12,
                        l.board_area.bottom + 2};
        EXPECT_TRUE(inside(board, cells("", l.layout_frame))) << describe(board);
        const Box chart{"Smith chart", l.smith_centre_x - l.smith_radius, l.smith_centre_y - l.smith_radius,
                        l.smith_centre_x + l.smith_radius, l.smith_centre_y + l.smith_radius};
        EXPECT_TRUE(inside(chart, cells("", l.smith_frame))) << describe(chart);

        EXPECT_EQ(l.parts_rows.bottom - l.parts_rows.top + 1, 9);
        // The eighteen parts rows run on without a gap from one nine-row area to the next.
        EXPECT_EQ(l.extra_parts_rows.top, l.parts_rows.bottom + 1);
        EXPECT_EQ(l.extra_parts_rows.bottom - l.extra_parts_rows.top + 1, 9);
        // The board window takes the place of the second group of parts rows, so it may not reach
        // beyond them.
        EXPECT_TRUE(inside(cells("board window", l.board_window, 0), cells("", l.extra_parts_rows)));
        EXPECT_GE(l.plot_fields.bottom - l.plot_fields.top + 1, s.layout_help_lines);
        EXPECT_EQ(l.message_area.bottom - l.message_area.top + 1, 3);
        // "Checking Circuit." goes under the layout window's board, clear of its outline.
        EXPECT_GE(l.status.row, l.layout_frame.bottom);
        EXPECT_LT(l.status.row, l.plot_frame.top);
        // The status row's first pixel is 14·(row - 1), and the outline's last pixel must come
        // before it.
        EXPECT_LT(l.board_area.bottom + 2, cell_height_px * (l.status.row - 1));
        EXPECT_GE(l.status.column, l.layout_frame.left + 1);
        // The text has 17 characters, so its last one stands at column + 16, and the frame's own
        // right column is excluded.
        EXPECT_LE(l.status.column + 16, l.layout_frame.right - 1);
    }
}

TEST(ScreenLayouts, TheEgaBoardOutlineStaysClearOfTheStatusRow) {
    const ScreenLayout l = ega_screen_layout();
    EXPECT_LT(l.board_area.bottom + 2, cell_height_px * (l.status.row - 1));
}

class LoadScreenLayoutTest : public CoreTest {};

TEST_F(LoadScreenLayoutTest, PlacesTheMessageAreaTheLabelsThePartsRowsAndTheBoardScale) {
    struct Case {
        const char* name;
        ScreenLayout layout;
        MessageArea message_area;
        int board_rows_px;
        std::vector<CellPosition> labels;  // layout, plot, parts, board
        std::vector<CellPosition> rows;    // parts rows a, i, j, r
    };
    // The positions are written out here instead of being read from the layout, so a changed
    // layout table shows up as a failure.
    const Case cases[] = {
        {"VGA",
         vga_screen_layout(),
         {2, 11, 23, 13},
         200,
         {{27, 1}, {27, 18}, {3, 15}, {3, 26}},
         {{2, 16}, {2, 24}, {2, 25}, {2, 33}}},
        {"EGA",
         ega_screen_layout(),
         {2, 2, 23, 4},
         136,
         {{27, 1}, {27, 13}, {3, 6}, {3, 17}},
         {{2, 7}, {2, 15}, {2, 16}, {2, 24}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A value other than 1.0 is put in first, so the check below proves that loading the
        // layout sets it again.
        state->pixel_aspect = 0.5;
        load_screen_layout(*state, c.layout);
        EXPECT_EQ(state->screen_layout.text_rows, c.layout.text_rows);
        EXPECT_EQ(state->message_area.left, c.message_area.left);
        EXPECT_EQ(state->message_area.top, c.message_area.top);
        EXPECT_EQ(state->message_area.right, c.message_area.right);
        EXPECT_EQ(state->message_area.bottom, c.message_area.bottom);
        EXPECT_EQ(state->board_area_rows_px, c.board_rows_px);
        EXPECT_EQ(state->pixel_aspect, 1.0);
        for (std::size_t k = 0; k < c.labels.size(); ++k) {
            // Each window has two label entries, four apart, and both must be moved to the same
            // place.
            for (const std::size_t index : {k, k + 4}) {
                const PartEntry& label = state->window_labels[index];
                EXPECT_EQ(label.column, c.labels[k].column) << label.text.view();
                EXPECT_EQ(label.row, c.labels[k].row) << label.text.view();
            }
        }
        // These are the first and last rows of both nine-row groups. On VGA the first group runs
        // from row 16 to 16 + 8 = 24 and the second from 25 to 33, so a shift in either group is
        // caught at its ends.
        const int row_indices[] = {0, 8, 9, 17};
        for (std::size_t k = 0; k < c.rows.size(); ++k) {
            const PartEntry& row = state->parts[static_cast<std::size_t>(row_indices[k])];
            EXPECT_EQ(row.column, c.rows[k].column) << "row " << row_indices[k];
            EXPECT_EQ(row.row, c.rows[k].row) << "row " << row_indices[k];
        }
    }
}

}  // namespace
}  // namespace quib::test
