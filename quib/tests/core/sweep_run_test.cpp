// The sweep: stored fields, the point at fd, sub-circuits, halting, a circuit too large.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/arena.h"
#include "core/model_constants.h"
#include "core/network.h"
#include "core/plot_field_index.h"
#include "core/sweep.h"
#include "tests/core/sweep_fixture.h"

namespace quib::test {
namespace {

// The frequency at which a line has its stated angle: a 90° line turns 90° at 2.0 and 45° at 1.0.
// The sweep limits below are chosen around it.
constexpr double fd = 2.0;
// Both texts are in the form messages() returns, three message lines joined by bars. The padding
// blanks belong to the expected text; for a halt, the first and third lines are empty.
constexpr const char* halt_lines = "|      HALT       |";
constexpr const char* too_large_lines = " Circuit is too  | large for Quib  |   to analyze    ";

using SweepRunTest = SweepTest;

// A matched line only turns the phase: S21 = e^(−jθ), θ = 2π·(90/360)·f/fd with the program's π.
TEST_F(SweepRunTest, StoresEveryEnabledFieldOfAThroughLine) {
    // 41 points from 0 to 4 are 4/40 = 0.1 apart, so point k lies at 0.1k and point 20 falls on
    // fd.
    draw(through_line(41, 0.0, 2 * fd));
    run_sweep(*state, false, points, false);
    ASSERT_FALSE(state->error_flag) << messages();
    EXPECT_TRUE(drawn.empty()) << "nothing is drawn without the draw flag";
    for (int k = 0; k <= 40; ++k) {
        // At k = 10 the frequency is half of fd and θ is π/4; at k = 20 θ is π/2 and S21 is −j.
        const double theta = model_constant::pi / 2.0 * (k * 0.1 / fd);
        const SweepPoint& s21 = point(0, k);
        const SweepPoint& s11 = point(1, k);
        EXPECT_TRUE(s21.valid && s11.valid) << "point " << k;
        EXPECT_NEAR(s21.re, std::cos(theta), 1e-15) << "point " << k;
        EXPECT_NEAR(s21.im, -std::sin(theta), 1e-15) << "point " << k;
        EXPECT_NEAR(std::hypot(s11.re, s11.im), 0.0, 1e-15) << "point " << k;
    }
    const FieldCursors& cursors = state->results.cursors[0];
    EXPECT_EQ(cursors.first, &point(0, 0));
    EXPECT_EQ(cursors.last_computed, &point(0, 40));
    EXPECT_EQ(cursors.current, &point(0, 40));
    EXPECT_EQ(cursors.at_fd, &point(0, 20));
    EXPECT_EQ(state->results.cursors[2].first, nullptr) << "a field that is not enabled is left alone";
}

TEST_F(SweepRunTest, PointAtFdExistsOnlyWhereTheGridMeetsFd) {
    struct Case {
        int points;
        double fl;
        double fu;
        int at_fd;  // −1: none
    };
    // A one-point sweep sits at its lower limit, so fd as the upper limit does not count. Five
    // points from 1 to 3 are 0.5 apart, which puts point 2 on fd; a range from 3 to 4 lies wholly
    // above it.
    const Case cases[] = {
        {1, fd, 3.0, 0}, {1, 1.0, fd, -1}, {1, 0.0, 0.0, -1}, {41, 0.0, 4.0, 20}, {5, 1.0, 3.0, 2}, {3, 3.0, 4.0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.points) + " points from " + std::to_string(c.fl));
        draw(through_line(c.points, c.fl, c.fu));
        // Leftovers of an earlier sweep are imitated here. The cases without a point at fd pass
        // only if the run clears this stale cursor itself.
        state->sweep.step = 0.0;
        state->results.cursors[0].at_fd = &point(0, 7);
        run_sweep(*state, false, points, false);
        ASSERT_FALSE(state->error_flag) << messages();
        EXPECT_EQ(state->results.cursors[0].at_fd, c.at_fd < 0 ? nullptr : &point(0, c.at_fd));
    }
}

TEST_F(SweepRunTest, SeparateSubCircuitsTransferExactlyNothing) {
    draw(crosscheck_circuits().back());
    run_sweep(*state, false, points, false);
    ASSERT_FALSE(state->error_flag) << messages();
    int passing = 0;
    for (int k = 0; k <= state->sweep.last_index; ++k) {
        const SweepPoint& s31 = point(1, k);
        EXPECT_TRUE(s31.valid);
        EXPECT_EQ(s31.re, 0.0) << "point " << k;
        EXPECT_EQ(s31.im, 0.0) << "point " << k;
        // Counting the points where S21 is clearly above zero shows that the zeros of S31 are not
        // just the result of a sweep that stored nothing useful.
        passing += std::hypot(point(0, k).re, point(0, k).im) > 0.1 ? 1 : 0;
    }
    EXPECT_GT(passing, state->sweep.last_index / 2) << "S21 of the same sub-circuit passes";
}

// Keys typed before the sweep are read one per point, after the point is stored.
TEST_F(SweepRunTest, HKeyHaltsAndKeepsThePointsComputed) {
    struct Case {
        const char* keys;
        int points_kept;
        int beeps;
        bool halted;
    };
    // Every key but h or H beeps and the sweep goes on. With "1 2h" the digit, the blank and the
    // second digit beep after points 0 to 2, and h halts after point 3: four points, three beeps.
    // "ab" runs out of keys, so all nine points are computed.
    const Case cases[] = {
        {"h", 1, 0, true},
        {"xH", 2, 1, true},
        {"ab", 9, 2, false},
        {"1 2h", 4, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        draw(through_line(9, 0.0, 4.0));
        // The result lists are reused from case to case, so the flags are cleared; otherwise
        // points of an earlier, longer run would look like points of this one.
        for (std::vector<SweepPoint>& list : state->results.points) {
            for (SweepPoint& p : list) {
                p.valid = false;
            }
        }
        int beeps = 0;
        state->hooks.beep = [&beeps](ProgramState&) { ++beeps; };
        const CircuitSnapshot before = snapshot_of(*state);
        test_platform->type_text(c.keys);
        run_sweep(*state, false, points, true);
        EXPECT_EQ(beeps, c.beeps);
        EXPECT_EQ(state->analysis_valid, !c.halted);
        EXPECT_EQ(messages(), c.halted ? halt_lines : "||");
        for (int k = 0; k < 9; ++k) {
            EXPECT_EQ(point(0, k).valid, k < c.points_kept) << "point " << k;
        }
        EXPECT_EQ(state->results.cursors[0].last_computed, &point(0, c.points_kept - 1));
        EXPECT_EQ(snapshot_of(*state), before);
    }
}

// The swept impedance runs 0, 50, 100 Ω at fd; the plot's x is the swept value.
TEST_F(SweepRunTest, SweptQuantityRunsAtFdAndZeroIsAppliedAs1e37th) {
    // With a swept quantity the limits apply to that quantity, not to frequency: 0 to 100 in three
    // points is a step of 50 Ω.
    LineCircuit circuit = through_line(3, 0.0, 100.0);
    draw(circuit);
    // The row is replaced after draw(), which sets up the circuit with its fixed 50 Ω line.
    // Parsing the new text is what turns sweep_mode on.
    PartEntry& line = set_row(*state, 0, "tline ?Ω 90°");
    state->error_flag = false;
    state->part_kinds.find('t')->parse(*state, line);
    ASSERT_FALSE(state->error_flag) << messages();
    ASSERT_TRUE(state->sweep_mode);
    const PartModel parsed = line.model;
    std::vector<double> impedances;
    std::vector<double> analysis_frequencies;
    // This replaces the fixture's hook. The impedance has to be read while the sweep runs, because
    // the parsed value is back in the model afterwards.
    state->hooks.draw_point = [&](ProgramState& s, int field, const SweepPoint& p) {
        if (field == 0) {
            impedances.push_back(line.model.z_even);
            drawn.push_back(Drawn{field, s.sweep.frequency, p.re, p.im});
        }
    };
    run_sweep(*state, false, points, true);
    ASSERT_FALSE(state->error_flag) << messages();
    // The model receives 1e-37 in place of zero, while the recorded x value stays exactly 0.
    EXPECT_EQ(impedances, (std::vector<double>{1e-37, 50.0, 100.0}));
    EXPECT_EQ(drawn_frequencies(), (std::vector<double>{0.0, 50.0, 100.0}));
    // At fd the 50 Ω point is the matched quarter-wave line.
    EXPECT_NEAR(point(0, 1).re, std::cos(model_constant::pi / 2), 1e-15);
    EXPECT_NEAR(point(0, 1).im, -1.0, 1e-15);
    EXPECT_EQ(line.model.z_even, parsed.z_even) << "the parsed value comes back after the sweep";
}

// The parts list is read again before a sweep can start; a second "?" is refused there and
// the drawn circuit stays as it was.
TEST_F(SweepRunTest, SecondSweptQuantityIsRefusedWithoutTouchingTheCircuit) {
    LineCircuit circuit = through_line(5, 0.0, 4.0);
    circuit.lines = {{50.0, 90.0}, {50.0, 45.0}};
    circuit.placements = {{0, 1, 2}, {1, 2, 3}};
    circuit.connectors = {{1, 1}, {2, 3}};
    draw(circuit);
    // Each row would be valid alone; only the two together are refused. The new texts are not
    // parsed here but in evaluate_parts below.
    set_row(*state, 0, "tline ?Ω 90°");
    set_row(*state, 1, "tline 50Ω ?°");
    const CircuitSnapshot before = snapshot_of(*state);
    state->reparse_mode = true;
    evaluate_parts(*state);
    EXPECT_TRUE(state->error_flag);
    EXPECT_EQ(messages(), "Parts list has|multiple sweep|parameters");
    // One "?" by itself turns this flag on, as in the test above; the refusal must leave it off.
    EXPECT_FALSE(state->sweep_mode);
    EXPECT_EQ(snapshot_of(*state), before);
}

// Every way a sweep can end leaves the drawn circuit's bytes, its list head and the cursor
// net as they were, and the arena at its mark.
TEST_F(SweepRunTest, DrawnCircuitIsUnchangedAfterEveryKindOfEnd) {
    enum class Ending { completed, halted, part_fails, bad_points, no_field, time_domain };
    struct Case {
        const char* name;
        Ending ending;
        const char* messages;
    };
    const Case cases[] = {
        {"completed", Ending::completed, "||"},
        {"halted", Ending::halted, halt_lines},
        {"part fails", Ending::part_fails, "w is an|unknown part|"},
        {"bad points", Ending::bad_points, "Invalid number|of points|"},
        {"no field", Ending::no_field, "No pair of Sij|correspond to|connected ports"},
        {"time domain", Ending::time_domain, "||"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const LineCircuit& circuit : crosscheck_circuits()) {
            SCOPED_TRACE(circuit.name);
            draw(circuit);
            // The cursor is moved off the list head so that a sweep which reset it to the head
            // would show up in the snapshot comparison.
            state->cursor.net = state->circuit_nets->next;
            if (c.ending == Ending::halted) {
                // Two unknown keys and then h, so the sweep halts with three points stored and is
                // under way when it ends.
                test_platform->type_text("xxh");
            } else if (c.ending == Ending::part_fails) {
                // Changed after draw(), so the sweep is what comes upon the unknown kind, not the
                // drawing of the circuit.
                state->parts[1].kind = 'w';
            } else if (c.ending == Ending::bad_points) {
                // This is the fixture's member, which the next draw() sets again from the circuit.
                points = std::nullopt;
            } else if (c.ending == Ending::no_field) {
                for (int q = 0; q < s_field_count; ++q) {
                    state->plot_fields[first_s_field + q].text.assign("S");
                }
            }
            // Taken after the ending has been arranged, so any difference found later comes from
            // the sweep.
            const CircuitSnapshot before = snapshot_of(*state);
            run_sweep(*state, c.ending == Ending::time_domain, points, true);
            EXPECT_EQ(messages(), c.messages);
            EXPECT_EQ(state->analysis_valid, c.ending == Ending::completed || c.ending == Ending::time_domain);
            EXPECT_EQ(snapshot_of(*state), before);
        }
    }
}

// The stepped filter in an arena left with every amount of free space from nothing to enough:
// each sweep either completes or says the circuit is too large, never ends the program, and
// always gives back the circuit and the arena.
class SweepExhaustionTest : public SweepTest {
protected:
    // 262144 bytes, a quarter of the fixture's default.
    SweepExhaustionTest() : SweepTest(1u << 18) {}

    // Fills the arena up to about `bytes` free, in blocks that never cross a segment end.
    void leave_free(std::int64_t bytes) {
        const Arena& arena = state->arena;
        for (;;) {
            // At a segment boundary the remainder is 0 and this gives a whole segment, so the
            // filling goes on into the next one.
            const std::int64_t segment_left = arena_segment_bytes - arena.used % arena_segment_bytes;
            // Sizes are rounded down to a multiple of 8, so up to 7 bytes more than asked may stay
            // free. With 100 bytes too many and room in the segment, 96 are taken; the next round
            // gets 4 / 8 * 8 = 0 and stops.
            const std::int64_t size = std::min(arena_free(arena) - bytes, segment_left) / 8 * 8;
            if (size <= 0) {
                return;
            }
            arena_alloc(*state, static_cast<std::size_t>(size));
        }
    }
};

TEST_F(SweepExhaustionTest, TooLittleMemoryEndsTheSweepCleanly) {
    // Marks the arena before anything is drawn, so that each round can start again from the same
    // level.
    ArenaMark empty_arena;
    arena_mark(state->arena, empty_arena);
    state->current_window = window_plot;
    draw(stepped_impedance_low_pass(5));
    // Drawn once only to measure it; the loop needs the circuit's size to work out how much to
    // leave free.
    const std::int64_t circuit_bytes = state->arena.used - state->circuit_mark.used;
    int completed = 0;
    int too_large = 0;
    for (std::int64_t free = 0; free <= 4 * circuit_bytes + 8192; free += 24) {
        SCOPED_TRACE("free bytes " + std::to_string(free));
        // The order matters: release the last round's memory, drop the circuit mark that pointed
        // into it, fill the arena, then draw. Drawing uses circuit_bytes of what leave_free()
        // spared, so about `free` bytes remain for the sweep.
        arena_release(state->arena, empty_arena);
        state->circuit_mark = ArenaMark{};
        leave_free(circuit_bytes + free);
        draw(stepped_impedance_low_pass(5));
        state->messages.clear();
        const CircuitSnapshot before = snapshot_of(*state);
        // exit_code_of() gives −1 when the call returns normally, and the exit code when the
        // program would have ended.
        const int exit_code = exit_code_of([&] { run_sweep(*state, false, points, false); });
        ASSERT_EQ(exit_code, -1) << "the sweep ended the program";
        EXPECT_EQ(snapshot_of(*state), before);
        if (state->analysis_valid) {
            ++completed;
            EXPECT_TRUE(state->messages.all_empty()) << messages();
        } else {
            ++too_large;
            EXPECT_EQ(messages(), too_large_lines);
        }
    }
    // Both outcomes must occur, or the range of free space did not reach across the limit and the
    // loop tested only one side of it.
    EXPECT_GT(completed, 0);
    EXPECT_GT(too_large, 0);
}

}  // namespace
}  // namespace quib::test
