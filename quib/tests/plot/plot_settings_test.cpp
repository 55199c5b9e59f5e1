// The plot settings read and checked in their order, and the scales they give.
#include "plot/plot_settings.h"

#include <string>

#include "core/plot_field_index.h"
#include "tests/core/core_fixture.h"

namespace quib::test {
namespace {

// Fills the plot fields with text, runs check_plot_settings and looks at what it leaves in the
// program state and its two outputs. One test covers the limits and the message and field of each
// failure, one the parsed values and the scales derived from them, and one the point count, which
// is read without failing the check. Fields 0 to 5 are set before each call, because the check
// reads them all from the shared state.
class PlotSettings : public CoreTest {};

TEST_F(PlotSettings, AreReadAndCheckedInTheirOrder) {
    struct Case {
        const char* what;
        const char* du;
        const char* dl;
        const char* fl;
        const char* fu;
        const char* smith_radius;
        // Goes into sweep_mode; when true, negative x limits are accepted, but they must still be
        // in rising order.
        bool swept;
        int failing_field;  // −1: the check passes
        const char* line1;
        const char* line2;
    };
    const Case cases[] = {
        {"good", "0", "-30", "0", "10", "Smith radius 1.0", false, -1, "", ""},
        {"dB limits equal", "0", "0", "0", "10", "Smith radius 1.0", false, dl_field, "Must have", "dB(max) > dB(min)"},
        {"dB limits reversed", "-30", "0", "0", "10", "Smith radius 1.0", false, dl_field, "Must have",
         "dB(max) > dB(min)"},
        {"negative fl", "0", "-30", "-1", "10", "Smith radius 1.0", false, fl_field, "Must have", "frequency >= 0"},
        {"negative fu", "0", "-30", "0", "-1", "Smith radius 1.0", false, fu_field, "Must have", "frequency >= 0"},
        {"negative limits of a swept quantity", "0", "-30", "-3", "-1", "Smith radius 1.0", true, -1, "", ""},
        {"x limits equal", "0", "-30", "5", "5", "Smith radius 1.0", false, fu_field, "Plot must have",
         "x_max > x_min"},
        {"x limits reversed, swept", "0", "-30", "-1", "-3", "Smith radius 1.0", true, fu_field, "Plot must have",
         "x_max > x_min"},
        {"zero Smith radius", "0", "-30", "0", "10", "Smith radius 0", false, smith_radius_field, "The Smith chart",
         "radius must be >0"},
        {"no Smith radius", "0", "-30", "0", "10", "Smith radius ", false, smith_radius_field, "The Smith chart",
         "radius must be >0"},
        {"du not a number", "x", "-30", "0", "10", "Smith radius 1.0", false, du_field, "", "Number is missing"},
        {"fl not a number", "0", "-30", "1-2", "10", "Smith radius 1.0", false, fl_field, "", "Invalid number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The array follows the field indexes, so its order must stay du, dl, fl, fu, points,
        // Smith radius.
        const char* texts[] = {c.du, c.dl, c.fl, c.fu, "Points 51", c.smith_radius};
        for (int k = 0; k < 6; ++k) {
            state->plot_fields[static_cast<std::size_t>(k)].text.assign(texts[k]);
        }
        state->sweep_mode = c.swept;
        state->messages.clear();
        // Cleared so that the field found after a failure was set by this call and not by an
        // earlier row.
        state->current_field = nullptr;
        PlotScales scales;
        PointCount points;
        const bool passed = check_plot_settings(*state, scales, points);
        EXPECT_EQ(passed, c.failing_field < 0);
        // The loop does not set error_flag itself, so a passing row that follows failing ones also
        // shows that the flag does not stick.
        EXPECT_EQ(state->error_flag, !passed);
        EXPECT_EQ(state->messages.line(1), c.line1);
        EXPECT_EQ(state->messages.line(2), c.line2);
        if (!passed) {
            EXPECT_EQ(state->current_field, &state->plot_fields[static_cast<std::size_t>(c.failing_field)]);
        }
    }
}

TEST_F(PlotSettings, GiveTheValuesAndTheScalesOfThePlotArea) {
    const char* texts[] = {"10", "-50", "1.5", "3.5", "Points 5", "Smith radius 2.5"};
    for (int k = 0; k < 6; ++k) {
        state->plot_fields[static_cast<std::size_t>(k)].text.assign(texts[k]);
    }
    // The corners are (100, 200) and (500, 320), an area 400 pixels wide and 120 high.
    state->screen_layout.plot_area = PixelArea{100, 200, 500, 320};
    PlotScales scales;
    PointCount points;
    state->max_points = 1000;
    ASSERT_TRUE(check_plot_settings(*state, scales, points));
    EXPECT_EQ(points, 5);
    EXPECT_EQ(state->plot.du, 10.0);
    EXPECT_EQ(state->plot.dl, -50.0);
    EXPECT_EQ(state->plot.fl, 1.5);
    EXPECT_EQ(state->plot.fu, 3.5);
    EXPECT_EQ(state->plot.smith_radius, 2.5);
    // Pixels per unit: 400 over 3.5 - 1.5 = 2 gives 200 along x, and 120 over 10 - (-50) = 60 dB
    // gives 2 along y. The tolerance of 0.6 is a hundredth of the 60 dB range.
    EXPECT_DOUBLE_EQ(scales.x_scale, 400.0 / 2.0);
    EXPECT_DOUBLE_EQ(scales.y_scale, 120.0 / 60.0);
    EXPECT_DOUBLE_EQ(scales.db_tolerance, 0.6);
}

// A bad count fails no check: only an ordinary sweep needs it, and refuses it after its own
// checks; the fields, the messages and the current field are left alone.
TEST_F(PlotSettings, ReadThePointCountWithoutFailingOnIt) {
    struct Case {
        const char* text;
        PointCount points;
    };
    // The fraction is dropped before the range is checked: 1000.5 becomes 1000 and passes, 0.5
    // becomes 0 and does not. Accepted counts run from 1 to max_points, and a number too large for
    // an int gives no count instead of a wrapped one.
    const Case cases[] = {
        {"Points 1", 1},
        {"Points 3.9", 3},
        {"Points 1000", 1000},
        {"Points 1000.5", 1000},
        {"Points 0", std::nullopt},
        {"Points -2", std::nullopt},
        {"Points 0.5", std::nullopt},
        {"Points 1001", std::nullopt},
        {"Points 99999999999999999999999999", std::nullopt},
        {"Points x", std::nullopt},
        {"Points ", std::nullopt},
    };
    state->max_points = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const char* texts[] = {"0", "-30", "0", "10", c.text, "Smith radius 1.0"};
        for (int k = 0; k < 6; ++k) {
            state->plot_fields[static_cast<std::size_t>(k)].text.assign(texts[k]);
        }
        state->messages.clear();
        state->current_field = nullptr;
        PlotScales scales;
        // No row expects 77, so a call that left points unwritten would fail, also where the
        // answer is no count.
        PointCount points = 77;
        EXPECT_TRUE(check_plot_settings(*state, scales, points));
        EXPECT_EQ(points, c.points);
        EXPECT_FALSE(state->error_flag);
        EXPECT_EQ(state->messages.line(2), "");
        EXPECT_EQ(state->current_field, nullptr);
    }
}

}  // namespace
}  // namespace quib::test
