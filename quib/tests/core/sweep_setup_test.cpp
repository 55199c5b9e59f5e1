// The sweep set-up: the ordinary and the time-domain grid, the points refused and asked.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/plot_field_index.h"
#include "core/sweep.h"
#include "tests/core/sweep_fixture.h"

namespace quib::test {
namespace {

class SweepGridTest : public SweepTest {
protected:
    // Both grid tests start from this one drawn circuit. They then change only plot settings and
    // the answer to the question, so the same state carries over from case to case.
    void SetUp() override { draw(through_line(2, 0.0, 4.0)); }

    // The time-domain question is answered with `answer`; the lines asked are kept.
    void answer_with(std::string answer) {
        // The hook outlives this call, so it holds its own copy of `answer`. It overwrites `asked`
        // each time, so after a sweep `asked` shows the last question, its two lines joined by a
        // bar.
        state->hooks.ask = [this, answer](ProgramState&, std::string_view line1, std::string_view line2) {
            asked = std::string(line1) + "|" + std::string(line2);
            return answer;
        };
    }
    std::string asked;
};

TEST_F(SweepGridTest, OrdinaryGridRunsFromFlToExactlyFu) {
    // Seven points have six intervals between them, hence the division by 6 and not by 7.
    const double step_7 = (0.9 - 0.2) / 6;
    struct Case {
        int points;
        double fl;
        double fu;
        std::vector<double> frequencies;
    };
    // The frequencies are compared exactly, so the inner points are written as k * step + fl, in
    // the operation order the grid must follow. The last one is the literal fu, which the grid
    // must hit without rounding error. With one point only fl is visited, and fu = 3.0 plays no
    // part.
    const Case cases[] = {
        {1, 1.5, 3.0, {1.5}},
        {2, 0.3, 3.7, {0.3, 3.7}},
        {3, 1.0, 2.0, {1.0, 1.5, 2.0}},
        {7, 0.2, 0.9, {0.2, step_7 + 0.2, 2 * step_7 + 0.2, 3 * step_7 + 0.2, 4 * step_7 + 0.2, 5 * step_7 + 0.2, 0.9}},
    };
    // This guards the test itself. If 6 * step_7 + 0.2 happened to equal 0.9, the seven-point case
    // could not tell a grid that ends at fu itself from one that merely adds up steps.
    ASSERT_NE(6 * step_7 + 0.2, 0.9) << "the grid's own end misses fu by rounding";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.points) + " points");
        // The points drawn by the previous case would otherwise still be in the list and be
        // compared with this case's frequencies.
        drawn.clear();
        points = c.points;
        state->plot.fl = c.fl;
        state->plot.fu = c.fu;
        // A known value is planted here so that the one-point case can see whether the sweep wrote
        // to the step.
        state->sweep.step = 0.25;
        run_sweep(*state, false, points, true);
        ASSERT_FALSE(state->error_flag) << messages();
        EXPECT_TRUE(state->analysis_valid);
        EXPECT_EQ(state->sweep.last_index, static_cast<int>(c.frequencies.size()) - 1);
        EXPECT_EQ(drawn_frequencies(), c.frequencies);
        // One point has no interval to derive a step from, as fu - fl would be divided by zero, so
        // the planted 0.25 must survive.
        if (c.frequencies.size() == 1) {
            EXPECT_EQ(state->sweep.step, 0.25) << "a single point keeps the step";
        }
    }
}

// The plot settings give no count for a points field that holds no usable number.
TEST_F(SweepGridTest, AnOrdinarySweepWithoutACountIsRefusedWithoutTouchingTheCircuit) {
    const CircuitSnapshot before = snapshot_of(*state);
    run_sweep(*state, false, std::nullopt, true);
    EXPECT_TRUE(state->error_flag);
    EXPECT_EQ(messages(), "Invalid number|of points|");
    EXPECT_FALSE(state->analysis_valid);
    EXPECT_TRUE(drawn.empty());
    EXPECT_EQ(snapshot_of(*state), before);
}

