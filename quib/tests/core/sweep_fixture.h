// A state with result lists and a drawn circuit of ideal lines, recording the swept points.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "core/arena.h"
#include "core/program_state.h"
#include "core/sweep.h"
#include "tests/core/core_fixture.h"
#include "tests/crosscheck/line_circuits.h"

namespace quib::test {

// The arena bytes of the drawn circuit with the pointers into it that the program keeps.
struct CircuitSnapshot {
    std::vector<std::byte> bytes;
    Net* head = nullptr;
    Net* cursor_net = nullptr;
    std::int64_t used = 0;
    std::int64_t top = 0;
    bool operator==(const CircuitSnapshot&) const = default;
};

inline CircuitSnapshot snapshot_of(const ProgramState& state) {
    const Arena& arena = state.arena;
    std::byte* const begin = arena.base() + state.circuit_mark.used;
    return CircuitSnapshot{std::vector<std::byte>(begin, arena.base() + arena.used), state.circuit_nets,
                           state.cursor.net, arena.used, arena.top};
}

// A state with result lists, a circuit of ideal lines drawn, and the frequencies and values of
// the points handed to the drawing hook recorded.
class SweepTest : public CoreTest {
protected:
    static constexpr int max_points = 1000;

    explicit SweepTest(std::size_t arena_bytes = 1u << 20) : CoreTest(arena_bytes) {
        allocate_sweep_results(*state, max_points);
        state->hooks.draw_point = [this](ProgramState& s, int field, const SweepPoint& point) {
            drawn.push_back(Drawn{field, s.sweep.frequency, point.re, point.im});
        };
    }

    void draw(const LineCircuit& circuit) {
        points = circuit.points;
        ASSERT_TRUE(set_up_line_circuit(*state, circuit))
            << circuit.name << ": " << state->messages.line(1) << " / " << state->messages.line(2);
    }

    // The frequencies of the points drawn for the first enabled field.
    std::vector<double> drawn_frequencies() const {
        std::vector<double> frequencies;
        for (const Drawn& point : drawn) {
            if (point.field == drawn.front().field) {
                frequencies.push_back(point.frequency);
            }
        }
        return frequencies;
    }

    std::string messages() const {
        return std::string(state->messages.line(1)) + "|" + std::string(state->messages.line(2)) + "|" +
               std::string(state->messages.line(3));
    }

    SweepPoint& point(int field, int k) { return state->results.points[field][static_cast<std::size_t>(k)]; }

    struct Drawn {
        int field = 0;
        double frequency = 0.0;
        double re = 0.0;
        double im = 0.0;
    };
    std::vector<Drawn> drawn;
    // The count the plot settings would have read from the drawn circuit's points field.
    PointCount points;
};

// One 50 Ω line of 90° at fd between connectors 1 and 2.
inline LineCircuit through_line(int points, double fl, double fu) {
    LineCircuit circuit;
    circuit.name = "through line";
    circuit.lines = {{50.0, 90.0}};
    circuit.placements = {{0, 1, 2}};
    circuit.connectors = {{1, 1}, {2, 2}};
    circuit.fields = {"S21", "S11"};
    circuit.points = points;
    circuit.fl = fl;
    circuit.fu = fu;
    return circuit;
}

}  // namespace quib::test
