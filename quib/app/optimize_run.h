// `quib --optimize`: part values tuned to goals on S-parameters, the best design written.
#pragma once

#include "app/analyze_options.h"
#include "app/optimize_options.h"

namespace quib {

// quib --optimize FILE: the design read and rebuilt as --analyze does, its varied numbers
// searched within their bounds to meet the goals, the best design written as a circuit file
// (--out, else FILE-opt.qib beside it, never over it) with the stored results of its own
// sweep, and a table of values and goals before and after on standard output. Returns the
// exit code: those of --analyze, and 8 when the design written still misses a goal.
int run_optimization(const AnalyzeOptions& design, const OptimizeOptions& options);

}  // namespace quib
