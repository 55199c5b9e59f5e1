// A design opened for the optimiser in this process, as `quib --optimize` opens it.
#pragma once

#include <string>
#include <vector>

#include "app/analyze_options.h"
#include "app/optimize_options.h"
#include "app/optimize_search.h"
#include "app/optimize_session.h"
#include "core/fatal.h"

namespace quib::test {

// The design, its varied values and goals read from command-line words ("--vary", "a1=30:250",
// "--goal", …, "--fl", "1") and checked, with the search's bounds and start.
struct OptimizeProblem {
    DesignSession session;
    OptimizeOptions options;
    SearchBounds bounds;
    std::string why_not;  // what refused the problem; empty when it opened
};

// False with why_not set when an option, the design or a check refuses it.
inline bool open_problem(OptimizeProblem& problem, const std::string& path, const std::vector<std::string>& words) {
    AnalyzeOptions design;
    design.file = path;
    for (std::size_t k = 0; k + 1 < words.size(); k += 2) {
        const bool taken = words[k] == "--fl" || words[k] == "--fu" || words[k] == "--points"
                               ? take_analyze_value(words[k], words[k + 1], design, problem.why_not)
                               : take_optimize_value(words[k], words[k + 1], problem.options, problem.why_not);
        if (!taken) {
            return false;
        }
    }
    MessagePrinter& printer = problem.session.quiet_printer;
    std::vector<std::string> suffixes;
    if (open_session(problem.session, design, printer) != exit_normal ||
        !check_varied(*problem.session.state, problem.options.varied, problem.bounds, suffixes, printer) ||
        check_goals(problem.session, problem.options.goals, printer) != exit_normal) {
        problem.why_not = problem.session.quiet.str();
        return false;
    }
    return true;
}

}  // namespace quib::test
