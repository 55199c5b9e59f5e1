// The optimiser's kept reduction plan: every evaluation and the written design as without it.
#include <gtest/gtest.h>

#include <atomic>
#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/optimize_evaluate.h"
#include "app/optimize_search.h"
#include "core/program_state.h"
#include "files/circuit_file.h"
#include "tests/app/optimize_problem.h"
#include "tests/app/test_designs.h"

namespace quib::test {
namespace {

// One evaluation as exact bits.
struct EvaluationBits {
    bool feasible = false;
    std::uint64_t error = 0;
    std::vector<std::uint64_t> worst_miss_db;
    std::string why_refused;
    bool operator==(const EvaluationBits&) const = default;
};

EvaluationBits bits_of(const Evaluation& evaluation) {
    EvaluationBits bits{
        evaluation.feasible, std::bit_cast<std::uint64_t>(evaluation.error), {}, evaluation.why_refused};
    for (const double miss : evaluation.worst_miss_db) {
        bits.worst_miss_db.push_back(std::bit_cast<std::uint64_t>(miss));
    }
    return bits;
}

// What an optimisation went through: the start's evaluation and every one of the search,
// the design as it is written (rows set to the best values, the layout rebuilt from its keys)
// and how many sweeps started from a kept plan.
struct Optimisation {
    std::vector<EvaluationBits> evaluations;
    std::string written;
    std::int64_t first_points_replayed = 0;
};

Optimisation optimise(const std::string& file, const std::vector<std::string>& words, SearchMethod method,
                      PlanReuse reuse) {
    Optimisation result;
    auto problem = std::make_unique<OptimizeProblem>();
    if (!open_problem(*problem, design(file), words)) {
        ADD_FAILURE() << file << ": " << problem->why_not;
        return result;
    }
    ProgramState& state = *problem->session.state;
    DesignEvaluator evaluator(state, problem->options.varied, problem->options.goals, problem->session.goal_points,
                              reuse);
    result.evaluations.push_back(bits_of(evaluator.evaluate(problem->bounds.start)));
    const CandidateObjective objective = [&](const std::vector<double>& values) {
        const Evaluation evaluation = evaluator.evaluate(values);
        result.evaluations.push_back(bits_of(evaluation));
        return evaluation;
    };
    SearchSettings settings;
    settings.method = method;
    settings.evaluations = 400;
    const std::atomic<bool> stop{false};
    const SearchOutcome outcome = search_values(nullptr, objective, problem->bounds, settings, stop, {});
    EXPECT_TRUE(outcome.found_feasible) << file;
    if (outcome.found_feasible) {
        result.evaluations.push_back(bits_of(evaluator.evaluate_rebuilt(outcome.best_values)));
        result.written = circuit_file_text(state);
    }
    result.first_points_replayed = state.kept_plan.reused;
    return result;
}

// On boards where a value change keeps the layout (Manhattan: lines, stubs, a loop of four
// connectors, lumped parts, transformers and an attenuator) candidates replay the plan; on
// microstrip and stripline every change of an impedance or a length lays the layout again (an
// infeasible start, a coupled pair whose pitch moves), so each plan is written anew. Either
// way every evaluation's error and misses, and the design written, are those of the sweep
// that plans every first point itself, bit for bit.
TEST(OptimizePlanReuse, EvaluationsAndTheWrittenDesignAreThoseWithoutIt) {
    struct Case {
        const char* file;
        std::vector<std::string> words;
        SearchMethod method;
        bool values_only;  // candidates that keep the layout are expected
    };
    const Case cases[] = {
        {"optimize_two_section.qib",
         {"--vary", "a1=30:250", "--vary", "b1=30:250", "--goal", "S11<-25dB@1.6:2.4"},
         SearchMethod::local,
         true},
        {"stub_filter.qib",
         {"--vary", "b2=30:150", "--vary", "c2=30:150", "--goal", "S21<-25dB@2.45:2.55", "--goal", "S21>-3dB@1.2:1.5",
          "--fl", "1", "--fu", "3", "--points", "81"},
         SearchMethod::local,
         true},
        {"optimize_quarter_wave.qib", {"--vary", "a1=20:120", "--goal", "S11<-200dB@fd"}, SearchMethod::local, true},
        {"branch_coupler.qib",
         {"--vary", "a1=20:60", "--vary", "b1=30:80", "--goal", "S11<-30dB@1.9:2.1", "--goal", "S21=-3dB±0.2@1.9:2.1",
          "--goal", "S41<-30dB@fd"},
         SearchMethod::global,
         true},
        {"lumped_series_shunt.qib",
         {"--vary", "a2=1:5", "--vary", "b2=1:5", "--goal", "S21>-0.5dB@1:2", "--goal", "S11<-20dB@1.5"},
         SearchMethod::local,
         true},
        {"transformer_attenuator.qib",
         {"--vary", "a1=1:4", "--vary", "b1=20:80", "--goal", "S11<-30dB@1.8:2.2"},
         SearchMethod::local,
         true},
        {"optimize_long_line.qib",
         {"--vary", "a1=20:120", "--vary", "a2=10:1000", "--goal", "S11<-200dB@fd"},
         SearchMethod::local,
         false},
        {"coupled_pair.qib",
         {"--vary", "a1=50:90", "--vary", "a2=25:45", "--goal", "S31=-6dB±0.1@1.9:2.1", "--goal", "S11<-30dB@1.5:2.5"},
         SearchMethod::local,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const Optimisation anew = optimise(c.file, c.words, c.method, PlanReuse::never);
        const Optimisation kept = optimise(c.file, c.words, c.method, PlanReuse::kept);
        EXPECT_EQ(anew.first_points_replayed, 0);
        if (c.values_only) {
            EXPECT_GT(kept.first_points_replayed, 0);
        }
        ASSERT_EQ(kept.evaluations.size(), anew.evaluations.size());
        for (std::size_t k = 0; k < kept.evaluations.size(); ++k) {
            EXPECT_EQ(kept.evaluations[k], anew.evaluations[k]) << "evaluation " << k;
        }
        EXPECT_FALSE(kept.written.empty());
        EXPECT_EQ(kept.written, anew.written);
    }
}

// The plan is offered only to a candidate that changes nothing but values after one the
// program took: the same candidate again replays it, one after a refused candidate (a line
// longer than the board) or after the design was rebuilt from its keys plans anew.
TEST(OptimizePlanReuse, ARefusedCandidateOrARebuiltDesignPlansAnew) {
    OptimizeProblem problem;
    ASSERT_TRUE(open_problem(problem, design("optimize_long_line.qib"),
                             {"--vary", "a1=20:120", "--vary", "a2=10:1000", "--goal", "S11<-200dB@fd"}))
        << problem.why_not;
    ProgramState& state = *problem.session.state;
    DesignEvaluator evaluator(state, problem.options.varied, problem.options.goals, problem.session.goal_points);
    const std::vector<double> fits{50.0, 90.0};
    const std::vector<double> too_long{50.0, 900.0};
    struct Step {
        const char* what;
        const std::vector<double>& values;
        bool rebuilt;
        bool feasible;
        std::int64_t replayed;  // first points replayed so far: one sweep per candidate here
    };
    const Step steps[] = {
        {"a line that fits", fits, false, true, 0},
        {"the same values again", fits, false, true, 1},
        {"a line longer than the board", too_long, false, false, 1},
        {"the line that fits after the refusal", fits, false, true, 1},
        {"the same values again", fits, false, true, 2},
        {"the design rebuilt from its keys", fits, true, true, 2},
        {"the same values after the rebuilt design", fits, false, true, 3},
    };
    for (const Step& step : steps) {
        const Evaluation result =
            step.rebuilt ? evaluator.evaluate_rebuilt(step.values) : evaluator.evaluate(step.values);
        EXPECT_EQ(result.feasible, step.feasible) << step.what << ": " << result.why_refused;
        EXPECT_EQ(state.kept_plan.reused, step.replayed) << step.what;
    }
}

}  // namespace
}  // namespace quib::test
