// The SVG sink: shapes as the drawing calls draw them, joined, dropped when covered, written.
#include <string>
#include <variant>

#include "platform/console.h"
#include "platform/svg_drawing.h"
#include "tests/platform/graphics/pixel_helpers.h"

namespace quib::test {
namespace {

using namespace svg_shapes;

// Attaches one SvgDrawing to both the rasteriser and the console, draws through them, and inspects
// the result as typed shapes or as the written document. Both sources feed a single list in
// drawing order, in which a later call may extend an earlier shape, add a new one, or drop those
// it covers. Drawing still reaches the framebuffer as well, which the flood fill test uses as its
// reference. The base SetUp runs first, so graphics mode is already on when the sink is attached.
class SvgDrawingTest : public GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        graphics.set_sink(&sink);
        console.set_sink(&sink);
    }
    const std::vector<Shape>& shapes() const { return sink.shapes(); }
    template <typename Kind>
    const Kind& shape(std::size_t at) const {
        // ASSERT_LT cannot be used in a function that returns a value. If the index is too large,
        // at() below throws instead of reading past the end.
        EXPECT_LT(at, shapes().size());
        const Kind* kind = std::get_if<Kind>(&shapes().at(at));
        EXPECT_NE(kind, nullptr) << "shape " << at << " is of another kind";
        // A shape of another kind has already been reported, but a reference must still be
        // returned. The static default outlives the call and lets the test go on.
        static const Kind none{};
        return kind != nullptr ? *kind : none;
    }

    SvgDrawing sink;
    Console console{screen};
};

TEST_F(SvgDrawingTest, LinesEndToEndInOneStyleAreOnePolyline) {
    graphics.set_color(12);
    graphics.line(10, 10, 20, 15);
    graphics.line(20, 15, 30, 10);
    graphics.set_color(11);
    graphics.line(100, 100, 110, 100);  // another curve between the points of the first
    graphics.set_color(12);
    // This joins the first polyline although the curve in colour 11 was recorded in between.
    graphics.line(30, 10, 40, 12);
    graphics.line(40, 12, 40, 12);  // a point where the line ends adds nothing
    graphics.line(40, 12, 50, 14);  // on in the same direction moves the end
    graphics.line(50, 50, 60, 60);  // a gap starts another
    ASSERT_EQ(shapes().size(), 3u);
    // (40, 12) is absent because both segments around it run in the direction (10, 2), so the
    // second only moved the end to (50, 14).
    EXPECT_EQ(shape<Polyline>(0).points, (std::vector<svg_shapes::Point>{{10, 10}, {20, 15}, {30, 10}, {50, 14}}));
    EXPECT_EQ(shape<Polyline>(1).points.size(), 2u);
    EXPECT_EQ(shape<Polyline>(2).points, (std::vector<svg_shapes::Point>{{50, 50}, {60, 60}}));
    graphics.out_text_xy(0, 0, "x");
    // The text is the fourth shape and this line the fifth, even though it starts exactly where
    // the third shape ended.
    graphics.line(60, 60, 70, 70);  // after other drawing, no longer joined
    EXPECT_EQ(shapes().size(), 5u);
}

TEST_F(SvgDrawingTest, ShapesAreToldInScreenCoordinatesWithTheirClip) {
    graphics.set_viewport(100, 50, 300, 250, true);
    graphics.set_line_style(LineStyle::dotted, 0, thick_width);
    graphics.set_color(2);
    graphics.line(0, 0, 10, 20);
    const Polyline& line = shape<Polyline>(0);
    // The viewport's corner (100, 50) is added to each point, so (10, 20) becomes (110, 70).
    EXPECT_EQ(line.points, (std::vector<svg_shapes::Point>{{100, 50}, {110, 70}}));
    // The dotted style is recorded as its 16-bit pattern 0xCCCC, although the call passed 0 as the
    // pattern.
    EXPECT_EQ(line.stroke, (Stroke{2, 0xCCCC, thick_width, PixelBox{100, 50, 300, 250}}));
    graphics.circle(50, 60, 30);
    EXPECT_EQ(shape<Arc>(1), (Arc{150, 110, 30, 0, 360, 2, PixelBox{100, 50, 300, 250}, PixelDisc{}}));
    graphics.circle_within(50, 60, 40, PixelDisc{50, 60, 20});
    // The limiting disc is given in viewport coordinates too, so its centre moves with the
    // circle's while its radius stays.
    EXPECT_EQ(shape<Arc>(2).within, (PixelDisc{150, 110, 20}));
}

