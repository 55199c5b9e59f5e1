// The plot window: the filter drawn, refused fields, markers, =, the large chart, EGA.
#include <gtest/gtest.h>

#include <string>

#include "core/plot_field_index.h"
#include "plot/impedance.h"
#include "plot/markers.h"
#include "plot/plot_fields.h"
#include "plot/plot_window.h"
#include "screen/screen_layouts.h"
#include "tests/plot/plot_fixture.h"
#include "tests/support/screen_text.h"

namespace quib::test {
namespace {

constexpr int message_row = 11;

// The message area as the screen showed it while the window waited for its last key.
std::string shown_messages(const Screen& screen) {
    // The three rows are joined by bars, and an empty row still leaves its bar. A time in the
    // middle row alone therefore reads "|Time    0.0 secs|", which also fixes the row a message
    // stands in.
    std::string text;
    for (int row = message_row; row < message_row + 3; ++row) {
        std::string line = cell_text(screen, row, 2, 23);
        line.erase(0, line.find_first_not_of(' '));
        text += (row > message_row ? "|" : "") + line;
    }
    return text;
}

class PlotWindowTest : public PlotTest {
protected:
    const Screen& waiting_screen() const { return test_platform->backend.last_presented; }
};

TEST_F(PlotWindowTest, DrawsTheFilterAndLeavesTheMarkersAtTheDesignFrequency) {
    ASSERT_TRUE(load_design(reference_design));
    // 201 points have the indices 0 to 200, so the marker expected at 100 stands in the middle of
    // the sweep, which here is 2 GHz.
    set_field(points_field, "Points 201");
    run_plot("p");
    // The README's picture (docs/quib-plot.png) is this screen.
    save_screenshot("quib-plot.png");
    EXPECT_TRUE(state->plot_shown);
    EXPECT_TRUE(state->sdata_present);
    EXPECT_EQ(state->plot_view.marker_index, 100);
    EXPECT_EQ(shown_messages(waiting_screen()), "|Time    0.0 secs|");
    EXPECT_EQ(cell_text(waiting_screen(), 8, 2, 23), "f  2.0000GHz");
    EXPECT_EQ(messages(), "||") << "leaving clears the message area";
}

TEST_F(PlotWindowTest, RefusedPlotFieldsDropTheStoredResults) {
    struct Case {
        const char* what;
        int field;
        const char* text;
        const char* shown;
        int failing;
    };
    const Case cases[] = {
        {"du = dl", du_field, "-40", "Must have|dB(max) > dB(min)|", dl_field},
        {"negative fl", fl_field, "-1", "Must have|frequency >= 0|", fl_field},
        {"fu below fl", fu_field, "0", "Plot must have|x_max > x_min|", fu_field},
        {"Smith radius 0", smith_radius_field, "Smith radius 0", "The Smith chart|radius must be >0|",
         smith_radius_field},
        {"no points", points_field, "Points 0", "Invalid number|of points|", points_field},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        draw(stepped_impedance_low_pass(21));
        run_plot("p");
        ASSERT_TRUE(state->sdata_present);
        set_field(c.field, c.text);
        run_plot("p");
        EXPECT_FALSE(state->sdata_present);
        EXPECT_FALSE(state->plot_shown);
        EXPECT_EQ(shown_messages(waiting_screen()), c.shown);
        EXPECT_EQ(state->current_field, &state->plot_fields[static_cast<std::size_t>(c.failing)]);
    }
}

// The sweep puts the cursor on the field it blames; typing there must start at that field's
// own edit start, not at the offset the cursor had in the field the plot was asked from.
TEST_F(PlotWindowTest, TheSweepsFieldTakesTheCursorAtItsEditStart) {
    struct Case {
        const char* what;
        const char* second_s_field;
        const char* typed_into;
        int field;
    };
    // The typed 5 replaces the first character of the number: "Points 21" becomes "Points 51" and
    // a radius of 1.0 becomes 5.0. At the offset brought along from the S field it would land
    // inside the label. In the first case S21 is enough for a plot although the other field asks
    // for S33; in the second neither field can be plotted.
    const Case cases[] = {
        {"a plot ends on the points field", "S21", "Points 51", points_field},
        {"no pair of Sij blames the Smith radius", "S33", "Smith radius 5.0", smith_radius_field},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        draw(stepped_impedance_low_pass(21));
        set_field(6, "S33");
        set_field(7, c.second_s_field);
        run_plot("Down Down Down Right p 5");  // from the second S field, its cursor after "S2"
        EXPECT_EQ(plot_field(*state, c.field).text.view(), c.typed_into);
    }
}

TEST_F(PlotWindowTest, MarkersWrapAtBothEnds) {
    draw(stepped_impedance_low_pass(11));
    struct Case {
        const char* keys;
        int index;
        const char* x_value;
    };
    // Eleven points from 0 to 4 GHz lie 0.4 GHz apart, and a plot puts the marker back at index 5.
    // Five steps up reach index 10, and the sixth wraps to 0; downwards the fifth reaches 0 and
    // the sixth wraps to 10.
    const Case cases[] = {
        {"p", 5, "f  2.0000GHz"},
        {"p PgUp PgUp PgUp PgUp PgUp", 10, "f  4.0000GHz"},
        {"p PgUp PgUp PgUp PgUp PgUp PgUp", 0, "f  0.0000GHz"},
        {"p PgDn PgDn PgDn PgDn PgDn PgDn", 10, "f  4.0000GHz"},
        {"p F10 PgUp F10", 6, "f  2.4000GHz"},  // moved under the help, shown when it goes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        run_plot(c.keys);
        EXPECT_EQ(state->plot_view.marker_index, c.index);
        EXPECT_EQ(cell_text(waiting_screen(), 8, 2, 23), c.x_value);
    }
}

TEST_F(PlotWindowTest, EqualsReadsOutReflectionsOnly) {
    draw(stepped_impedance_low_pass(21));  // S11 is the first S field, S21 the second
    struct Case {
        const char* keys;
        bool beeps;
        const char* first_line;
    };
    // The order matters, because the cases share one circuit. The case that types 1 leaves the
    // text of the second S field changed, so no later case may count on S21 there. It beeps
    // because the stored values still belong to S21, whatever the text now says.
    const Case cases[] = {
        {"=", true, ""},                      // no plot yet
        {"p Down Down =", false, "Rs:"},      // S11, impedance grid
        {"p Down Down Tab =", false, "Rp:"},  // admittance grid
        {"p Down Down Down =", true, ""},     // S21
        {"p Down Down Down 1 =", true, ""},   // S21's values under a text edited to S11
        {"p =", true, ""},                    // the points field
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        // The first case needs a state without a plot, and the Tab case leaves the admittance grid
        // on for the cases after it, so both are reset.
        state->plot_shown = false;
        state->plot_view.admittance_chart = false;
        const std::size_t before = beeps();
        run_plot(c.keys);
        const std::string line = cell_text(waiting_screen(), message_row, 2, 23);
        EXPECT_EQ(line.substr(0, 3), c.first_line);
        // The plot itself beeps once with its time.
        const std::size_t plot_beeps = std::string(c.keys).starts_with("p") ? 1 : 0;
        // For "p Down Down Down =" two beeps are expected, one for the plot and one for the
        // refusal.
        EXPECT_EQ(beeps() - before, plot_beeps + (c.beeps ? 1 : 0));
    }
}

// A swept part quantity: the axis names it and its unit stands behind both limits; the
// read-out's L or C is at fd, where the analysis ran, not at the swept value.
TEST_F(PlotWindowTest, ASweptQuantityLabelsTheAxisAndReadsOutAtTheDesignFrequency) {
    ASSERT_TRUE(load_design(std::string(QUIB_SOURCE_DIR) + "/quib/tests/app/data/swept_impedance.qib"));
    ASSERT_TRUE(state->sweep_mode);
    run_plot("p Down Down =");
    const Screen& screen = waiting_screen();
    const PartEntry& fl = plot_field(*state, fl_field);
    const PartEntry& fu = plot_field(*state, fu_field);
    const std::string unit(state->sweep_parameter.unit_label.view());
    // An empty unit would make the comparisons below pass on nothing.
    ASSERT_FALSE(unit.empty());
    // The unit of the lower limit follows directly on its text and moves with the text's length,
    // while that of the upper limit starts at the field's anchor column.
    const int fl_end = fl.column + static_cast<int>(fl.text.size());
    EXPECT_EQ(cell_text(screen, fl.row, fl_end, fl_end + static_cast<int>(unit.size()) - 1), unit);
    EXPECT_EQ(cell_text(screen, fu.row, fu.anchor_column, fu.anchor_column + static_cast<int>(unit.size()) - 1), unit);
    EXPECT_NE(cell_text(screen, fl.row).find("Part a : " + unit), std::string::npos);

    const SweepPoint* point = marker_point(*state, 0);
    ASSERT_NE(point, nullptr);
    const double fd_hz = state->board.value(BoardParam::fd) * 1e9;
    // At fd itself a read-out based on the swept value would look the same, and the test could not
    // tell them apart.
    ASSERT_NE(marker_x(*state), state->board.value(BoardParam::fd)) << "the marker must not stand at fd itself";
    // The last argument asks for the impedance form, as Tab was not pressed. The third line is the
    // one compared, with leading blanks removed on both sides.
    const auto expected =
        impedance_lines(Complex{point->re, point->im}, state->board.value(BoardParam::zd), fd_hz, false);
    std::string third = cell_text(screen, message_row + 2, 2, 23);
    third.erase(0, third.find_first_not_of(' '));
    std::string wanted = expected[2];
    wanted.erase(0, wanted.find_first_not_of(' '));
    EXPECT_EQ(third, wanted);
}

TEST_F(PlotWindowTest, TheLargeChartSkipsTheDbFieldsAndItsShrinkingRebuildsTheLayout) {
    draw(stepped_impedance_low_pass(21));
    queue_keys("p Up Up Up Up");   // from the points field back to du
    queue_keys("Alt+S Up Up Up");  // the cursor moved to points: fu, fl, then the last S field
    queue_keys("Alt+S");
    state->last_key = 188;
    plot_window(*state);
    EXPECT_EQ(state->current_field, &state->plot_fields[first_s_field + 3]) << "the ring skips du and dl";
    EXPECT_FALSE(state->large_chart_shown);
    EXPECT_FALSE(state->live_input) << "the layout is being rebuilt";
    EXPECT_EQ(state->last_key, 187) << "through the layout window";
    EXPECT_EQ(state->replay.saved_key, 188) << "and back to the plot window afterwards";
}

TEST_F(PlotWindowTest, TimeDomainRefusals) {
    struct Case {
        const char* what;
        bool swept;
        bool large;
        const char* shown;
    };
    const Case cases[] = {
        {"swept quantity", true, false, "Frequency|sweep needed|for time plot"},
        {"large chart", false, true, "Unavailable|with large|Smith chart"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        draw(stepped_impedance_low_pass(21));
        state->sweep_mode = c.swept;
        state->large_chart_shown = c.large;
        // The size of the chart decides which fields are on the screen, so they are placed again
        // after the flag is set.
        place_plot_fields(*state);
        // Cleared beforehand, so that a sweep run in spite of the refusal would show.
        state->analysis_valid = false;
        queue_keys("i F1");
        state->last_key = 188;
        plot_window(*state);
        EXPECT_FALSE(state->analysis_valid) << "nothing was swept";
        EXPECT_FALSE(state->sdata_present);
        EXPECT_EQ(shown_messages(waiting_screen()), c.shown);
    }
}

TEST_F(PlotWindowTest, OnEgaTheFieldsStandBesideThePlotAndAltSBeeps) {
    // The graphics mode and the layout must be in place before the circuit is drawn, since drawing
    // also places the plot fields on the screen.
    state->platform.graphics.init(ega_driver, ega_hi_mode);
    load_screen_layout(*state, ega_screen_layout());
    draw(stepped_impedance_low_pass(21));
    const std::size_t before = beeps();
    run_plot("p Alt+S");
    save_screenshot("plot-ega.png");
    EXPECT_FALSE(state->large_chart_shown);
    EXPECT_EQ(beeps() - before, 2u) << "the time of the plot, then Alt+S";
    const Screen& screen = waiting_screen();
    EXPECT_EQ(cell_text(screen, 15, 57, 78), "Points 21");
    EXPECT_EQ(cell_text(screen, 17, 59, 78).substr(0, 3), "S11");
    // The frequency has three decimals on this screen, where the VGA tests above expect four.
    EXPECT_EQ(cell_text(screen, 21, 57, 78), "f  2.000GHz");
}

// The help covers the points, Smith radius and S fields: a key that edits a field first brings
// them back, then acts on the field now in view; other keys leave the help. The field cursor
// never blinks over the help text.
TEST_F(PlotWindowTest, AnEditingKeyUnderTheHelpBringsTheFieldsBackFirst) {
    struct Case {
        const char* keys;
        int current;          // the current field afterwards
        const char* top_row;  // the area's first row while the next key (F3) is awaited
    };
    const char* help_line = "\x1b \x1a \x18 \x19   cursor";
    const Case cases[] = {
        {"F10", points_field, help_line},
        {"F10 x", points_field, help_line},
        {"F10 PgUp", points_field, help_line},
        {"F10 7", points_field, "Points 701"},
        {"F10 Down", smith_radius_field, "Points 201"},
        {"F10 Right 5", points_field, "Points 251"},
        {"F10 Ins", points_field, "Points 201"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        draw(stepped_impedance_low_pass(11));
        set_field(points_field, "Points 201");
        run_plot(std::string("p ") + c.keys);
        EXPECT_EQ(state->current_field, &plot_field(*state, c.current));
        const CellArea& area = state->screen_layout.plot_fields;
        EXPECT_EQ(cell_text(waiting_screen(), area.top, area.left, area.right), c.top_row);
    }
}

TEST_F(PlotWindowTest, KeysWithoutAMeaningBeep) {
    draw(stepped_impedance_low_pass(21));
    const std::size_t before = beeps();
    // No plot is asked for, so no beep for its time enters the count.
    run_plot("x F2");
    EXPECT_EQ(beeps() - before, 1u) << "x beeps, the window's own F2 does not";
}

}  // namespace
}  // namespace quib::test
