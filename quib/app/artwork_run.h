// `run_artwork`: the design read without a window and its Gerber files written.
#pragma once

#include "app/artwork_options.h"

namespace quib {

// Reads the circuit file as `--analyze` does, rebuilds its layout and writes its Gerber
// files; the exit code of `--analyze` (0 written, 3 fatal, 5 unreadable, 6 refused, 7 not
// written), the program's messages on standard error.
int run_artwork(const ArtworkOptions& options);

}  // namespace quib
