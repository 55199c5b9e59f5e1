// PNG screenshots read back as exactly the rendered screen; no file when one cannot be written.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/headless/png_file.h"
#include "tests/support/temp_folder.h"

namespace quib::test {
namespace {

// Bars of all sixteen colours, a diagonal and some text: every palette entry is on screen.
Screen graphics_pattern(int driver, int mode, int background) {
    // Graphics draws into this screen, which outlives it and is returned with the drawing in it.
    Screen screen;
    Graphics graphics(screen);
    graphics.init(driver, mode);
    graphics.set_background(background);
    for (int colour = 0; colour < 16; ++colour) {
        graphics.set_fill_style(FillPattern::solid, colour);
        // Each bar is 40 pixels wide and both ends are included: colour 0 covers x 0 to 39 and
        // colour 15 covers 600 to 639, so sixteen bars span 640 pixels.
        graphics.bar(colour * 40, 0, colour * 40 + 39, 100);
    }
    graphics.set_color(15);
    // Runs from the bottom left corner up to row 101 at the right edge, one row below the bars, so
    // it crosses none of them.
    graphics.line(0, graphics.max_y(), graphics.max_x(), 101);
    graphics.out_text_xy(10, 120, "QUIB 0123");
    return screen;
}

Screen text_pattern() {
    Screen screen;
    Console console(screen);
    for (int colour = 0; colour < 16; ++colour) {
        console.set_text_colour(colour);
        // Sixteen writes of 11 characters make 176, more than two rows of 80. The three bytes
        // above 0x7F bring in glyphs outside ASCII.
        console.write("Colour \xEA\xB0\xDB ");
    }
    // Set past the console, so that a cell far from the written text, in row 25, has content too.
    screen.cell(40, 25) = TextCell{'X', 0x4E};
    return screen;
}

// Pixels of every colour in no order: the PNG is larger than a screen's ever is.
Screen noise_pattern() {
    Screen screen;
    Graphics graphics(screen);
    graphics.init(vga_driver, vga_hi_mode);
    // A fixed seed gives the same noise on every run, so a failure can be repeated.
    std::uint32_t state = 12345;
    for (std::uint8_t& pixel : screen.pixels) {
        state = state * 1103515245u + 12345u;
        // The shift binds before the mask, so this takes bits 16 to 19 and gives a colour from 0
        // to 15. The low bits of such a generator repeat after short cycles and would make the
        // noise easier to compress.
        pixel = static_cast<std::uint8_t>(state >> 16 & 15);
    }
    return screen;
}

struct PatternCase {
    const char* name = "";
    Screen screen;
};

TEST(WritePng, ReadsBackAsExactlyTheRenderedScreen) {
    const PatternCase cases[] = {
        {"VGA graphics", graphics_pattern(vga_driver, vga_hi_mode, 0)},
        {"EGA graphics on a blue background", graphics_pattern(ega_driver, ega_hi_mode, 1)},
        {"text mode", text_pattern()},
        {"noise that compresses poorly", noise_pattern()},
    };
    TempFolder folder;
    for (const PatternCase& row : cases) {
        const Image expected = render_screen(row.screen);
        // Every case writes to the same name, so from the second on the write also has to replace
        // the picture before it.
        const std::string path = folder.file("pattern.png");
        std::string error;
        ASSERT_TRUE(write_png(expected, path, error)) << row.name << ": " << error;
        Image read;
        ASSERT_TRUE(read_png(path, read, error)) << row.name << ": " << error;
        // The sizes must match before the pixel loop, which walks the expected bounds and would
        // index outside a smaller picture.
        ASSERT_EQ(read.width, expected.width) << row.name;
        ASSERT_EQ(read.height, expected.height) << row.name;
        int differing = 0;
        for (int y = 0; y < expected.height; ++y) {
            for (int x = 0; x < expected.width; ++x) {
                // Adds 1 for each differing pixel, so a bad picture gives one failure with a count
                // instead of one message per pixel.
                differing += read.at(x, y) != expected.at(x, y);
            }
        }
        EXPECT_EQ(differing, 0) << row.name << ": pixels that differ";
        EXPECT_EQ(folder.listing(), std::vector<std::string>{"pattern.png"}) << row.name << ": files left";
    }
}

TEST(WritePng, LeavesNoFileWhenItCannotWrite) {
    TempFolder folder;
    Image image;
    image.width = 2;
    image.height = 1;
    // One entry per pixel, 2 x 1 = 2, so the picture itself is valid and the path alone can make
    // the write fail.
    image.rgb = {0xFF0000, 0x00FF00};
    struct Case {
        std::string path;
        std::string error;
    };
    const Case cases[] = {
        {folder.file("missing/shot.png"),
         "cannot write the screenshot " + folder.file("missing/shot.png") + ": No such file or directory"},
        {folder.file("sub"), "cannot write the screenshot " + folder.file("sub") + ": Is a directory"},
    };
    // The cases above hold just path strings, so the directory can be made after them, but it must
    // exist before the loop. Nothing creates "missing".
    std::filesystem::create_directory(folder.file("sub"));
    for (const Case& row : cases) {
        std::string error;
        EXPECT_FALSE(write_png(image, row.path, error)) << row.path;
        EXPECT_EQ(error, row.error);
        EXPECT_EQ(folder.listing(), std::vector<std::string>{"sub"}) << row.path << ": files left";
    }
}

TEST(WritePng, RefusesAPictureWhoseSizeIsWrong) {
    TempFolder folder;
    Image image;
    image.width = 3;
    image.height = 2;
    // Three entries where 3 x 2 = 6 are needed.
    image.rgb = {1, 2, 3};
    std::string error;
    EXPECT_FALSE(write_png(image, folder.file("bad.png"), error));
    EXPECT_NE(error.find("size is wrong"), std::string::npos) << error;
    EXPECT_TRUE(folder.listing().empty());
}

TEST(WritePng, ReplacesAnOlderFileWhole) {
    TempFolder folder;
    const std::string path = folder.file("shot.png");
    // The stream is a temporary that closes at the end of this statement, so the old text is on
    // disk before write_png runs.
    std::ofstream(path) << "an older file much longer than nothing";
    Image image;
    image.width = 1;
    image.height = 1;
    image.rgb = {0x123456};
    std::string error;
    ASSERT_TRUE(write_png(image, path, error)) << error;
    Image read;
    ASSERT_TRUE(read_png(path, read, error)) << error;
    EXPECT_EQ(read.rgb, std::vector<std::uint32_t>{0x123456});
}

TEST(ReadPng, RefusesAFileThatIsNoPng) {
    TempFolder folder;
    const std::string path = folder.file("text.png");
    std::ofstream(path) << "not a picture";
    Image read;
    std::string error;
    EXPECT_FALSE(read_png(path, read, error));
    // rfind with position 0 can match at the start alone, so this checks the prefix and leaves the
    // reason after it open.
    EXPECT_EQ(error.rfind("cannot read the picture " + path + ": ", 0), 0u) << error;
}

}  // namespace
}  // namespace quib::test
