// The plot's views: the Smith chart grid, dB curves, markers and read-outs, the large chart.
#include <gtest/gtest.h>

#include <string>

#include "plot/curves.h"
#include "plot/plot_fields.h"
#include "plot/smith_chart.h"
#include "tests/plot/plot_fixture.h"
#include "tests/support/screen_text.h"

namespace quib::test {
namespace {

constexpr int grid = 2;
constexpr int circle = 10;
constexpr int cx = 527;
constexpr int cy = 114;
constexpr int r = 108;

// A matched 50 Ω line of 90° at fd = 2 GHz from connector 1 to 2: S21 = 0 dB everywhere.
LineCircuit matched_line(int points) {
    LineCircuit circuit;
    circuit.name = "matched line";
    circuit.lines = {{50.0, 90.0}};
    circuit.placements = {{0, 1, 2}};
    circuit.connectors = {{1, 1}, {2, 2}};
    circuit.fields = {"S21", "S11"};
    circuit.points = points;
    return circuit;
}

TEST_F(PlotTest, SmithChartGridFollowsTheRadius) {
    struct Case {
        const char* what;
        const char* radius;
        bool admittance;
        int x;
        int y;
        int colour;
    };
    const Case cases[] = {
        {"outer circle, left", "Smith radius 1", false, cx - r, cy, circle},
        {"outer circle, right", "Smith radius 1", false, cx + r, cy, circle},
        {"outer circle, top", "Smith radius 1", false, cx, cy - r, circle},
        {"outer circle, bottom", "Smith radius 1", false, cx, cy + r, circle},
        {"rho = 1, top", "Smith radius 1", false, cx + r / 2, cy - r / 2, grid},
        {"rho = 1 mirrored", "Smith radius 1", true, cx - r / 2, cy - r / 2, grid},
        {"rho = 2, top", "Smith radius 1", false, cx + 72, cy - 36, grid},
        {"mirror leaves the other side", "Smith radius 1", true, cx + 72, cy - 36, 0},
        {"real axis", "Smith radius 1", false, cx - r / 3, cy, grid},
        {"no unit circle at sr = 1 inside", "Smith radius 1", false, cx, cy - r / 2 - 1, 0},
        {"unit circle at sr = 2", "Smith radius 2", false, cx, cy - r / 2, circle},
        {"rho = 1 at sr = 2", "Smith radius 2", false, cx + r / 4, cy - r / 4, grid},
        {"sr = 0.2: rho = 1 through the centre's neighbourhood", "Smith radius 0.2", false, cx + 1, cy - 23, grid},
        {"sr = 0.2: the centre tick", "Smith radius 0.2", false, cx, cy - 3, grid},
        {"sr = 20: no grid", "Smith radius 20", false, cx + r / 2, cy - r / 2, 0},
        {"corner mark", "Smith radius 1", false, cx - r + 2, cy - r, circle},
        {"outside the circle stays black", "Smith radius 1", false, cx - r + 8, cy - r + 8, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        draw(matched_line(11));
        set_field(smith_radius_field, c.radius);
        state->plot_view.admittance_chart = !c.admittance;
        run_plot("Tab");  // the chart alone, no results
        EXPECT_EQ(pixel(c.x, c.y), c.colour) << "at (" << c.x << ", " << c.y << ")";
    }
}

TEST_F(PlotTest, ADbCurveAndItsMarkersWithTheReadOut) {
    draw(matched_line(41));
    set_field(du_field, "10");
    run_plot("p");
    // 0 dB within 10 to -40 on 215 pixels.
    const int y = 460 - 172;
    const int x_fd = 242 + 183;
    EXPECT_EQ(pixel(300, y), 12) << "S21, the first field's colour";
    EXPECT_EQ(pixel(x_fd - 3, y - 3), 12) << "the square marker at fd";
    EXPECT_EQ(pixel(x_fd - 3, y - 4), 0);
    EXPECT_TRUE(state->plot_view.markers[1].shown);
    const Screen& screen = test_platform->platform.screen;
    EXPECT_EQ(cell_text(screen, 4, 4, 23), "S21   0.00dB -90.0\xf8");
    EXPECT_EQ(cell_text(screen, 5, 4, 23), "S11   0") << "no reflection at all";
    // On the chart S21 = -j at fd: the bottom of the unit circle.
    EXPECT_EQ(pixel(cx - 3, cy + r - 3), 12);
}

TEST_F(PlotTest, ACurveAboveTheDbRangeRunsToFivePixelsAboveThePlotWithoutAMarker) {
    draw(matched_line(41));
    set_field(du_field, "-10");  // 0 dB is 33 % of the range above it
    run_plot("p");
    EXPECT_EQ(pixel(300, 240), 12);
    for (int y = 246; y < 460; ++y) {
        ASSERT_NE(pixel(300, y), 12) << y;
    }
    EXPECT_FALSE(state->plot_view.markers[1].shown) << "no marker off the plot";
    EXPECT_TRUE(state->plot_view.markers[0].shown) << "the chart still has it";
}

TEST_F(PlotTest, ValuesBeyondTheChartAreNotOnIt) {
    draw(matched_line(41));
    set_field(smith_radius_field, "Smith radius 0.5");
    run_plot("p");
    EXPECT_FALSE(state->plot_view.markers[0].shown) << "|S21| = 1 lies beyond 1.02 · 0.5";
    state->plot.smith_radius = 1.0;
    EXPECT_TRUE(chart_spot(*state, Complex{1.0199, 0.0}).on_chart);
    EXPECT_FALSE(chart_spot(*state, Complex{1.02, 0.0}).on_chart);
    EXPECT_FALSE(chart_spot(*state, Complex{0.0, -1.03}).on_chart);
}

TEST_F(PlotTest, CurvesRedrawnOverFarLimitsStayOnThePlot) {
    draw(matched_line(41));
    run_plot("p");
    set_field(fu_field, "0.000000000001");  // the points now lie far beyond any pixel coordinate
    run_plot("Tab");
    EXPECT_TRUE(state->plot_shown);
    EXPECT_EQ(pixel(300, 245), 12) << "the first point's line runs off to the right";
}

// Leaving the window shrinks the large chart, which erases the circuit to rebuild it from the
// recorded keys; each run draws it again and types live keys.
class LargeChartTest : public PlotTest {
protected:
    void draw_again() {
        state->live_input = true;
        draw(matched_line(11));
    }
};

// The limits beside the large chart stand on the screen's last row: writing its last cell
// would scroll the whole screen up one row, chart and windows alike.
TEST_F(LargeChartTest, StandsWhereItIsDrawn) {
    const int centre_x = 416;
    const int centre_y = 230;
    struct Case {
        const char* what;
        const char* keys;
    };
    const Case cases[] = {
        {"without results", "Alt+S"},
        {"with results", "p Alt+S"},
        {"typing in fu", "Alt+S Up Right 0"},
        {"Tab there and back", "Alt+S Tab Tab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        draw_again();
        run_plot(c.keys);
        // The screen while the window waited with the chart enlarged.
        const Screen& screen = test_platform->backend.last_presented;
        EXPECT_EQ(screen.pixel(centre_x - 150, centre_y), grid) << "the real axis";
        EXPECT_EQ(screen.pixel(centre_x - 150, centre_y - 14), 0) << "one row higher";
        EXPECT_EQ(screen.pixel(centre_x, centre_y - 217), circle) << "the top of the outer circle";
        EXPECT_EQ(cell_text(screen, 33, 25, 29), "Start");
        EXPECT_EQ(cell_text(screen, 34, 25, 40).substr(0, 1), "0") << "fl under it";
    }
}

// The chart covers neither the help text nor the field list's place, so the help stays until
// F10 takes it away; the window's label, on the frame the chart covers, stays off the chart.
TEST_F(LargeChartTest, LeavesTheHelpTextBesideIt) {
    draw_again();
    run_plot("p F10 Alt+S");
    const Screen& screen = test_platform->backend.last_presented;
    EXPECT_EQ(cell_text(screen, 3, 2, 23), "p,Ctrl-p,o plot, tune");
    EXPECT_EQ(cell_text(screen, 34, 25, 40), "0") << "fl beside the chart";
    for (const char* keys : {"p Alt+S F10", "p Alt+S F10 F10"}) {
        SCOPED_TRACE(keys);
        draw_again();
        run_plot(keys);
        const PartEntry& label = state->window_labels[window_plot - 1];
        const Screen& shown = test_platform->backend.last_presented;
        EXPECT_EQ(cell_text(shown, label.row, label.column, label.column + 10).find("PLOT"), std::string::npos);
        EXPECT_EQ(cell_text(shown, 34, 25, 40), "0") << "fl beside the chart";
    }
}

// The large chart covers the rectangular plot: the pixels saved under its markers belong to a
// picture no longer shown, and restoring them would stamp bits of the old curves on the chart.
TEST_F(LargeChartTest, KeepsNoMarkersOfTheCoveredPlot) {
    draw(matched_line(11));
    run_plot("p");
    const SavedMarker covered = state->plot_view.markers[1];
    ASSERT_TRUE(covered.shown);
    const auto box = [&](const Screen& screen) {
        std::string pixels;
        for (int y = covered.y - 4; y <= covered.y + 4; ++y) {
            for (int x = covered.x - 4; x <= covered.x + 4; ++x) {
                pixels += static_cast<char>('0' + screen.pixel(x, y));
            }
        }
        return pixels;
    };
    state->sdata_present = false;
    state->plot_shown = false;
    run_plot("Alt+S");
    const std::string chart_alone = box(test_platform->backend.last_presented);
    draw_again();
    run_plot("p Alt+S");
    EXPECT_EQ(box(test_platform->backend.last_presented), chart_alone);
}

}  // namespace
}  // namespace quib::test
