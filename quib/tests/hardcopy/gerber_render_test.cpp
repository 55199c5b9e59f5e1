// The Gerber files as a board house's viewer sees them: each known circuit's copper layer
// rendered by gerbv at 1000 dpi must cover the expected rectangles, less the mitre cuts, plus
// the via pads, within one pixel (0.0254 mm).

#include <cstdio>
#include <string>
#include <vector>

#include "platform/headless/png_file.h"
#include "tests/hardcopy/gerber_circuits.h"
#include "tests/support/run_program.h"

namespace quib::test {
namespace {

constexpr double dots_per_inch = 1000.0;
constexpr double mm_per_pixel = 25.4 / dots_per_inch;

class GerberRenderTest : public GerberTest, public ::testing::WithParamInterface<GerberCircuit> {
protected:
    // The layer drawn white on black, the picture cut to the board from its bottom left
    // corner: column c covers board x from c·0.0254 mm, the bottom row lies on the bottom edge.
    Image render(const std::string& gerber_path) {
        const std::string png_path = folder.file("render.png");
        char window[64];
        std::snprintf(window, sizeof window, "%.6fx%.6f", side_mm / 25.4, side_mm / 25.4);
        const ProgramRun run =
            run_program("/usr/bin/gerbv", {"-x", "png", "--dpi=1000", "--border=0", "--origin=0x0",
                                           std::string("--window_inch=") + window, "--background=#000000",
                                           "--foreground=#FFFFFFFF", "-o", png_path, gerber_path});
        EXPECT_EQ(run.exit_code, 0) << "gerbv (scripts/install-deps installs it): " << run.standard_error;
        EXPECT_EQ(run.standard_error.find("rror"), std::string::npos) << run.standard_error;
        Image image;
        std::string error;
        EXPECT_TRUE(read_png(png_path, image, error)) << error;
        return image;
    }

    static bool lit(const Image& image, int column, int row) { return (image.at(column, row) & 0xFF) > 127; }
};

// Pixels whose whole neighbourhood of one pixel is copper (or bare) in the expected picture
// must be lit (or dark); the first few that are not are reported.
TEST_P(GerberRenderTest, CopperCoversTheExpectedShapesWithinOnePixel) {
    ExpectedCopper expected;
    GetParam().lay(*this, expected);
    ASSERT_EQ(write(), GerberOutcome::written) << state->messages.line(1) << state->messages.line(2);

    const Image image = render(folder.file("board-F_Cu.gbr"));
    // gerbv drops the last part pixel of the window.
    const int pixels = static_cast<int>(side_mm / mm_per_pixel);
    ASSERT_EQ(image.width, pixels);
    ASSERT_EQ(image.height, pixels);
    // The expected picture at every pixel's centre, with a frame of one pixel around it.
    const int w = image.width + 2;
    std::vector<char> copper(static_cast<std::size_t>(w * (image.height + 2)));
    for (int r = -1; r <= image.height; ++r) {
        for (int c = -1; c <= image.width; ++c) {
            const double x = (c + 0.5) * mm_per_pixel;
            const double y = side_mm - (image.height - r - 0.5) * mm_per_pixel;
            copper[static_cast<std::size_t>((r + 1) * w + c + 1)] = expected.copper_at(x, y);
        }
    }
    int wrong = 0;
    int lit_count = 0;
    std::string first_wrong;
    for (int r = 0; r < image.height; ++r) {
        for (int c = 0; c < image.width; ++c) {
            int copper_around = 0;
            for (int dr = 0; dr <= 2; ++dr) {
                for (int dc = 0; dc <= 2; ++dc) {
                    copper_around += copper[static_cast<std::size_t>((r + dr) * w + c + dc)];
                }
            }
            const bool is_lit = lit(image, c, r);
            lit_count += is_lit;
            if ((copper_around == 9 && !is_lit) || (copper_around == 0 && is_lit)) {
                if (wrong++ < 5) {
                    first_wrong += " (" + std::to_string((c + 0.5) * mm_per_pixel) + ", " +
                                   std::to_string(side_mm - (image.height - r - 0.5) * mm_per_pixel) +
                                   (is_lit ? ") lit" : ") dark");
                }
            }
        }
    }
    EXPECT_EQ(wrong, 0) << "pixels unlike the expected copper, at board mm:" << first_wrong;
    EXPECT_GT(lit_count, 0);
}

INSTANTIATE_TEST_SUITE_P(Circuits, GerberRenderTest, ::testing::ValuesIn(gerber_circuits()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quib::test
