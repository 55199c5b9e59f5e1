// The graphics driver: detection, initialisation, the EGA viewport, drawing once closed.
#include <set>
#include <string>

#include "tests/platform/graphics/pixel_helpers.h"

namespace quib::test {
namespace {

// Checks how the graphics driver starts, which screen it sets up, what it resets and how it
// reports failure. Errors are held until result() is read, and reading resets them, so a test
// reads the code straight after the calls it judges. Cases about starting up build their own
// screen and driver; the others use the fixture, whose graphics are already on.
struct InitCase {
    const char* name = "";
    int driver = 0;
    int mode = 0;
    int result = graphics_ok;
    int height_px = 0;  // when it succeeds
};

TEST(GraphicsDriver, InitChoosesTheScreenOrSaysWhyNot) {
    const InitCase rows[] = {
        {"detect", detect_driver, 0, graphics_ok, 480},
        {"VGA", vga_driver, vga_hi_mode, graphics_ok, 480},
        {"EGA", ega_driver, ega_hi_mode, graphics_ok, 350},
        {"VGA low mode", vga_driver, 0, graphics_invalid_mode, 0},
        {"EGA low mode", ega_driver, 0, graphics_invalid_mode, 0},
        {"unknown driver", 7, 0, graphics_invalid_driver, 0},
        {"negative driver", -3, 2, graphics_invalid_driver, 0},
    };
    for (const InitCase& row : rows) {
        SCOPED_TRACE(row.name);
        // A new screen and driver per row, so that a refused start is seen from the off state and
        // not after an earlier success.
        Screen screen;
        Graphics graphics(screen);
        EXPECT_GE(graphics.register_driver(), 0);
        graphics.init(row.driver, row.mode);
        EXPECT_EQ(graphics.result(), row.result);
        EXPECT_EQ(graphics.result(), graphics_ok) << "reading the result resets it";
        EXPECT_EQ(graphics.active(), row.result == graphics_ok);
        EXPECT_EQ(screen.graphics_active, row.result == graphics_ok);
        // Refused starts leave no screen to measure; their height of 0 is never compared.
        if (row.result != graphics_ok) continue;
        EXPECT_EQ(screen.height_px, row.height_px);
        // One entry per pixel: 307,200 for a height of 480 and 224,000 for 350.
        EXPECT_EQ(screen.pixels.size(), std::size_t{640} * row.height_px);
        EXPECT_EQ(graphics.max_x(), 639);
        EXPECT_EQ(graphics.max_y(), row.height_px - 1);
    }
}

TEST(GraphicsDriver, DetectReportsVga) {
    Screen screen;
    Graphics graphics(screen);
    int driver = -1, mode = -1;
    graphics.detect(driver, mode);
    EXPECT_EQ(driver, vga_driver);
    EXPECT_EQ(mode, vga_hi_mode);
}

TEST_F(GraphicsTest, InitClearsTheScreenAndResetsTheDrawingState) {
    // Moves the settings away from their defaults and leaves pixels behind, so that anything init
    // fails to reset shows in the checks below.
    graphics.set_color(3);
    graphics.set_fill_style(FillPattern::hatch, 4);
    graphics.set_line_style(LineStyle::dotted, 0, thick_width);
    graphics.set_text_justify(HorizontalJustify::right, VerticalJustify::bottom);
    graphics.set_viewport(10, 10, 20, 20, true);
    graphics.set_background(6);
    graphics.bar(0, 0, 5, 5);
    graphics.init(vga_driver, vga_hi_mode);
    EXPECT_TRUE(lit_pixels(screen).empty());
    EXPECT_EQ(graphics.color(), 15);
    EXPECT_EQ(graphics.background(), 0);
    graphics.line(0, 100, 40, 100);
    // With the old viewport this bar would start at (10, 10) and leave (7, 7) dark.
    graphics.bar(0, 0, 7, 7);
    // A full block shows the justification: right and bottom would put it left of and above the
    // point.
    graphics.out_text_xy(300, 300, "\xDB");
    EXPECT_EQ(screen.pixel(3, 100), 15) << "solid line";
    EXPECT_EQ(screen.pixel(3, 101), 0) << "thin line";
    EXPECT_EQ(screen.pixel(7, 7), 15) << "solid white fill, viewport at the top left";
    EXPECT_EQ(screen.pixel(300, 300), 15) << "text at the top left of its point";
}

TEST_F(GraphicsTest, EgaInitShrinksTheViewportToTheScreen) {
    graphics.init(ega_driver, ega_hi_mode);
    // On a blank screen no border stops the fill, so the count of lit pixels measures the
    // viewport.
    graphics.flood_fill(0, 0, 15);
    EXPECT_EQ(lit_pixels(screen).size(), std::size_t{640} * 350);
    // The last EGA row is 349, so a bottom of 350 is one too far.
    graphics.set_viewport(0, 0, 639, 350, true);
    EXPECT_EQ(graphics.result(), graphics_invalid_viewport);
}

TEST_F(GraphicsTest, NothingIsDrawnOnceGraphicsAreClosed) {
    graphics.close();
    EXPECT_FALSE(screen.graphics_active);
    graphics.bar(0, 0, 639, 479);
    graphics.line(0, 0, 100, 100);
    graphics.out_text_xy(0, 0, "x");
    // A single read after three refused calls: the error waits until it is asked for.
    EXPECT_EQ(graphics.result(), graphics_not_initialised);
    EXPECT_TRUE(lit_pixels(screen).empty());
}

// A start-up that wrote a message in text mode drew while graphics were off; switching them
// on afterwards must still succeed.
TEST(GraphicsDriver, AnEarlierDrawingErrorDoesNotFailTheSwitchToGraphics) {
    Screen screen;
    Graphics graphics(screen);
    // Leaves an error pending, since graphics are still off; init has to replace it with its own
    // result.
    graphics.bar(0, 0, 10, 10);
    graphics.init(vga_driver, vga_hi_mode);
    EXPECT_EQ(graphics.result(), graphics_ok);
    EXPECT_TRUE(graphics.active());
}

TEST(GraphicsDriver, EveryResultCodeHasItsOwnText) {
    std::set<std::string> texts;
    // −99 stands for an unknown code, whose text must contain the number itself.
    for (int code : {graphics_ok, graphics_not_initialised, graphics_not_detected, graphics_invalid_driver,
                     graphics_invalid_mode, graphics_invalid_viewport, -99}) {
        const std::string text = Graphics::error_text(code);
        EXPECT_FALSE(text.empty()) << code;
        EXPECT_TRUE(texts.insert(text).second) << "text of " << code << " repeats: " << text;
    }
    EXPECT_NE(Graphics::error_text(-99).find("-99"), std::string::npos);
}

TEST_F(GraphicsTest, ColoursAreTakenModuloSixteen) {
    // 18 leaves 2 when divided by 16; below, 0x1F is 31 and leaves 15.
    graphics.set_color(18);
    EXPECT_EQ(graphics.color(), 2);
    graphics.put_pixel(1, 1, 0x1F);
    EXPECT_EQ(screen.pixel(1, 1), 15);
}

}  // namespace
}  // namespace quib::test
