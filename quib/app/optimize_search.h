// The search over the varied values with NLopt: a bounded local method, or a multi-start of it.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

#include "app/optimize_evaluate.h"
#include "app/optimize_options.h"

namespace quib {

// One candidate's evaluation, values in the varied numbers' own units.
using CandidateObjective = std::function<Evaluation(const std::vector<double>& values)>;
// A fresh objective over its own copy of the design, for a search on another thread.
using ObjectiveMaker = std::function<CandidateObjective()>;

struct SearchBounds {
    std::vector<double> low;
    std::vector<double> high;
    std::vector<double> start;
};

struct SearchSettings {
    SearchMethod method = SearchMethod::local;
    int evaluations = default_evaluations;
    double seconds = 0.0;  // 0: no limit
    std::uint64_t seed = 1;
    int jobs = 1;
};

struct SearchOutcome {
    bool found_feasible = false;
    std::vector<double> best_values;
    Evaluation best;
    int evaluations = 0;
};

// Told of the evaluations so far and the best error (from any thread, one call at a time).
using SearchProgress = std::function<void(int evaluations, double best_error)>;

// Minimises the error over the bounds, starting from start: BOBYQA (Nelder-Mead where NLopt
// refuses to start BOBYQA) from the start, or for the global method from the
// start and from points spread over the bounds by the seed, one local search each on up to
// `jobs` threads, merged in their fixed order, so the outcome does not depend on `jobs`. An
// infeasible start is first left for a feasible point drawn over the bounds. Ends when the
// error is 0, the evaluations or seconds are spent, or `stop` is set (as by Ctrl+C).
SearchOutcome search_values(const ObjectiveMaker& make_objective, const CandidateObjective& objective,
                            const SearchBounds& bounds, const SearchSettings& settings, const std::atomic<bool>& stop,
                            const SearchProgress& progress);

}  // namespace quib
