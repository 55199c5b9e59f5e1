// Time and heap use of a sweep of cascaded stepped-impedance low-passes, 1000 points.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "core/arena.h"
#include "core/program_state.h"
#include "core/sweep.h"
#include "tests/crosscheck/line_circuits.h"
#include "tests/support/test_platform.h"

namespace {

// Every heap allocation of the program counts, so that one inside the point loop shows.
std::atomic<std::int64_t> heap_allocations{0};

}  // namespace

// The replacements pair malloc with free themselves; GCC cannot see that the global operator
// new it warns about is this one.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    ++heap_allocations;
    if (void* block = std::malloc(size > 0 ? size : 1)) {
        return block;
    }
    throw std::bad_alloc{};
}
void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}
#pragma GCC diagnostic pop

namespace quib::test {
namespace {

constexpr int sweep_points = 1000;

// The stepped-impedance low-pass from 0 to 4 GHz at fd = 2 GHz, S11 and S21, in as many copies
// in cascade as the argument says (13 parts each), each point handed to the drawing hook, which
// watches the heap and the arena between points.
void BM_SweepOfSteppedLowPass(benchmark::State& bench) {
    const int copies = static_cast<int>(bench.range(0));
    TestPlatform platform;
    ProgramState state(platform.platform);
    arena_init(state);
    allocate_sweep_results(state, sweep_points);
    if (!set_up_line_circuit(state, stepped_impedance_low_pass(sweep_points, copies))) {
        bench.SkipWithError("the filter's rows do not parse");
        return;
    }
    const std::int64_t base_used = state.arena.used;
    const std::int64_t base_top = state.arena.top;
    std::int64_t allocations_at_first_point = 0;
    std::int64_t allocations_at_last_point = 0;
    std::int64_t arena_bytes = 0;
    state.hooks.draw_point = [&](ProgramState& s, int field, const SweepPoint&) {
        if (field != 0) {
            return;
        }
        const std::int64_t allocations = heap_allocations.load();
        if (s.sweep.current_index == 0) {
            allocations_at_first_point = allocations;
        }
        allocations_at_last_point = allocations;
        arena_bytes = std::max(arena_bytes, (s.arena.used - base_used) + (base_top - s.arena.top));
    };
    for (auto _ : bench) {
        run_sweep(state, false, sweep_points, true);
        if (!state.analysis_valid) {
            bench.SkipWithError("the sweep did not complete");
            return;
        }
    }
    bench.counters["time_per_point"] =
        benchmark::Counter(sweep_points, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    bench.counters["time_per_point_and_part"] = benchmark::Counter(
        sweep_points * 13.0 * copies, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    bench.counters["heap_allocations_in_point_loop"] =
        static_cast<double>(allocations_at_last_point - allocations_at_first_point);
    bench.counters["arena_bytes"] = static_cast<double>(arena_bytes);
    bench.counters["circuit_bytes"] = static_cast<double>(base_used - state.circuit_mark.used);
}
BENCHMARK(BM_SweepOfSteppedLowPass)->Arg(1)->Arg(7)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quib::test
