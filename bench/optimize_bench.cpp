// The optimiser's evaluations per second, with and without the reduction plan kept between candidates.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "app/optimize_evaluate.h"
#include "core/program_state.h"
#include "tests/app/optimize_problem.h"

namespace quib::test {
namespace {

struct BenchCase {
    const char* design;  // from the top of the source tree
    std::vector<std::string> words;
};

// The two circuits of the side-by-side with scipy (Manhattan boards: a value change keeps the
// layout), the quarter-wave transformer whose goal is a one-point sweep, a branch-line coupler
// (four connectors and loops), and the microstrip example, where every change of an impedance
// lays the layout again and so plans the reduction anew.
const BenchCase bench_cases[] = {
    {"quib/tests/app/data/optimize_two_section.qib",
     {"--vary", "a1=30:250", "--vary", "b1=30:250", "--goal", "S11<-25dB@1.6:2.4"}},
    {"quib/tests/app/data/stub_filter.qib",
     {"--vary", "b2=30:150", "--vary", "c2=30:150", "--goal", "S21<-25dB@2.45:2.55", "--goal", "S21>-3dB@1.2:1.5",
      "--fl", "1", "--fu", "3", "--points", "81"}},
    {"quib/tests/app/data/optimize_quarter_wave.qib", {"--vary", "a1=20:120", "--goal", "S11<-200dB@fd"}},
    {"quib/tests/app/data/branch_coupler.qib",
     {"--vary", "a1=20:60", "--vary", "b1=30:80", "--goal", "S11<-25dB@1.8:2.2", "--goal", "S21=-3dB±0.5@1.8:2.2"}},
    {"quib/data/example.qib", {"--vary", "b1=20:80", "--vary", "c1=40:120", "--goal", "S11<-20dB@4:6"}},
};

// Candidates a few per cent around the start, in turn, as a local search tries them.
std::vector<double> candidate(const SearchBounds& bounds, std::int64_t n) {
    static constexpr double steps[] = {0.0, 0.01, -0.02, 0.015, -0.005, 0.03, -0.01, 0.02};
    std::vector<double> values = bounds.start;
    for (std::size_t k = 0; k < values.size(); ++k) {
        values[k] *= 1.0 + steps[(static_cast<std::size_t>(n) + 3 * k) % std::size(steps)];
    }
    return values;
}

// Range 0: the case; range 1: 1 keeps the plan between candidates, 0 plans every sweep anew.
void BM_OptimiserEvaluations(benchmark::State& bench) {
    const BenchCase& c = bench_cases[bench.range(0)];
    const PlanReuse reuse = bench.range(1) != 0 ? PlanReuse::kept : PlanReuse::never;
    auto problem = std::make_unique<OptimizeProblem>();
    if (!open_problem(*problem, std::string(QUIB_SOURCE_DIR) + "/" + c.design, c.words)) {
        bench.SkipWithError(problem->why_not.c_str());
        return;
    }
    ProgramState& state = *problem->session.state;
    DesignEvaluator evaluator(state, problem->options.varied, problem->options.goals, problem->session.goal_points,
                              reuse);
    evaluator.evaluate(problem->bounds.start);
    std::int64_t n = 0;
    for (auto _ : bench) {
        const Evaluation result = evaluator.evaluate(candidate(problem->bounds, ++n));
        if (!result.feasible) {
            bench.SkipWithError(result.why_refused.c_str());
            return;
        }
        benchmark::DoNotOptimize(result.error);
    }
    bench.SetItemsProcessed(bench.iterations());
    bench.SetLabel(std::string(c.design) + (reuse == PlanReuse::kept ? ", plan kept" : ", plan anew") +
                   ", first points replayed: " + std::to_string(state.kept_plan.reused));
}
BENCHMARK(BM_OptimiserEvaluations)->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1}})->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quib::test
