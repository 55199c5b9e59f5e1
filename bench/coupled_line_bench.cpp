#include <benchmark/benchmark.h>

#include <cstdint>

#include "core/arena.h"
#include "core/program_state.h"
#include "models/coupled_lines.h"
#include "tests/models/line_board.h"
#include "tests/support/test_platform.h"

namespace quib {
namespace {

// A program state on a lossy alumina microstrip board, as a sweep finds it.
struct PairFixture {
    PairFixture() {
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

// The work a coupler adds to every sweep point: both modes' dispersion and roughness, their
// line matrices and the sixteen cells of the four-port.
void BM_EvalFullModelClines(benchmark::State& bench) {
    PairFixture fixture;
    ProgramState& state = fixture.state;
    PartEntry& pair = test::set_row(state, 0, "clines 70Ω 36Ω 90° !");
    parse_clines(state, pair);
    if (state.error_flag || !pair.electrical) {
        bench.SkipWithError("the pair did not parse with the full model");
        return;
    }
    ArenaMark mark;
    arena_mark(state.arena, mark);
    constexpr int evaluations_per_release = 1000;
    int since_release = 0;
    for (auto _ : bench) {
        state.sweep.frequency = 1.0 + 0.001 * since_release;
        eval_clines(state, pair);
        benchmark::DoNotOptimize(pair.part_matrix);
        if (++since_release == evaluations_per_release) {
            arena_release(state.arena, mark);
            since_release = 0;
        }
    }
    bench.SetItemsProcessed(static_cast<std::int64_t>(bench.iterations()));
}
BENCHMARK(BM_EvalFullModelClines);

// What every change of the board costs a coupler: synthesis, mode permittivities and statics.
void BM_ParseFullModelClines(benchmark::State& bench) {
    PairFixture fixture;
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

}  // namespace
}  // namespace quib