TEST_F(SweepGridTest, TimeDomainGridHoldsWholeMultiplesOfDf) {
    constexpr double fd = 2.0;
    struct Case {
        const char* answer;
        double fl;
        double fu;
        double fd_over_df;
        int first_harmonic;
        int points;
    };
    // With fd = 2 and a ratio of 10, df is 0.2, and 0 to 8 holds harmonics 0 to 40, which is 41
    // points. An fl of 3.0005 df still counts as harmonic 3, giving 3 to 10 (8 points), while
    // 3.002 df moves on to 4 (7 points), so the rounding allowance lies between those two. Ratio 4
    // gives df = 0.5 and the points 0.5, 1.0 and 1.5.
    const Case cases[] = {
        {"", 0.0, 4 * fd, 10.0, 0, 41},
        {" 10 ", 0.0, 4 * fd, 10.0, 0, 41},
        {"10", 3.0005 * 0.2, 2.05, 10.0, 3, 8},
        {"10", 3.002 * 0.2, 2.05, 10.0, 4, 7},
        {"4", 0.1, 1.9, 4.0, 1, 3},
        {"1", 2.0, 2.0, 1.0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("answer '") + c.answer + "' fl " + std::to_string(c.fl));
        drawn.clear();
        answer_with(c.answer);
        state->plot.fl = c.fl;
        state->plot.fu = c.fu;
        // The same `points` is passed for every case although the expected counts run from 1 to
        // 41: here fl, fu and df decide the count.
        run_sweep(*state, true, points, true);
        ASSERT_FALSE(state->error_flag) << messages();
        EXPECT_EQ(asked, "  Integer fd/df|     <10>");
        const double df = fd / c.fd_over_df;
        EXPECT_EQ(state->sweep.fd_over_df, c.fd_over_df);
        // Unlike the ordinary grid, a single point sets the step too: the last case expects df =
        // 2.
        EXPECT_EQ(state->sweep.step, df);
        EXPECT_EQ(state->sweep.start, c.first_harmonic * df);
        const std::vector<double> frequencies = drawn_frequencies();
        // This has to be an assertion that stops the test, since the loop below indexes up to
        // c.points - 1.
        ASSERT_EQ(static_cast<int>(frequencies.size()), c.points);
        for (int k = 0; k < c.points; ++k) {
            // The two products are added separately because (k + first_harmonic) * df can round
            // differently, and the comparison is exact.
            EXPECT_EQ(frequencies[static_cast<std::size_t>(k)], k * df + c.first_harmonic * df) << "point " << k;
        }
    }
}

TEST_F(SweepGridTest, TimeDomainGridRefusesBadRatios) {
    struct Case {
        const char* answer;
        double fl;
        double fu;
        const char* messages;
    };
    // A ratio of 300 needs 1201 points for 0 to 8. At fl = fu = 1e9 only one frequency is asked
    // for, but with a ratio of 100000 its harmonic number is 5e13, too big for a 32-bit int;
    // -1e300 goes beyond the range at the other end. Between 0.25 and 0.28 there is no multiple of
    // 0.2, so that ratio is too small.
    const Case cases[] = {
        {"abc", 0.0, 8.0, "|Invalid fd/df|"},
        {"10x", 0.0, 8.0, "|Invalid fd/df|"},
        {"0.5", 0.0, 8.0, "fd/df too small|or negative|"},
        {"-3", 0.0, 8.0, "fd/df too small|or negative|"},
        {"100000", 0.0, 8.0, "|fd/df too large|"},
        {"100000", 1e9, 1e9, "|fd/df too large|"},
        {"300", 0.0, 8.0, "|fd/df too large|"},
        {"10", 0.25, 0.28, "|fd/df too small|"},
        {"10", -1e300, 1.0, "|fd/df too large|"},
    };
    // One snapshot serves all the cases, so a change left behind by any refusal also shows up in
    // the later ones.
    const CircuitSnapshot before = snapshot_of(*state);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("answer '") + c.answer + "'");
        answer_with(c.answer);
        state->plot.fl = c.fl;
        state->plot.fu = c.fu;
        run_sweep(*state, true, points, true);
        EXPECT_TRUE(state->error_flag);
        // Nothing clears the messages between cases, so each refusal must replace the lines left
        // by the one before.
        EXPECT_EQ(messages(), c.messages);
        EXPECT_FALSE(state->analysis_valid);
        EXPECT_TRUE(drawn.empty());
        EXPECT_EQ(snapshot_of(*state), before);
    }
}

