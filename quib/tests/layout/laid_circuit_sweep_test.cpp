// Circuits drawn with the keys sweep to the same S-parameters as the same circuits built.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/plot_field_index.h"
#include "core/sweep.h"
#include "tests/layout/layout_editor_fixture.h"
#include "tests/support/circuit_builder.h"

namespace quib::test {
namespace {

// The keys of a key script of plain key names.
std::size_t key_count(std::string_view keys) {
    // Key names are separated by single spaces, so the count is one more than the spaces: "1 Right
    // 2" has two spaces and gives 3. A doubled space would count a key too many.
    std::size_t count = 1;
    for (const char ch : keys) {
        count += ch == ' ' ? 1 : 0;
    }
    return count;
}

// Circuits drawn with the keys and the same circuits built directly as the analysis expects
// them sweep to the same S-parameters.
class LaidCircuitSweepTest : public EditorTest {
protected:
    LaidCircuitSweepTest() { allocate_sweep_results(*state, 20); }

    struct Case {
        const char* name;
        // Goes into the board's c. With 0 the board has no connectors 3 and 4, so the coupler,
        // which joins all four, needs a value above 0.
        double c;
        std::vector<const char*> lines;  // rows a, b, …
        const char* keys;
        // Node numbers are local to each case, and part indices follow the order of lines, so part
        // 0 is row a.
        std::function<void(CircuitBuilder&)> build;
        std::vector<const char*> fields;
    };

    // Every stored point of every enabled field, real and imaginary parts.
    std::vector<double> sweep(const Case& c) {
        state->plot.fl = 1.0;
        state->plot.fu = 9.0;
        // Fields beyond the case's own go back to a bare "S". Otherwise S12 and S22 of the through
        // line would still be set when the open stub, with only two fields, is swept.
        for (std::size_t q = 0; q < s_field_count; ++q) {
            state->plot_fields[first_s_field + q].text.assign(q < c.fields.size() ? c.fields[q] : "S");
        }
        state->current_window = window_plot;
        state->reparse_mode = false;
        run_sweep(*state, false, 9, false);
        EXPECT_FALSE(state->error_flag) << messages();
        std::vector<double> values;
        for (std::size_t q = 0; q < c.fields.size(); ++q) {
            for (int k = 0; k <= state->sweep.last_index; ++k) {
                const SweepPoint& point = state->results.points[q][static_cast<std::size_t>(k)];
                // An invalid point is reported but still stored, so both sweeps keep the same
                // order: field by field, then point by point, real before imaginary.
                EXPECT_TRUE(point.valid) << c.fields[q] << " point " << k;
                values.push_back(point.re);
                values.push_back(point.im);
            }
        }
        return values;
    }
};

TEST_F(LaidCircuitSweepTest, KeysBuildTheCircuitTheAnalysisExpects) {
    const Case cases[] = {
        {"through line",
         0.0,
         {"tline 35Ω 90°"},
         "1 Right 2",
         [](CircuitBuilder& b) {
             b.connector(1, 1);
             b.part(0, {1, 2});
             b.connector(2, 2);
         },
         {"S11", "S21", "S12", "S22"}},
        {"open stub",
         0.0,
         {"tline 50Ω 60°", "tline 70Ω 45°"},
         "1 Right b Up Down a Right 2",
         [](CircuitBuilder& b) {
             b.connector(1, 1);
             b.part(0, {1, 2});
             // Node 3 gets neither a connector nor a ground, which makes it the open end. In the
             // keys, Down only steps back along the stub to node 2.
             b.part(1, {2, 3});
             b.part(0, {2, 4});
             b.connector(2, 4);
         },
         {"S11", "S21"}},
        {"grounded stub",
         0.0,
         {"tline 50Ω 60°", "tline 70Ω 45°"},
         "1 Right b Up = Down a Right 2",
         [](CircuitBuilder& b) {
             b.connector(1, 1);
             b.part(0, {1, 2});
             b.part(1, {2, 3});
             b.ground(3);
             b.part(0, {2, 4});
             b.connector(2, 4);
         },
         {"S11", "S21"}},
        {"branch-line coupler",
         10.0,
         {"tline 35.355Ω 90°", "tline 50Ω 90°"},
         "Right b Down a Left b Up 1 Right 2 Down 4 Left 3",
         [](CircuitBuilder& b) {
             // The four parts close a ring, 1-2-4-3-1, because opposite sides are the same row and
             // so equally long. The later arrows walk along laid parts and add none.
             b.part(0, {1, 2});
             b.part(1, {2, 4});
             b.part(0, {4, 3});
             b.part(1, {3, 1});
             b.connector(1, 1);
             b.connector(2, 2);
             b.connector(4, 4);
             b.connector(3, 3);
         },
         {"S11", "S21", "S31", "S41"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LineBoard board;
        board.c = c.c;
        use_board(board);
        for (std::size_t k = 0; k < c.lines.size(); ++k) {
            set_part(static_cast<int>(k), c.lines[k]);
        }
        run_layout(c.keys);
        ASSERT_EQ(messages(), "||");
        // A refused arrow is not logged, so a shorter log means the drawing lacks a step.
        ASSERT_EQ(logged_keys().size(), key_count(c.keys)) << "every key was carried out";
        // The drawn circuit is swept before the builder works on the same state; the returned
        // values are copies and outlast it.
        const std::vector<double> laid = sweep(c);

        CircuitBuilder builder(*state);
        c.build(builder);
        builder.build();
        const std::vector<double> built = sweep(c);

        ASSERT_EQ(laid.size(), built.size());
        for (std::size_t k = 0; k < laid.size(); ++k) {
            EXPECT_NEAR(laid[k], built[k], 1e-12) << "value " << k;
        }
        // Two sweeps that are zero everywhere would also agree, so at least one value must be
        // clearly above zero.
        double largest = 0.0;
        for (const double value : built) {
            largest = std::max(largest, std::fabs(value));
        }
        EXPECT_GT(largest, 0.1) << "the circuit passes something";
    }
}

}  // namespace
}  // namespace quib::test
