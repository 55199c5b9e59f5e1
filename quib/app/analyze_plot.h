// `--plot`: the plot window's screen after p, drawn by the program itself, as PNG or SVG.
#pragma once

#include "app/analyze_options.h"

namespace quib {

class MessagePrinter;

// The program runs headless on the design as a user starts it, goes to the plot window (F2)
// and plots (p); the screen it then shows is written to the --plot path, a PNG through the
// program's own rasteriser or an SVG of the same drawing calls. The run happens in a child
// process, since every way out of the program ends its process. The plot takes the file's S
// fields and the window's own limit of points. Returns the exit code: 0 when written, 6 when
// the window did not plot (its messages printed), 7 when the file cannot be written.
int write_plot(const AnalyzeOptions& options, MessagePrinter& printer);

}  // namespace quib