class SweepFieldTest : public SweepTest {};

TEST_F(SweepFieldTest, OnlyFieldsOfJoinedConnectorsOfTheBoardAreEnabled) {
    struct Case {
        bool four_connectors;
        std::vector<std::string> fields;
        std::vector<bool> enabled;
        std::vector<int> rows;     // connectors needed as a first subscript
        std::vector<int> columns;  // and as a second
    };
    // The line joins connectors 1 and 2 only, so a subscript of 3 or 4 disables its field even on
    // a four-connector board. In the first case S21 and S22 remain, which need 2 as a first
    // subscript and both 1 and 2 as a second. A missing, zero, too large or non-digit subscript
    // disables the field as well.
    const Case cases[] = {
        {false, {"S31", "S21", "S13", "S22"}, {false, true, false, true}, {2}, {1, 2}},
        {true, {"S41", "S21", "S12", "S33"}, {false, true, true, false}, {1, 2}, {1, 2}},
        {true, {"S", "S2", "S0", "S5"}, {false, false, false, false}, {}, {}},
        {false, {"Sx1", "S1y", "S12", ""}, {false, false, true, false}, {1}, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields[0] + " " + c.fields[1] + " " + c.fields[2] + " " + c.fields[3]);
        LineCircuit circuit = through_line(5, 0.0, 4.0);
        circuit.four_connectors = c.four_connectors;
        circuit.fields = c.fields;
        draw(circuit);
        // The set-up is called directly, without the sweep, because only the flags it leaves are
        // examined.
        setup_sweep(*state, false, points);
        const bool any = c.rows.size() > 0;
        // The last case follows the failing one on the same state, so it also shows that the
        // earlier error does not stick.
        EXPECT_EQ(state->error_flag, !any);
        for (int q = 0; q < s_field_count; ++q) {
            EXPECT_EQ(state->plot_fields[first_s_field + q].enabled, c.enabled[static_cast<std::size_t>(q)])
                << "field " << q;
        }
        // Connectors count from 1, and these arrays are indexed by connector number.
        for (int port = 1; port <= 4; ++port) {
            const bool row = std::find(c.rows.begin(), c.rows.end(), port) != c.rows.end();
            const bool column = std::find(c.columns.begin(), c.columns.end(), port) != c.columns.end();
            EXPECT_EQ(state->needed_as_row[port], row) << "connector " << port;
            EXPECT_EQ(state->needed_as_column[port], column) << "connector " << port;
        }
        if (!any) {
            EXPECT_EQ(messages(), "No pair of Sij|correspond to|connected ports");
            EXPECT_EQ(state->current_field, &state->plot_fields[smith_radius_field]);
        }
    }
}

TEST_F(SweepFieldTest, NoEnabledFieldStartsNoSweep) {
    LineCircuit circuit = through_line(5, 0.0, 4.0);
    // S31 needs connector 3, which the circuit does not join, so no field is left to sweep.
    circuit.fields = {"S31"};
    draw(circuit);
    const CircuitSnapshot before = snapshot_of(*state);
    run_sweep(*state, false, points, true);
    EXPECT_EQ(messages(), "No pair of Sij|correspond to|connected ports");
    EXPECT_FALSE(state->analysis_valid);
    EXPECT_TRUE(drawn.empty());
    EXPECT_EQ(snapshot_of(*state), before);
}

TEST_F(SweepFieldTest, EmptyCircuitIsNotAnalysed) {
    draw(through_line(5, 0.0, 4.0));
    state->circuit_nets = nullptr;
    // The snapshot is taken after the nets are removed, so that removal does not count as a change
    // made by the sweep.
    const CircuitSnapshot before = snapshot_of(*state);
    run_sweep(*state, false, points, true);
    EXPECT_TRUE(state->error_flag);
    EXPECT_EQ(messages(), "No circuit|to analyze|");
    EXPECT_FALSE(state->analysis_valid);
    EXPECT_EQ(snapshot_of(*state), before);
}

}  // namespace
}  // namespace quib::test