TEST_F(SvgDrawingTest, WhatADrawingCoversWholeIsDropped) {
    struct Case {
        const char* what;
        void (*cover)(Graphics&, Console&);
        std::size_t shapes_left;  // of the three drawn before: the small circle, the long line, the text
    };
    // The circle and the text lie inside the square from 0 to 200, the line at y = 300 outside it.
    // Covering that square therefore leaves one shape, covering only the text leaves two, and a
    // circle of radius 11 hides nothing completely.
    const Case cases[] = {
        {"a cleared viewport", [](Graphics& g, Console&) { g.set_viewport(0, 0, 200, 200, true), g.clear_viewport(); },
         1},
        {"a bar", [](Graphics& g, Console&) { g.bar(0, 0, 200, 200); }, 1},
        {"a console cell over the text", [](Graphics&, Console& c) { c.go_to(2, 1), c.write("A"); }, 2},
        {"the same circle again", [](Graphics& g, Console&) { g.circle(50, 50, 10); }, 2},
        {"a circle of another radius", [](Graphics& g, Console&) { g.circle(50, 50, 11); }, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // init empties the recorded shapes and undoes the viewport set by the first case, so each
        // case starts with exactly three shapes.
        graphics.init(vga_driver, vga_hi_mode);
        graphics.circle(50, 50, 10);
        graphics.line(0, 300, 400, 300);
        graphics.out_text_xy(8, 0, "a");
        ASSERT_EQ(shapes().size(), 3u);
        c.cover(graphics, console);
        // The covering drawing is itself recorded, hence the one added.
        EXPECT_EQ(shapes().size(), c.shapes_left + 1);
    }
}

TEST_F(SvgDrawingTest, ConsoleCellsAlongARowAreOneText) {
    console.set_text_colour(14);
    console.go_to(3, 2);
    console.write("Points 201");
    ASSERT_EQ(shapes().size(), 1u);
    // Column 3, row 2 starts at pixel (16, 14). Ten cells of 8 pixels end at x = 95 and one row of
    // 14 at y = 27, as the box includes its last pixels.
    EXPECT_EQ(shape<Text>(0), (Text{16, 14, "Points 201", 14, TextFont::cells_8x14, PixelBox{16, 14, 95, 27}}));
}

TEST_F(SvgDrawingTest, AFloodFillIsTheRunsItFilled) {
    graphics.set_color(10);
    graphics.circle(300, 200, 50);
    graphics.set_fill_style(FillPattern::solid, 4);
    graphics.flood_fill(300, 200, 10);
    std::size_t filled = 0;
    for (const PixelRun& run : shape<FillRuns>(1).runs) {
        for (int x = run.left; x <= run.right; ++x) {
            EXPECT_EQ(screen.pixel(x, run.y), 4);
            ++filled;
        }
    }
    std::size_t coloured = 0;
    for (int y = 0; y < screen.height_px; ++y) {
        for (int x = 0; x < screen_width_px; ++x) {
            coloured += screen.pixel(x, y) == 4 ? 1 : 0;
        }
    }
    // The loop over the runs showed that each recorded pixel has the fill colour. Equal totals
    // then show that no filled pixel is missing from the runs and none is recorded twice.
    EXPECT_EQ(filled, coloured);
}

// A cell paints its whole box; over what is still colour 0 the document needs only its glyph.
TEST_F(SvgDrawingTest, ACellOverSomethingDrawnKeepsItsBackground) {
    console.go_to(1, 1);
    console.write("a");
    // y = 20 lies in text row 2, which spans 14 to 27, so only the cell of b paints over something
    // drawn. The cell of a needs no rectangle behind its glyph.
    graphics.line(0, 20, 100, 20);
    console.go_to(1, 2);
    console.write("b");
    const std::string document = sink.svg(0, 1);
    EXPECT_EQ(document.find("<rect x=\"0\" y=\"0\""), std::string::npos) << document;
    EXPECT_NE(document.find("<rect x=\"0\" y=\"14\" width=\"8\" height=\"14\""), std::string::npos) << document;
}

TEST_F(SvgDrawingTest, TheDocumentShowsColourZeroAsTheBackgroundAndEscapesText) {
    graphics.set_color(15);
    graphics.out_text_xy(0, 0, "a<b&c>");
    graphics.put_pixel(5, 5, 12);
    graphics.put_pixel(6, 5, 12);
    // Two pixels of the same colour, set one after the other, are gathered into one shape.
    EXPECT_EQ(shape<Dots>(1).at.size(), 2u);
    // The first argument is the palette index shown for colour 0, here 1 and so #0000aa. The
    // second scales the outer size to 1280 by 960, while the viewBox stays in screen pixels.
    const std::string document = sink.svg(1, 2);
    EXPECT_NE(document.find("width=\"1280\" height=\"960\" viewBox=\"0 0 640 480\""), std::string::npos);
    EXPECT_NE(document.find("<rect width=\"640\" height=\"480\" fill=\"#0000aa\"/>"), std::string::npos);
    EXPECT_NE(document.find(">a&lt;b&amp;c&gt;</text>"), std::string::npos);
    // Each dot becomes a closed square one pixel wide, and both share one path filled with colour
    // 12.
    EXPECT_NE(document.find("fill=\"#ff5555\" d=\"M5 5h1v1h-1zM6 5h1v1h-1z\""), std::string::npos);
}

}  // namespace
}  // namespace quib::test
