// A four-port Touchstone file of 1000 frequencies: read into a device row, then swept.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/arena.h"
#include "core/plot_field_index.h"
#include "core/program_state.h"
#include "core/sweep.h"
#include "models/device_model.h"
#include "tests/models/line_board.h"
#include "tests/support/circuit_builder.h"
#include "tests/support/test_platform.h"

namespace quib::test {
namespace {

// Times two stages of a four-port device: reading its Touchstone text into row 0, and sweeping a
// circuit made of that row and four connectors. The fixture generates the file in a temporary
// folder, makes that the current folder and prepares arena, sweep results and board before parse()
// is called. Both benchmarks stop with an error if the folder change or the parse fails. Both also
// report arena bytes beside the time, counted from a base taken after their setup.
constexpr int data_frequencies = 1000;
constexpr int sweep_points = 1000;

// A four-port Touchstone file of 1000 frequencies from 1 to 10 GHz: every Sij with its own
// slowly turning phase, in magnitude and angle, four pairs to a line.
std::string four_port_touchstone() {
    std::string text = "! four-port of the benchmark\n# GHz S MA R 50\n";
    char number[64];
    for (int k = 0; k < data_frequencies; ++k) {
        std::snprintf(number, sizeof number, "%.6f", 1.0 + 9.0 * k / (data_frequencies - 1));
        text += number;
        for (int i = 1; i <= 4; ++i) {
            for (int j = 1; j <= 4; ++j) {
                // The magnitude runs from 0.2 for S11 to 0.5 for S44. The angle stays from -180 up
                // to below 180 degrees: at k = 30, S21 gets 7 · 30 · 2 / 1 = 420, which wraps to
                // 60 and prints as -120.000.
                std::snprintf(number, sizeof number, " %.6f %.3f", 0.1 + 0.05 * (i + j),
                              std::fmod(7.0 * k * i / j, 360.0) - 180.0);
                text += number;
            }
            text += "\n";
        }
    }
    return text;
}

// A program state with a four-connector board whose current folder holds the device file.
struct DeviceBench {
    DeviceBench() {
        PlatformOptions options = TestPlatform::small_options();
        options.arena_bytes = 16u << 20;
        platform = std::make_unique<TestPlatform>(options);
        state = std::make_unique<ProgramState>(platform->platform);
        arena_init(*state);
        allocate_sweep_results(*state, sweep_points);
        LineBoard board;
        board.c = 10.0;
        set_up_board(*state, board);
        add_device_kinds(state->part_kinds);
        char pattern[] = "/tmp/quib-device-bench-XXXXXX";
        if (::mkdtemp(pattern) != nullptr) {
            folder = pattern;
            std::ofstream(folder + "/quad.s4p", std::ios::binary) << four_port_touchstone();
            // The row names quad.s4p without a folder, so the current one has to hold it. That
            // setting belongs to the whole process, and each new fixture moves it to its own
            // folder.
            chdir_ok = ::chdir(pattern) == 0;
        }
    }
    ~DeviceBench() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    bool parse() {
        PartEntry& row = set_row(*state, 0, "device quad.s4p");
        // Cleared first so that the result speaks for this parse and not for an earlier one.
        state->error_flag = false;
        parse_device(*state, row, false);
        return !state->error_flag;
    }

    std::unique_ptr<TestPlatform> platform;
    std::unique_ptr<ProgramState> state;
    std::string folder;
    bool chdir_ok = false;
};

void BM_ReadFourPortTouchstone(benchmark::State& bench) {
    DeviceBench fixture;
    ProgramState& state = *fixture.state;
    ArenaMark before;
    arena_mark(state.arena, before);
    std::int64_t arena_bytes = 0;
    for (auto _ : bench) {
        // Rolling back before each parse keeps arena use from growing with the number of
        // iterations, so `used - before.used` is the cost of one parse.
        arena_release(state.arena, before);
        if (!fixture.chdir_ok || !fixture.parse()) {
            bench.SkipWithError("the device file was not read");
            return;
        }
        arena_bytes = state.arena.used - before.used;
    }
    bench.counters["data_sets"] = data_frequencies;
    bench.counters["arena_bytes"] = static_cast<double>(arena_bytes);
}
BENCHMARK(BM_ReadFourPortTouchstone)->Unit(benchmark::kMillisecond);

// The device alone between the four connectors, swept over 1000 points between its data
// frequencies: the first point interpolates every point's matrix, the others select theirs.
void BM_SweepWithFourPortDevice(benchmark::State& bench) {
    DeviceBench fixture;
    ProgramState& state = *fixture.state;
    if (!fixture.chdir_ok || !fixture.parse()) {
        bench.SkipWithError("the device file was not read");
        return;
    }
    state.parts[0].changed = false;
    CircuitBuilder circuit(state);
    circuit.part(0, {1, 2, 3, 4});
    for (int port = 1; port <= 4; ++port) {
        circuit.connector(port, port);
    }
    circuit.build();
    state.plot.fl = 1.5;
    state.plot.fu = 9.5;
    const char* fields[] = {"S11", "S21", "S31", "S41"};
    for (int q = 0; q < s_field_count; ++q) {
        state.plot_fields[first_s_field + q].text.assign(fields[q]);
    }
    state.current_window = window_plot;
    const std::int64_t base_used = state.arena.used;
    const std::int64_t base_top = state.arena.top;
    std::int64_t arena_bytes = 0;
    // The arena is counted from both ends, as `used` rises and `top` falls. Only field 0 is
    // sampled, and the largest sum is kept: 3000 bytes up and 500 down count as 3500.
    state.hooks.draw_point = [&](ProgramState& s, int field, const SweepPoint&) {
        if (field == 0) {
            arena_bytes = std::max(arena_bytes, (s.arena.used - base_used) + (base_top - s.arena.top));
        }
    };
    for (auto _ : bench) {
        run_sweep(state, false, sweep_points, true);
        if (!state.analysis_valid) {
            bench.SkipWithError("the sweep did not complete");
            return;
        }
    }
    // Inverting the rate turns points per second into seconds per point: a 20 ms sweep of 1000
    // points shows as 20 µs.
    bench.counters["time_per_point"] =
        benchmark::Counter(sweep_points, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    bench.counters["arena_bytes"] = static_cast<double>(arena_bytes);
}
BENCHMARK(BM_SweepWithFourPortDevice)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quib::test
