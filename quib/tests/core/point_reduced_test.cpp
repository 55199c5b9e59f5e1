// Every pair of joined connectors handed over at each point of a sweep, as the analysis reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "core/sweep.h"
#include "tests/core/sweep_fixture.h"

namespace quib::test {
namespace {

constexpr double rounding = 1e-15;

struct Pair {
    int leaving = 0;
    int incident = 0;
};

std::string name_of(const Pair& pair) {
    return "S" + std::to_string(pair.leaving) + std::to_string(pair.incident);
}

int connectors_of(const LineCircuit& circuit) {
    return circuit.four_connectors ? 4 : 2;
}

bool joined(const LineCircuit& circuit, int port) {
    return std::any_of(circuit.connectors.begin(), circuit.connectors.end(),
                       [port](const ConnectorAt& at) { return at.port == port; });
}

std::vector<Pair> every_pair(const LineCircuit& circuit) {
    std::vector<Pair> pairs;
    for (int i = 1; i <= connectors_of(circuit); ++i) {
        for (int j = 1; j <= connectors_of(circuit); ++j) {
            pairs.push_back({i, j});
        }
    }
    return pairs;
}

LineCircuit crosscheck_circuit(const std::string& name) {
    for (const LineCircuit& circuit : crosscheck_circuits()) {
        if (circuit.name == name) {
            return circuit;
        }
    }
    ADD_FAILURE() << "no circuit " << name;
    return {};
}

// The hook's view of one sweep: the x value and every pair's S at each point.
struct HandedOver {
    std::vector<double> frequencies;
    std::vector<ConnectorValues> points;
};

class PointReducedTest : public SweepTest {
protected:
    // One sweep whose plot window names only `field`, with the hook recording every point.
    HandedOver sweep_with_hook(LineCircuit circuit, const std::string& field) {
        HandedOver handed;
        circuit.fields = {field};
        draw(circuit);
        state->hooks.point_reduced = [&handed](ProgramState& s, const ConnectorValues& values) {
            EXPECT_EQ(s.sweep.current_index, static_cast<int>(handed.points.size()));
            handed.frequencies.push_back(s.sweep.frequency);
            handed.points.push_back(values);
        };
        run_sweep(*state, false, points, false);
        state->hooks.point_reduced = nullptr;
        EXPECT_FALSE(state->error_flag) << messages();
        return handed;
    }

    // The pairs swept as the plot window does it, four fields at a time and no hook: each
    // pair's points, in the order given, and the frequencies drawn.
    std::vector<std::vector<Complex>> plotted(LineCircuit circuit, const std::vector<Pair>& pairs) {
        std::vector<std::vector<Complex>> values;
        for (std::size_t start = 0; start < pairs.size(); start += s_field_count) {
            circuit.fields.clear();
            for (std::size_t n = start; n < std::min(pairs.size(), start + s_field_count); ++n) {
                circuit.fields.push_back(name_of(pairs[n]));
            }
            draw(circuit);
            drawn.clear();
            run_sweep(*state, false, points, true);
            EXPECT_FALSE(state->error_flag) << messages();
            for (int q = 0; q < static_cast<int>(circuit.fields.size()); ++q) {
                std::vector<Complex>& field = values.emplace_back();
                for (int k = 0; k <= state->sweep.last_index; ++k) {
                    field.push_back(Complex{point(q, k).re, point(q, k).im});
                }
            }
        }
        return values;
    }
};

// One field is enough for the hook to see every Sij the plot window would show, four fields
// at a time; a pair with an unjoined connector is an exact zero. Fields that leave connectors
// out let the reduction join in another order, which moves the last bit or two: hence 1e-15.
TEST_F(PointReducedTest, EveryPairOfJoinedConnectorsIsHandedOverAtEveryPoint) {
    for (const LineCircuit& circuit : crosscheck_circuits()) {
        SCOPED_TRACE(circuit.name);
        const HandedOver handed = sweep_with_hook(circuit, "S11");
        std::vector<Pair> joined_pairs;
        for (const Pair& pair : every_pair(circuit)) {
            if (joined(circuit, pair.leaving) && joined(circuit, pair.incident)) {
                joined_pairs.push_back(pair);
            }
        }
        const std::vector<std::vector<Complex>> expected = plotted(circuit, joined_pairs);
        ASSERT_EQ(handed.points.size(), static_cast<std::size_t>(circuit.points));
        EXPECT_EQ(handed.frequencies, drawn_frequencies());
        for (std::size_t k = 0; k < handed.points.size(); ++k) {
            for (std::size_t n = 0; n < joined_pairs.size(); ++n) {
                const Pair& pair = joined_pairs[n];
                const Complex& value = handed.points[k][pair.leaving][pair.incident];
                EXPECT_NEAR(value.re, expected[n][k].re, rounding) << name_of(pair) << " at point " << k;
                EXPECT_NEAR(value.im, expected[n][k].im, rounding) << name_of(pair) << " at point " << k;
            }
            for (const Pair& pair : every_pair(circuit)) {
                if (!joined(circuit, pair.leaving) || !joined(circuit, pair.incident)) {
                    const Complex& value = handed.points[k][pair.leaving][pair.incident];
                    EXPECT_TRUE(value.re == 0.0 && value.im == 0.0) << name_of(pair) << " at point " << k;
                }
            }
        }
    }
}

// The hook widens what the reduction keeps to every joined connector, both ways; the fields
// alone decide without it, and an unjoined connector is never kept.
TEST_F(PointReducedTest, SetUpKeepsEveryJoinedConnectorOnlyWhileTheHookIsSet) {
    struct Case {
        bool hook;
        std::vector<std::string> fields;
        std::vector<int> rows;
        std::vector<int> columns;
    };
    const Case cases[] = {
        {true, {"S21"}, {1, 2, 3}, {1, 2, 3}},
        {true, {"S11", "S44"}, {1, 2, 3}, {1, 2, 3}},
        {false, {"S21"}, {2}, {1}},
        {false, {"S11", "S32"}, {1, 3}, {1, 2}},
    };
    LineCircuit tee = crosscheck_circuit("tee with an unused connector");
    ASSERT_FALSE(joined(tee, 4));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hook ? "hook, " : "no hook, ") + c.fields.front());
        tee.fields = c.fields;
        draw(tee);
        if (c.hook) {
            state->hooks.point_reduced = [](ProgramState&, const ConnectorValues&) {};
        } else {
            state->hooks.point_reduced = nullptr;
        }
        setup_sweep(*state, false, points);
        ASSERT_FALSE(state->error_flag) << messages();
        for (int port = 1; port <= 4; ++port) {
            const bool row = std::find(c.rows.begin(), c.rows.end(), port) != c.rows.end();
            const bool column = std::find(c.columns.begin(), c.columns.end(), port) != c.columns.end();
            EXPECT_EQ(state->needed_as_row[port], row) << "connector " << port;
            EXPECT_EQ(state->needed_as_column[port], column) << "connector " << port;
        }
    }
}

// The hook does not stand in for a field: with none naming a joined pair nothing is swept.
TEST_F(PointReducedTest, NoFieldOfAJoinedPairStillStartsNoSweep) {
    LineCircuit tee = crosscheck_circuit("tee with an unused connector");
    tee.fields = {"S44", "S14"};
    draw(tee);
    int calls = 0;
    state->hooks.point_reduced = [&calls](ProgramState&, const ConnectorValues&) { ++calls; };
    run_sweep(*state, false, points, false);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(messages(), "No pair of Sij|correspond to|connected ports");
}

}  // namespace
}  // namespace quib::test
