// One copy of a design for the optimiser: read and rebuilt as --analyze does, values and goals checked.
#pragma once

#include <array>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/analyze_messages.h"
#include "app/analyze_options.h"
#include "app/optimize_options.h"
#include "app/optimize_search.h"
#include "core/sweep.h"
#include "files/circuit_file.h"
#include "platform/headless/headless_backend.h"

namespace quib {

// One copy of the design on the headless platform, read and rebuilt as --analyze does.
struct DesignSession {
    std::unique_ptr<HeadlessBackend> backend;
    std::unique_ptr<Platform> platform;
    std::unique_ptr<ProgramState> state;
    CircuitFile file;
    std::array<FieldText, plot_field_count> file_plot_texts{};  // the file's own plot settings
    int file_max_points = 0;
    PointCount goal_points;
    bool start_rebuilt = false;
    std::ostringstream quiet;
    MessagePrinter quiet_printer{quiet};
};

// The design read, rebuilt and its goal sweep set up (the file's plot settings or the
// overrides of `design`); the exit code of what refused it, or exit_normal. A start whose
// layout cannot be rebuilt is kept, said once on the printer: the search may mend it.
int open_session(DesignSession& session, const AnalyzeOptions& design, MessagePrinter& printer);

// Each varied value's numbers found in their rows, of one unit, the start within the bounds;
// the bounds and start for the search and each value's prefix and unit. False with a note.
bool check_varied(ProgramState& state, const std::vector<VariedValue>& varied, SearchBounds& bounds,
                  std::vector<std::string>& suffixes, MessagePrinter& printer);

// The goals' design frequency made a number; the exit code of a goal that names a connector
// the board lacks or the circuit does not join (known once the start is rebuilt), or that
// holds no sweep point, with a note; else exit_normal.
int check_goals(const DesignSession& session, std::vector<Goal>& goals, MessagePrinter& printer);

}  // namespace quib
