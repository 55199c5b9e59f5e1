// Each part kind's outline, its row letter, and parts narrower than a pixel.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "layout/layout_drawing.h"
#include "tests/layout/layout_drawing_fixture.h"

namespace quib::test {
namespace {

class PartShapesTest : public LayoutDrawingTest {};

// A 10 mm line of width 2 mm from the board centre (303, 112) covers 40 by 8 pixels.
TEST_F(PartShapesTest, LineFillsItsRectangleInEveryDirection) {
    struct Case {
        const char* name;
        std::uint8_t direction;
        int left, top, right, bottom;
    };
    const Case cases[] = {
        {"right", direction_right, 303, 108, 343, 116},
        {"left", direction_left, 263, 108, 303, 116},
        {"down", direction_down, 299, 112, 307, 152},
        {"up", direction_up, 299, 72, 307, 112},
    };
    PartEntry& line = model_row(0, 't', 2, 10.0, 2.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state->platform.graphics.clear_device();
        draw_part(*state, place(line, 25.0, 25.0, c.direction));
        expect_spots({
            {c.left, c.top, 6},
            {c.right, c.top, 6},
            {c.left, c.bottom, 6},
            {c.right, c.bottom, 6},
            {c.left - 1, c.top, 0},
            {c.right + 1, c.bottom, 0},
            {c.left, c.top - 1, 0},
            {c.right, c.bottom + 1, 0},
        });
    }
}

// The letter sits at the middle: 12 on its ink, black on every pixel next to the ink, and
// the part's fill further out.
TEST_F(PartShapesTest, RowLetterIsOutlinedInBlackAtTheMiddle) {
    PartEntry& line = model_row(2, 'q', 2, 20.0, 6.0);
    draw_part(*state, place(line, 10.0, 25.0, direction_right));
    const int left = 283 - 4;
    const int top = 112 - 4;
    expect_glyph('c', left, top, 12);
    const auto inked = [&](int x, int y) { return pixel(x, y) == 12; };
    int outline = 0;
    for (int y = top - 2; y < top + 10; ++y) {
        for (int x = left - 2; x < left + 10; ++x) {
            if (inked(x, y)) {
                continue;
            }
            bool next_to_ink = false;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    next_to_ink = next_to_ink || inked(x + dx, y + dy);
                }
            }
            outline += next_to_ink ? 1 : 0;
            EXPECT_EQ(pixel(x, y), next_to_ink ? 0 : 6) << "pixel (" << x << ", " << y << ")";
        }
    }
    EXPECT_GT(outline, 10);
}

TEST_F(PartShapesTest, PartNarrowerThanAPixelShowsAsOnePixelLine) {
    struct Case {
        const char* name;
        double start_x_mm;
        std::uint8_t direction;
        int x, y;              // a pixel of the line, away from the letter
        int side_dx, side_dy;  // a step across the line
    };
    const Case cases[] = {
        {"across", 10.0, direction_right, 250, 112, 0, 1},
        {"down", 25.0, direction_down, 303, 124, 1, 0},
    };
    PartEntry& line = model_row(0, 't', 2, 20.0, 0.05);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state->platform.graphics.clear_device();
        draw_part(*state, place(line, c.start_x_mm, 25.0, c.direction));
        expect_spots({
            {c.x, c.y, 6},
            {c.x + c.side_dx, c.y + c.side_dy, 0},
            {c.x - c.side_dx, c.y - c.side_dy, 0},
        });
    }
}

// Coupled lines: both strips, and a black centre line where the two would run together.
TEST_F(PartShapesTest, CoupledLinesShowBothStripsAndTheirCentreLine) {
    struct Case {
        const char* name;
        std::uint8_t direction;
        std::vector<Spot> spots;
    };
    const Case cases[] = {
        // First strip y 108…116, second 116…124 (laid right: toward larger y); centre at 116.
        {"right", direction_right, {{310, 110, 6}, {310, 122, 6}, {310, 116, 0}, {310, 125, 0}, {310, 106, 0}}},
        // Laid left the second strip lies toward smaller y: 100…108, centre at 108.
        {"left", direction_left, {{270, 114, 6}, {270, 102, 6}, {270, 108, 0}, {270, 98, 0}}},
        // Laid down it lies toward larger x: strips x 299…307 and 307…315, centre at 307.
        {"down", direction_down, {{301, 120, 6}, {313, 120, 6}, {307, 120, 0}, {317, 120, 0}}},
    };
    PartEntry& pair = model_row(0, 'c', 4, 10.0, 2.0, 2.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state->platform.graphics.clear_device();
        draw_part(*state, place(pair, 25.0, 25.0, c.direction));
        expect_spots(c.spots);
    }
}

