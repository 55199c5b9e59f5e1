// Points replayed from the reduction plan equal a fresh reduction bit for bit.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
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

// A state holding one circuit, swept as often as a test asks.
struct SweptCircuit {
    explicit SweptCircuit(const LineCircuit& circuit) : state(std::make_unique<ProgramState>(platform.platform)) {
        arena_init(*state);
        allocate_sweep_results(*state, 1000);
        EXPECT_TRUE(set_up_line_circuit(*state, circuit)) << circuit.name;
        name = circuit.name;
        points = circuit.points;
    }

    // The points of every enabled field, in the order the sweep stores them, as exact bits.
    std::vector<PointBits> sweep() {
        std::vector<PointBits> swept;
        state->hooks.draw_point = [&swept](ProgramState& s, int, const SweepPoint& point) {
            swept.push_back(PointBits{s.sweep.frequency, std::bit_cast<std::uint64_t>(point.re),
                                      std::bit_cast<std::uint64_t>(point.im)});
        };
        run_sweep(*state, false, points, true);
        EXPECT_TRUE(state->analysis_valid) << name << ": " << state->messages.line(1);
        state->hooks.draw_point = nullptr;
        return swept;
    }

    // Parts row k (0 for a) holding another line, read as the parts window reads it.
    void set_line(int k, const IdealLine& line) {
        PartEntry& row = set_row(*state, k, line_description(line));
        state->error_flag = false;
        state->part_kinds.find(row.kind)->parse(*state, row);
        EXPECT_FALSE(state->error_flag) << name;
        row.changed = false;
    }

    TestPlatform platform;
    std::unique_ptr<ProgramState> state;
    std::string name;
    int points = 0;
};

std::vector<PointBits> swept(const LineCircuit& circuit) {
    return SweptCircuit(circuit).sweep();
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

// A caller that changes nothing but values between sweeps keeps the first point's plan, and
// the next sweep's first point replays it: the same bits as a fresh sweep of the changed values.
TEST(ReductionPlan, KeptPlanServesTheNextSweepWhenOnlyValuesChanged) {
    for (LineCircuit circuit : crosscheck_circuits()) {
        circuit.points = 7;
        SweptCircuit kept(circuit);
        KeptPlan& plan = kept.state->kept_plan;
        plan.keep = true;
        const std::vector<PointBits> before = kept.sweep();
        ASSERT_TRUE(plan.written) << circuit.name;
        EXPECT_EQ(plan.reused, 0) << circuit.name;

        LineCircuit changed = circuit;
        changed.lines[0] = IdealLine{circuit.lines[0].z_ohm * 1.5, circuit.lines[0].degrees * 0.8};
        kept.set_line(0, changed.lines[0]);
        plan.topology_unchanged = true;
        const std::vector<PointBits> after = kept.sweep();
        EXPECT_EQ(plan.reused, 1) << circuit.name;
        EXPECT_FALSE(plan.topology_unchanged) << circuit.name << ": the word held for one sweep only";
        EXPECT_EQ(after, swept(changed)) << circuit.name;
        EXPECT_NE(after, before) << circuit.name;
    }
}

// The caller's word alone is not enough: a sweep whose prepared circuit is not the one the kept
// plan was written over (another row in a placement, a connector no longer needed, the arena at
// another level) reduces its first point itself, as does a sweep without the word or a state
// that keeps no plan; each gives the bits of a fresh sweep of what it now holds.
TEST(ReductionPlan, KeptPlanIsRefusedWhenTheCircuitChanged) {
    LineCircuit ring = crosscheck_circuits()[2];
    ASSERT_EQ(ring.name, "ring of unequal halves");
    ring.points = 7;
    struct Case {
        const char* what;
        bool word = true;
        std::function<void(SweptCircuit&, LineCircuit&)> change;
    };
    const Case cases[] = {
        {"another row in a placement", true,
         [](SweptCircuit& kept, LineCircuit& changed) {
             // The second placement, of row a, takes row c instead: the same ports, other values.
             changed.placements[1].line = 2;
             for (Net* net = kept.state->circuit_nets; net != nullptr; net = net->next) {
                 if (net->part == &kept.state->parts[0]) {
                     net->part = &kept.state->parts[2];
                 }
             }
         }},
        {"a connector no longer needed", true,
         [](SweptCircuit& kept, LineCircuit& changed) {
             changed.fields = {"S11"};
             for (int q = 0; q < s_field_count; ++q) {
                 kept.state->plot_fields[first_s_field + q].text.assign(q == 0 ? "S11" : "S");
             }
         }},
        {"the arena at another level", true, [](SweptCircuit& kept, LineCircuit&) { arena_new<SEntry>(*kept.state); }},
        {"no word from the caller", false, [](SweptCircuit&, LineCircuit&) {}},
        {"a state that keeps no plan", true,
         [](SweptCircuit& kept, LineCircuit&) { kept.state->kept_plan.keep = false; }},
    };
    for (const Case& c : cases) {
        SweptCircuit kept(ring);
        KeptPlan& plan = kept.state->kept_plan;
        plan.keep = true;
        kept.sweep();
        ASSERT_TRUE(plan.written) << c.what;
        LineCircuit changed = ring;
        c.change(kept, changed);
        plan.topology_unchanged = c.word;
        const std::vector<PointBits> after = kept.sweep();
        EXPECT_EQ(plan.reused, 0) << c.what;
        EXPECT_EQ(after, swept(changed)) << c.what;
    }
}

}  // namespace
}  // namespace quib::test
