// Points replayed from the reduction plan equal a fresh reduction bit for bit.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/arena.h"
#include "core/program_state.h"
#include "core/sweep.h"
#include "tests/crosscheck/line_circuits.h"
#include "tests/support/test_platform.h"

namespace quib::test {
namespace {

struct PointBits {
    double frequency = 0.0;
    std::uint64_t re = 0;
    std::uint64_t im = 0;
    bool operator==(const PointBits&) const = default;
};

// The points of every enabled field, in the order the sweep stores them, as exact bits.
std::vector<PointBits> swept(const LineCircuit& circuit) {
    TestPlatform platform;
    auto state = std::make_unique<ProgramState>(platform.platform);
    arena_init(*state);
    allocate_sweep_results(*state, 1000);
    EXPECT_TRUE(set_up_line_circuit(*state, circuit)) << circuit.name;
    std::vector<PointBits> points;
    state->hooks.draw_point = [&points](ProgramState& s, int, const SweepPoint& point) {
        points.push_back(PointBits{s.sweep.frequency, std::bit_cast<std::uint64_t>(point.re),
                                   std::bit_cast<std::uint64_t>(point.im)});
    };
    run_sweep(*state, false, circuit.points, true);
    EXPECT_TRUE(state->analysis_valid) << circuit.name << ": " << state->messages.line(1);
    return points;
}

// Every point after the first is replayed from the plan the first one wrote; a one-point sweep
// reduces the circuit itself. Both must give the same bits at every frequency, for circuits
// with loops (joins within a net), grounds, trimmed and unused connectors and a sub-circuit
// that reaches no connector.
TEST(ReductionPlan, ReplayedPointsEqualAFreshReductionBitForBit) {
    for (LineCircuit circuit : crosscheck_circuits()) {
        circuit.points = 7;
        const std::vector<PointBits> replayed = swept(circuit);
        const std::size_t fields = circuit.fields.size();
        ASSERT_EQ(replayed.size(), 7 * fields) << circuit.name;
        for (std::size_t k = 1; k < 7; ++k) {
            LineCircuit single = circuit;
            single.points = 1;
            single.fl = replayed[k * fields].frequency;
            single.fu = single.fl + 1.0;
            const std::vector<PointBits> fresh = swept(single);
            ASSERT_EQ(fresh.size(), fields) << circuit.name;
            for (std::size_t q = 0; q < fields; ++q) {
                EXPECT_EQ(fresh[q], replayed[k * fields + q]) << circuit.name << ", point " << k << ", field " << q;
            }
        }
    }
}

}  // namespace
}  // namespace quib::test
