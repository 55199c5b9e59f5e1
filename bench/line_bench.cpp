// The full-model line and coupled-line rows, evaluated and parsed as sweeps and board changes do.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

#include "core/arena.h"
#include "core/program_state.h"
#include "models/coupled_lines.h"
#include "models/transmission_lines.h"
#include "tests/models/line_board.h"
#include "tests/support/test_platform.h"

namespace quib {
namespace {

// A program state on a lossy alumina microstrip board, as a sweep finds it.
struct LineFixture {
    LineFixture() {
        arena_init(state);
        test::LineBoard board_values;
        board_values.mt = 0.005;
        board_values.sr = 1.0;
        board_values.lt = 0.0005;
        test::set_up_board(state, board_values);
    }
    test::TestPlatform test_platform;
    ProgramState state{test_platform.platform};
};

// Evaluates the row again and again as the sweep points do, at slightly different
// frequencies, the arena rolled back every thousand evaluations.
template <typename Evaluate>
void time_evaluations(benchmark::State& bench, ProgramState& state, PartEntry& row, Evaluate evaluate) {
    ArenaMark mark;
    arena_mark(state.arena, mark);
    constexpr int evaluations_per_release = 1000;
    int since_release = 0;
    for (auto _ : bench) {
        state.sweep.frequency = 1.0 + 0.001 * since_release;
        evaluate(state, row);
        benchmark::DoNotOptimize(row.part_matrix);
        if (++since_release == evaluations_per_release) {
            arena_release(state.arena, mark);
            since_release = 0;
        }
    }
    bench.SetItemsProcessed(static_cast<std::int64_t>(bench.iterations()));
}

// The innermost work of every sweep point: dispersion, roughness and the matrix of one line.
void BM_EvalFullModelTline(benchmark::State& bench) {
    LineFixture fixture;
    ProgramState& state = fixture.state;
    PartEntry& line = test::set_row(state, 0, "tline 50Ω 90° !");
    parse_tline(state, line);
    if (state.error_flag) {
        bench.SkipWithError("the line did not parse");
        return;
    }
    time_evaluations(bench, state, line, eval_line);
}
BENCHMARK(BM_EvalFullModelTline);

// What a coupler adds to every sweep point: both modes' dispersion and roughness, their line
// matrices and the sixteen cells of the four-port.
void BM_EvalFullModelClines(benchmark::State& bench) {
    LineFixture fixture;
    ProgramState& state = fixture.state;
    PartEntry& pair = test::set_row(state, 0, "clines 70Ω 36Ω 90° !");
    parse_clines(state, pair);
    if (state.error_flag || !pair.electrical) {
        bench.SkipWithError("the pair did not parse with the full model");
        return;
    }
    time_evaluations(bench, state, pair, eval_clines);
}
BENCHMARK(BM_EvalFullModelClines);

// What every change of the board costs a coupler: synthesis, mode permittivities and statics.
void BM_ParseFullModelClines(benchmark::State& bench) {
    LineFixture fixture;
    ProgramState& state = fixture.state;
    PartEntry& pair = test::set_row(state, 0, "clines 70Ω 36Ω 90° !");
    for (auto _ : bench) {
        state.error_flag = false;
        parse_clines(state, pair);
        if (state.error_flag) {
            bench.SkipWithError("the pair did not parse");
            return;
        }
        benchmark::DoNotOptimize(pair.model);
    }
    bench.SetItemsProcessed(static_cast<std::int64_t>(bench.iterations()));
}
BENCHMARK(BM_ParseFullModelClines);

// A full parts list read again, as after every change of the board.
void BM_ParseEighteenLineRows(benchmark::State& bench) {
    LineFixture fixture;
    ProgramState& state = fixture.state;
    constexpr std::array<const char*, parts_row_count> rows{
        "tline 50Ω 90°",      "qline 50Ω 90° 100Q", "tline 70.7Ω 90° !",  "qline 35Ω 45° 80Q c", "tline 2z 3mm",
        "tline 0.02S 2h 1mm", "qline 25Ω 60°",      "tline 100Ω 30° 10°", "qline 1.2z 5mm",      "tline 30Ω 4mm !",
        "qline 0.5y 90° 1kQ", "tline 60Ω 1.5h",     "tline 40Ω 120° !",   "qline 80Ω 2mm 50q C", "tline 50Ω 90° M",
        "qline 45Ω 30° 200Q", "tline 1.5z 75° 2mm", "qline 55Ω 1h",
    };
    for (int k = 0; k < parts_row_count; ++k) {
        test::set_row(state, k, rows[static_cast<std::size_t>(k)]);
    }
    for (auto _ : bench) {
        for (PartEntry& row : state.parts) {
            state.error_flag = false;
            (row.kind == 't' ? parse_tline : parse_qline)(state, row);
            if (state.error_flag) {
                bench.SkipWithError("a row did not parse");
                return;
            }
        }
        benchmark::DoNotOptimize(state.parts);
    }
    bench.SetItemsProcessed(static_cast<std::int64_t>(bench.iterations()) * parts_row_count);
}
BENCHMARK(BM_ParseEighteenLineRows);

}  // namespace
}  // namespace quib