// Lumped elements and attenuators are outlines; one narrower than a pixel takes the
// reference width, a wider one keeps its own.
TEST_F(PartShapesTest, LumpedOutlineIsAtLeastTheReferenceWidth) {
    const long ref_half = state->derived.ref_half_px_y;
    ASSERT_GE(ref_half, 3) << "the board must give a reference width of several pixels";
    struct Case {
        char kind;
        double width_mm;
        long half_px;
        bool end_dots;
    };
    const Case cases[] = {
        {'l', 0.0, ref_half, false},
        {'l', 0.1, ref_half, false},
        {'l', 4.0, 8, false},
        {'a', 0.0, ref_half, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " width " << c.width_mm);
        state->platform.graphics.clear_device();
        PartEntry& part = model_row(0, c.kind, 2, 10.0, c.width_mm);
        draw_part(*state, place(part, 25.0, 25.0, direction_right));
        int above = 0;
        while (above < 40 && pixel(315, 112 - above) != 9) {
            ++above;
        }
        int below = 0;
        while (below < 40 && pixel(315, 112 + below) != 9) {
            ++below;
        }
        EXPECT_LE(std::abs(above - c.half_px), 1);
        EXPECT_LE(std::abs(below - c.half_px), 1);
        EXPECT_EQ(pixel(315, 112), 0) << "an outline is not filled";
        EXPECT_EQ(pixel(303, 112) == 12 && pixel(344, 113) == 12, c.end_dots) << "the attenuator's end dots";
    }
}

TEST_F(PartShapesTest, TransformerNarrowsToHalfItsWidth) {
    PartEntry& transformer = model_row(0, 'x', 2, 8.0, 0.0);
    draw_part(*state, place(transformer, 20.0, 25.0, direction_right));
    // Start side at x 283 from y 96 to 128; end side at x 315 from 104 to 120.
    expect_spots({
        {283, 96, 9},
        {283, 128, 9},
        {283, 100, 9},
        {315, 104, 9},
        {315, 120, 9},
        {299, 100, 9},
        {315, 100, 0},
        {315, 124, 0},
        {282, 96, 0},
        {283, 112, 12},
        {284, 113, 12},
        {315, 112, 12},
        {316, 113, 12},
    });
    expect_glyph('a', 299 - 4, 112 - 4, 12);
}

// A device is a triangle with a dot at each terminal and its letter a third of the way; an
// indefinite device marks its middle terminal (three terminals) or its last one.
TEST_F(PartShapesTest, DeviceTriangleWithTerminalDots) {
    struct Case {
        char kind;
        int ports;
        std::vector<Spot> spots;
    };
    const Case cases[] = {
        {'d', 3, {{283, 112, 12}, {307, 112, 12}, {331, 112, 12}, {307, 111, 0}}},
        {'i', 3, {{283, 112, 12}, {307, 111, 14}, {307, 112, 14}, {307, 113, 12}, {331, 111, 0}}},
        {'i', 2, {{283, 112, 12}, {331, 111, 14}, {331, 113, 12}, {307, 112, 0}}},
        {'d', 1, {{283, 112, 12}, {307, 112, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " with " << c.ports << " terminals");
        state->platform.graphics.clear_device();
        PartEntry& device = model_row(3, c.kind, c.ports, 12.0, 0.0);
        draw_part(*state, place(device, 20.0, 25.0, direction_right));
        // Base at x 283 from y 88 to 136, apex at (331, 112).
        expect_spots({{283, 88, 9}, {283, 136, 9}, {307, 100, 9}, {307, 124, 9}});
        expect_spots(c.spots);
        expect_glyph('d', 299 - 4, 112 - 4, 12);
    }
}

TEST_F(PartShapesTest, PartBeingLaidFollowsTheCursorDirection) {
    PartEntry& line = model_row(0, 't', 2, 10.0, 2.0);
    state->cursor.x_mm = 25.0;
    state->cursor.y_mm = 25.0;
    state->cursor.direction = direction_up;
    state->current_part = &line;
    Net part_net;
    part_net.part = &line;
    part_net.x_mm = 25.0;
    part_net.y_mm = 25.0;
    draw_part(*state, part_net);
    expect_spots({{303, 73, 6}, {303, 150, 0}});
}

TEST_F(PartShapesTest, BlackAndWhiteDrawsEveryShapeInWhite) {
    state->black_and_white = true;
    draw_part(*state, place(model_row(0, 't', 2, 10.0, 2.0), 5.0, 10.0, direction_right));
    draw_part(*state, place(model_row(1, 'l', 2, 10.0, 0.0), 5.0, 40.0, direction_right));
    expect_spots({{225, 52, 15}, {230, 172, 0}, {263, 172, 15}});
}

}  // namespace
}  // namespace quib::test
