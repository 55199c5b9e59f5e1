// The layout drawing: board points to pixels, the outline, connectors, paths, grounds.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "layout/layout_drawing.h"
#include "platform/headless/png_file.h"
#include "screen/screen_layouts.h"
#include "tests/layout/layout_drawing_fixture.h"
#include "tests/support/screen_text.h"

namespace quib::test {
namespace {

// Checks the layout drawing by reading single pixels and text cells back from the screen. Some
// tests set nets, cursor or window fields directly and must call redraw_layout before they look;
// others send keys through run_layout. Most expected positions come from one scale: a 50 mm board
// starts at pixel (203, 12) with 0.25 mm to a pixel, so its centre (25, 25) is (303, 112). Colour
// 0 means nothing is drawn there, so the zero spots beside a shape fix where it ends.
class BoardDrawingTest : public LayoutDrawingTest {
protected:
    // The drawn pixels of the board's inside, away from its edges and connectors.
    int drawn_inside_board() const {
        // Columns 207 to 399 stay clear of the connector boxes, which reach x = 205 and x = 401,
        // and rows 14 to 210 stay clear of the outline at 7 and 212. What is left counts only
        // parts, paths and marks, so an empty board gives 0.
        int drawn = 0;
        for (int y = 14; y <= 210; ++y) {
            for (int x = 207; x <= 399; ++x) {
                drawn += pixel(x, y) != 0 ? 1 : 0;
            }
        }
        return drawn;
    }
};

TEST_F(BoardDrawingTest, BoardPointsRoundHalvesToEvenPixels) {
    struct Case {
        double x_mm, y_mm;
        int x, y;
    };
    // 0.25 mm per pixel: 0.125 mm is half a pixel.
    const Case cases[] = {
        {0.0, 0.0, 203, 12},     {50.0, 50.0, 403, 212}, {25.0, 12.5, 303, 62},     {0.125, 0.375, 203, 14},
        {0.625, 0.875, 205, 16}, {0.2, 0.3, 204, 13},    {-0.375, -0.125, 201, 12},
    };
    // The offset is rounded before the origin is added, so "even" refers to the offset and not to
    // the final pixel. For 0.125 mm the offset 0.5 goes to 0 and x is 203, where rounding 203.5
    // would give 204; for 0.375 mm the offset 1.5 goes to 2 and y is 14.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.x_mm << ", " << c.y_mm << ")");
        const PixelPoint at = board_to_pixel(*state, c.x_mm, c.y_mm);
        EXPECT_EQ(at.x, c.x);
        EXPECT_EQ(at.y, c.y);
    }
}

// Two rectangles in the board window's colour: (203, 5)–(403, 214) and (203, 7)–(403, 212).
TEST_F(BoardDrawingTest, OutlineIsTwoRectanglesAroundTheBoard) {
    const int colour = state->window_colours[window_board];
    // The two rectangles share their left and right columns, so the sides show one line while top
    // and bottom show two. The zero spots prove that row 213 between the bottom lines is open and
    // that the sides are one pixel wide.
    expect_spots({
        {350, 5, colour},
        {350, 7, colour},
        {350, 212, colour},
        {350, 214, colour},
        {203, 60, colour},
        {403, 60, colour},
        {403, 5, colour},
        {403, 214, colour},
        {350, 4, 0},
        {350, 213, 0},
        {350, 211, 0},
        {204, 60, 0},
        {402, 60, 0},
        {404, 60, 0},
    });
}

// The drawing follows the screen layout in use: on EGA the 50 mm board spans 136 pixels.
TEST_F(BoardDrawingTest, BoardIsDrawnInTheScreenLayoutsArea) {
    struct Case {
        const char* name;
        int driver, mode;
        ScreenLayout layout;
        int right, bottom, frame_bottom_row;
    };
    const Case cases[] = {
        {"EGA", ega_driver, ega_hi_mode, ega_screen_layout(), 339, 148, 12},
        {"VGA", vga_driver, vga_hi_mode, vga_screen_layout(), 403, 212, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The graphics mode and the screen layout must be in place before use_board, because the
        // spots are read straight after it with no further redraw.
        state->platform.graphics.init(c.driver, c.mode);
        load_screen_layout(*state, c.layout);
        use_board(LineBoard{.h = 2.54, .s = 50.0});
        const int colour = state->window_colours[window_board];
        // With c = 0 both connectors sit at mid-height: (12 + 148) / 2 = 80 on EGA and (12 + 212)
        // / 2 = 112 on VGA.
        const int middle_y = (12 + c.bottom) / 2;
        // Column 330 lies left of both right edges, 339 and 403, so one column can probe both
        // layouts. Row 60 is clear of the connector boxes, which replace the outline's colour
        // around middle_y.
        expect_spots({
            {330, 5, colour},
            {330, 7, colour},
            {330, c.bottom, colour},
            {330, c.bottom + 2, colour},
            {c.right, 60, colour},
            {c.right + 1, 60, 0},
            {330, c.bottom + 1, 0},
            {203, middle_y, 6},
            {c.right, middle_y, 6},
            {c.right - 2, middle_y + 2, 6},
        });
        EXPECT_EQ(cell_text(screen(), c.frame_bottom_row, 25, 25), "\xC8");
    }
}

TEST_F(BoardDrawingTest, FrameAndLabelAreDrawnOverTheOutline) {
    const CellArea& frame = state->screen_layout.layout_frame;
    EXPECT_EQ(cell_text(screen(), frame.top, frame.left, frame.left), "\xC9");
    EXPECT_EQ(cell_text(screen(), frame.bottom, frame.right, frame.right), "\xBC");
    const PartEntry& label = state->window_labels[0];
    ASSERT_GT(label.column, 0) << "the screen layout places the label";

    // The active window's label is marked; while it shows its help, the help title stands there.
    struct Case {
        int window;
        bool help_shown;
        const char* text;
        int second_colour;
    };
    const int colour = state->window_colours[window_layout];
    // Only the active layout window without help gets colour 15. In the last case help is shown
    // but another window is active, so the layout label keeps its usual text and colour.
    const Case cases[] = {
        {window_layout, false, " F1 : LAYOUT", 15},
        {window_parts, false, " F1 : LAYOUT", colour},
        {window_layout, true, " LAYOUT HELP", colour},
        {window_parts, true, " F1 : LAYOUT", colour},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "window " << c.window << (c.help_shown ? " with help" : ""));
        state->current_window = c.window;
        state->help_shown = c.help_shown;
        redraw_layout(*state);
        EXPECT_EQ(cell_text(screen(), label.row, label.column, label.column + 11), c.text);
        // Both texts begin with a space, so column + 1 holds the first visible character. Note
        // that cell_colour takes the column before the row, the reverse of cell_text.
        EXPECT_EQ(cell_colour(screen(), label.column + 1, label.row), c.second_colour);
    }
}

// Connector boxes 5 by 5 in colour 6, digits right-aligned 3 pixels to the left (1, 3) or
// left-aligned 5 pixels to the right (2, 4), centred on the connector's row.
TEST_F(BoardDrawingTest, ConnectorsShowTheirBoxesAndDigits) {
    struct Connector {
        int n, x, y;
    };
    struct Case {
        double c_mm;
        int port_count;
        std::vector<Connector> connectors;
    };
    // At 0.25 mm to a pixel, c = 20 mm puts the connectors 10 mm, or 40 pixels, either side of row
    // 112: 72 and 152.
    const Case cases[] = {
        {0.0, 2, {{1, 203, 112}, {2, 403, 112}}},
        {20.0, 4, {{1, 203, 72}, {2, 403, 72}, {3, 203, 152}, {4, 403, 152}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "c = " << c.c_mm);
        LineBoard board;
        board.s = 50.0;
        board.h = 2.54;
        board.c = c.c_mm;
        use_board(board);
        EXPECT_EQ(state->port_count, c.port_count);
        for (const Connector& connector : c.connectors) {
            SCOPED_TRACE(connector.n);
            // The spots above and below the box are taken at x + 1 because the board outline runs
            // through column x and would never read 0 there.
            expect_spots({
                {connector.x - 2, connector.y - 2, 6},
                {connector.x + 2, connector.y + 2, 6},
                {connector.x, connector.y, 6},
                {connector.x + 3, connector.y, 0},
                {connector.x + 1, connector.y + 3, 0},
                {connector.x + 1, connector.y - 3, 0},
            });
            // The 8 is the glyph's width: connector 1 gets 203 - 3 - 8 = 192 and connector 2 gets
            // 403 + 5 = 408.
            const int glyph_left = connector.n % 2 == 1 ? connector.x - 3 - 8 : connector.x + 5;
            expect_glyph(static_cast<char>('0' + connector.n), glyph_left, connector.y - 4, 6);
        }
    }
}

TEST_F(BoardDrawingTest, EmptyCircuitGetsPortNetsAndTheCursorAtTheCentre) {
    // Clearing the nets and moving the cursor off the centre makes sure the values checked below
    // come from redraw_layout and not from the fixture's set-up.
    state->port_nets.fill(nullptr);
    state->cursor.x_mm = 3.0;
    state->cursor.y_mm = 4.0;
    redraw_layout(*state);
    ASSERT_NE(state->port_nets[0], nullptr);
    ASSERT_NE(state->port_nets[2], nullptr);
    EXPECT_EQ(state->port_nets[3], nullptr);
    EXPECT_EQ(state->port_nets[2]->x_mm, 50.0);
    EXPECT_EQ(state->cursor.x_mm, 25.0);
    EXPECT_EQ(state->cursor.y_mm, 25.0);
    EXPECT_EQ(state->cursor.pixel_x, 303);
    EXPECT_EQ(state->cursor.pixel_y, 112);
}

// From node (x, y) mm to its connector; hx and hy are the reference half-widths in pixels.
TEST_F(BoardDrawingTest, PathsAreStraightWhenLevelAndLShapedOtherwise) {
    const int hx = static_cast<int>(state->derived.ref_half_px_x);
    const int hy = static_cast<int>(state->derived.ref_half_px_y);
    // From 3 pixels up, a strip's two edges lie outside the rows of the 5 by 5 connector box and
    // leave an open middle row to probe.
    ASSERT_GE(hy, 3);
    // An offset of 0.4 of the reference width is under half of it, so the path must still be a
    // single strip on row 112, not an L.
    const double level = 25.0 + 0.4 * state->derived.ref_width_mm;
    struct Case {
        const char* name;
        double x_mm, y_mm;
        int n;
        std::vector<Spot> spots;
    };
    // Paths are drawn as outlines: colour 7 on the edges, 0 along the middle. At a bend the outer
    // corner lies a half-width beyond the node's column and the connector's row, as (323 + hx, 112
    // + hy) shows.
    const Case cases[] = {
        // Node at (323, 112): one strip along the connector's row.
        {"level",
         30.0,
         25.0,
         1,
         {{250, 112 - hy, 7},
          {250, 112 + hy, 7},
          {250, 112, 0},
          {323, 112, 7},
          {250, 112 - hy - 1, 0},
          {323 + hx, 112, 0},
          {323 - hx, 100, 0}}},
        {"within half the width",
         30.0,
         level,
         1,
         {{250, 112 - hy, 7}, {250, 112 + hy, 7}, {323, 112, 7}, {323 + hx, 112, 0}}},
        // Node 10 mm above connector 1, at (323, 72): down to the connector's row, then left.
        {"from above",
         30.0,
         15.0,
         1,
         {{323 - hx, 90, 7},
          {323 + hx, 90, 7},
          {323, 90, 0},
          {323, 72, 7},
          {250, 112 - hy, 7},
          {250, 112 + hy, 7},
          {250, 112, 0},
          {323 + hx, 112 + hy, 7},
          {323 + hx + 2, 112, 0},
          {323 + hx, 112 + hy + 1, 0}}},
        // Node 10 mm below connector 2, at (283, 152): up to its row, then right.
        {"from below",
         20.0,
         35.0,
         2,
         {{283 - hx, 130, 7},
          {283 + hx, 130, 7},
          {283, 130, 0},
          {283, 152, 7},
          {350, 112 - hy, 7},
          {350, 112 + hy, 7},
          {350, 112, 0},
          {283 - hx, 112 - hy, 7},
          {283 - hx - 2, 112, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new board for each case keeps the previous path out of the picture. Its sizes must
        // match the fixture's starting board, since hx and hy were read before the loop.
        use_board(LineBoard{.h = 2.54, .s = 50.0});
        join(node_at(c.x_mm, c.y_mm), c.n);
        redraw_layout(*state);
        expect_spots(c.spots);
        EXPECT_TRUE(state->port_nets[c.n]->node) << "the connector is marked joined";
        // Joining turns the whole connector box from colour 6 to 12, so the centre and two
        // opposite corners are probed.
        const int box_x = c.n == 1 ? 203 : 403;
        expect_spots({{box_x, 112, 12}, {box_x - 2, 110, 12}, {box_x + 2, 114, 12}});
    }
}

TEST_F(BoardDrawingTest, GroundMarkIsThreeShorterLinesBelowTheNode) {
    node_at(25.0, 25.0).ground = true;
    redraw_layout(*state);
    struct Row {
        int y, half;
    };
    // A half of -1 marks a row that must stay empty. The others give lines of 2 * half + 1 pixels:
    // 9, 5 and 3.
    const Row rows[] = {{112, 4}, {113, -1}, {114, 2}, {115, -1}, {116, 1}, {117, -1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.y);
        // Scanning two pixels past the widest line on each side also catches a line that is too
        // long.
        for (int x = 303 - 6; x <= 303 + 6; ++x) {
            const bool on = row.half >= 0 && x >= 303 - row.half && x <= 303 + row.half;
            EXPECT_EQ(pixel(x, row.y), on ? 14 : 0) << "x " << x;
        }
    }
}

TEST_F(BoardDrawingTest, RedrawShowsPartsGroundMarksAndPaths) {
    PartEntry& line = model_row(0, 't', 2, 10.0, 2.0);
    place(line, 10.0, 25.0, direction_right);
    Net& grounded = node_at(40.0, 10.0);
    grounded.ground = true;
    join(node_at(10.0, 25.0), 1);
    redraw_layout(*state);
    expect_spots({{250, 110, 6},
                  {363, 52, 14},
                  {210, 112 - static_cast<int>(state->derived.ref_half_px_y), 7},
                  {203, 112, 12},
                  {403, 112, 6}});
    // The 10 mm line runs from pixel 243 to 283, so its letter is centred on 263.
    expect_glyph('a', 263 - 4, 112 - 4, 12);
}

TEST_F(BoardDrawingTest, CtrlEClearsTheBoardToOutlineConnectorsAndCursor) {
    set_part(0, "tline 50Ω 10mm");
    run_layout("a Right Right 1 = Up");
    // Without this check the count of 0 after Ctrl+E would also pass if the keys had drawn
    // nothing.
    ASSERT_GT(drawn_inside_board(), 100) << "the parts were drawn";
    run_layout("Ctrl+E");
    EXPECT_EQ(drawn_inside_board(), 0);
    EXPECT_EQ(state->cursor.x_mm, 25.0);
    EXPECT_EQ(state->cursor.y_mm, 25.0);
    expect_spots({{203, 112, 6}, {403, 112, 6}, {350, 5, state->window_colours[window_board]}});
    // The whole screen is kept and compared with a full redraw, so leftovers outside the counted
    // area are found too.
    const Screen after_erase = screen();
    redraw_layout(*state);
    EXPECT_EQ(differing_pixels(after_erase, screen()), 0) << "the board as an empty one is drawn";
    // The cursor is not part of redraw_layout's picture; it has to be shown separately, which is
    // why the count above could be 0 at the centre.
    show_layout_cursor(*state);
    expect_spots({{303, 112, 15}, {308, 116, 15}, {298, 108, 15}});
}

// A line with two stubs (one grounded), both connectors joined, written as a PNG for people
// to look at and read back pixel for pixel.
TEST_F(BoardDrawingTest, FilterScreenshotIsWrittenAndReadsBack) {
    set_part(0, "tline 50Ω 10mm");
    set_part(1, "tline 30Ω 6mm");
    // b goes up to (25, 19), is grounded, and Down steps back. a goes left to (15, 25) and joins
    // connector 1; the first Right steps back and the second lays a to (35, 25). There b goes
    // down, Up steps back, and 2 joins connector 2.
    run_layout("b Up = Down a Left 1 Right Right b Down Up 2");
    ASSERT_EQ(state->key_log_count, 13) << "every key was carried out";
    // The grounded stub's end at (25, 19) mm, the joined connectors, a line beside the centre.
    expect_spots({{299, 88, 14}, {307, 88, 14}, {203, 112, 12}, {403, 112, 12}, {270, 112 - 3, 6}});

    const std::filesystem::path folder = QUIB_SCREENSHOT_DIR;
    // Creating a folder that already exists is no error, so either screenshot test can run first
    // or alone.
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "layout_filter.png").string();
    const Image picture = render_screen(screen());
    std::string error;
    // A failed write must stop the test here, or a file left by an earlier run could be read back
    // instead.
    ASSERT_TRUE(write_png(picture, path, error)) << error;
    Image read_back;
    ASSERT_TRUE(read_png(path, read_back, error)) << error;
    ASSERT_EQ(read_back.width, picture.width);
    ASSERT_EQ(read_back.height, picture.height);
    EXPECT_TRUE(read_back.rgb == picture.rgb);
    const Rgb ground = default_palette()[14];
    // Pixel (299, 88) is the left end of the ground mark, so it must hold palette entry 14 packed
    // as red, green, blue from the high byte down.
    EXPECT_EQ(read_back.at(299, 88), (std::uint32_t{ground.r} << 16) | (std::uint32_t{ground.g} << 8) | ground.b);
}

// A 60/40 Ω coupler as the synthesis makes it (strips 0.62 mm wide, 0.34 mm apart, 0.127 mm
// to a pixel), its four ends on the four connectors, written as a PNG for people to look at:
// two strips side by side with the gap between them open.
TEST_F(BoardDrawingTest, CoupledPairIsDrawnAsTwoStripsBesideEachOther) {
    LineBoard board;
    board.c = 10.0;
    use_board(board);
    set_part(0, "clines 60Ω 40Ω 90°");
    // Laying the pair leaves the cursor on terminal 4. Up crosses to terminal 2, Left steps to 1,
    // Down crosses to 3 and Right returns to 4, with each end joined on the way.
    run_layout("a Right Up 2 Left 1 Down 3 Right 4");
    EXPECT_EQ(state->key_log_count, 10) << "every key was carried out";
    // Down column 340 the first strip fills rows 110 to 114, the gap is 115 and 116, and the
    // second strip fills 117 to 122.
    expect_spots(
        {{340, 110, 6}, {340, 114, 6}, {340, 115, 0}, {340, 116, 0}, {340, 117, 6}, {340, 122, 6}, {340, 123, 0}});
    const std::filesystem::path folder = QUIB_SCREENSHOT_DIR;
    std::filesystem::create_directories(folder);
    std::string error;
    ASSERT_TRUE(write_png(render_screen(screen()), (folder / "layout_coupler.png").string(), error)) << error;
}

}  // namespace
}  // namespace quib::test
