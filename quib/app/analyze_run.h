// `quib --analyze`: the design read, checked, rebuilt and swept without a window.
#pragma once

#include "app/analyze_options.h"

namespace quib {

// quib --analyze: the design is read, checked, rebuilt and swept by the program's own
// routines on the headless platform and the result written as CSV or Touchstone. Returns
// the exit code (see --help); the program's messages go to standard error.
int run_analysis(const AnalyzeOptions& options);

}  // namespace quib
