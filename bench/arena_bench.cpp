// What the arena costs a sweep: saving and restoring a 64 KiB stretch, and placing records.
#include <benchmark/benchmark.h>

#include "core/arena.h"
#include "core/program_state.h"
#include "tests/support/test_platform.h"

namespace quib {
namespace {

// A program state with its arena, as the sweep finds it.
struct ArenaFixture {
    ArenaFixture() { arena_init(state); }
    test::TestPlatform test_platform;
    ProgramState state{test_platform.platform};
};

// One sweep point costs one restore of the prepared circuit: a copy of its stretch.
void BM_ArenaSaveRestore64KiB(benchmark::State& bench) {
    ArenaFixture fixture;
    ProgramState& state = fixture.state;
    ArenaMark start;
    arena_mark(state.arena, start);
    for (int k = 0; k < 8; ++k) {
        arena_alloc(state, 8192);
    }
    ArenaMark end;
    arena_mark(state.arena, end);
    ArenaMark backup;
    arena_save_or_restore(state.arena, start, end, backup);
    for (auto _ : bench) {
        arena_save_or_restore(state.arena, start, end, backup);
        benchmark::ClobberMemory();
    }
    bench.SetBytesProcessed(static_cast<std::int64_t>(bench.iterations()) * 65536);
}
BENCHMARK(BM_ArenaSaveRestore64KiB);

void BM_ArenaAllocateRecords(benchmark::State& bench) {
    ArenaFixture fixture;
    ProgramState& state = fixture.state;
    ArenaMark start;
    arena_mark(state.arena, start);
    for (auto _ : bench) {
        for (int k = 0; k < 1000; ++k) {
            benchmark::DoNotOptimize(arena_new<Connection>(state));
        }
        arena_release(state.arena, start);
    }
    bench.SetItemsProcessed(static_cast<std::int64_t>(bench.iterations()) * 1000);
}
BENCHMARK(BM_ArenaAllocateRecords);

}  // namespace
}  // namespace quib
