// An HP-GL file as a plotter draws it: rendered by hp2xx at true size and 254 dpi (one pixel
// is 0.1 mm, so at p = 1 a board millimetre is 10 pixels), the outlines must lie where the
// circuit puts them relative to one another.

#include <algorithm>
#include <cmath>
#include <string>

#include "hardcopy/hpgl.h"
#include "platform/headless/png_file.h"
#include "tests/hardcopy/artwork_fixture.h"
#include "tests/support/run_program.h"

namespace quib::test {
namespace {

constexpr int pixels_per_mm = 10;

class HpglRenderTest : public ArtworkTest {
protected:
    // The drawing hp2xx makes of the file; without -N it would fit the page to the drawing.
    Image render(const std::string& hpgl_path) {
        const std::string png_path = folder.file("plot.png");
        const ProgramRun run =
            run_program("/usr/bin/hp2xx", {"-N", "-t", "-d", "254", "-m", "png", "-f", png_path, hpgl_path});
        EXPECT_EQ(run.exit_code, 0) << "hp2xx (scripts/install-deps installs it): " << run.standard_error;
        Image image;
        std::string error;
        EXPECT_TRUE(read_png(png_path, image, error)) << error;
        return image;
    }

    // Board y runs along the plotter's X axis (to the right in the picture), board x along
    // its Y axis (up the picture).
    // Sets where board points fall in the picture from the inked extent, whose centre is the
    // centre of the drawing's board extent; the extent must be as large as the board's.
    void register_drawing(const Image& image, double least_y, double greatest_y, double least_x, double greatest_x) {
        int left = image.width;
        int right = -1;
        int top = image.height;
        int bottom = -1;
        for (int r = 0; r < image.height; ++r) {
            for (int c = 0; c < image.width; ++c) {
                if (inked(image, c, r)) {
                    left = std::min(left, c);
                    right = std::max(right, c);
                    top = std::min(top, r);
                    bottom = std::max(bottom, r);
                }
            }
        }
        EXPECT_NEAR(right - left, (greatest_y - least_y) * pixels_per_mm, slack_px);
        EXPECT_NEAR(bottom - top, (greatest_x - least_x) * pixels_per_mm, slack_px);
        centre_column_ = (left + right) / 2.0;
        centre_row_ = (top + bottom) / 2.0;
        centre_y_mm_ = (least_y + greatest_y) / 2;
        centre_x_mm_ = (least_x + greatest_x) / 2;
    }

    static bool inked(const Image& image, int column, int row) { return (image.at(column, row) & 0xFF) < 128; }

    bool ink_near(const Image& image, double x_mm, double y_mm) const {
        const auto column = static_cast<int>(std::lround(centre_column_ + (y_mm - centre_y_mm_) * pixels_per_mm));
        const auto row = static_cast<int>(std::lround(centre_row_ - (x_mm - centre_x_mm_) * pixels_per_mm));
        for (int dy = -slack_px; dy <= slack_px; ++dy) {
            for (int dx = -slack_px; dx <= slack_px; ++dx) {
                const int c = column + dx;
                const int r = row + dy;
                if (c >= 0 && r >= 0 && c < image.width && r < image.height && inked(image, c, r)) {
                    return true;
                }
            }
        }
        return false;
    }

    // Ink all along the board segment from (x1, y1) to (x2, y2); the first point missed.
    std::string missed_on(const Image& image, double x1, double y1, double x2, double y2) const {
        for (int k = 0; k <= 20; ++k) {
            const double t = k / 20.0;
            const double x = x1 + (x2 - x1) * t;
            const double y = y1 + (y2 - y1) * t;
            if (!ink_near(image, x, y)) {
                return "no ink at board (" + std::to_string(x) + ", " + std::to_string(y) + ")";
            }
        }
        return "";
    }

    // The pen's width and the renderer's rounding, in pixels.
    static constexpr int slack_px = 2;
    double centre_column_ = 0.0;
    double centre_row_ = 0.0;
    double centre_x_mm_ = 0.0;
    double centre_y_mm_ = 0.0;
};

// Connector 1 at (0, 20) joins a node at (10, 30), from which a line 20 mm long and 4 mm wide
// runs right: the path turns down at x = 10 with its mitre, the node's bend has its own.
TEST_F(HpglRenderTest, OutlinesAndMitresLieWhereTheCircuitPutsThem) {
    use_board(ArtworkFormat::hpgl_file, 40.0, 0.6);
    state->board.p = 1.0;
    set_model_row(0, 't', 20, 4);
    CircuitBuilder circuit(program());
    circuit.connector(1, 1);
    circuit.part(0, {1, 2});
    circuit.build();
    place(circuit, {{1, {10, 30}}, {2, {30, 30}}});
    const std::string path = folder.file("bend.hpg");
    test_platform->type_text(path + "\r\r");
    hpgl_command(*state);
    ASSERT_EQ(state->messages.line(1), "HP-GL data");

    const Image image = render(path);
    // The drawing spans board y 19 (the path's edge along the connector's row) to 32 (the
    // line's far edge) and board x 0 (the connector) to 30 (the line's end).
    register_drawing(image, 19.0, 32.0, 0.0, 30.0);

    struct Segment {
        const char* what;
        double x1, y1, x2, y2;
    } const segments[] = {
        {"line, near edge", 10, 28, 30, 28},
        {"line, far edge", 10, 32, 30, 32},
        {"line, start", 10, 28, 10, 32},
        {"line, end", 30, 28, 30, 32},
        {"path along the row, top", 0, 19, 10, 19},
        {"path along the row, bottom", 0, 21, 10, 21},
        {"path at the connector", 0, 19, 0, 21},
        {"path down the column, left", 9, 20, 9, 30},
        {"path down the column, right", 11, 20, 11, 30},
        {"path's mitre", 8.6, 19, 11, 21.4},
        {"node's mitre", 11.4, 32, 9, 27.2},
    };
    for (const Segment& s : segments) {
        EXPECT_EQ(missed_on(image, s.x1, s.y1, s.x2, s.y2), "") << s.what;
    }
    EXPECT_FALSE(ink_near(image, 20, 30)) << "outlines only: the line's middle stays white";
    EXPECT_FALSE(ink_near(image, 5, 25)) << "nothing between the path and the line";
}

}  // namespace
}  // namespace quib::test
