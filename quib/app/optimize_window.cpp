// The o key of the plot window: the goals file read, the copy tuned, the best design shown.
#include "app/optimize_window.h"

#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/analyze_design.h"
#include "app/analyze_exit_codes.h"
#include "app/optimize_evaluate.h"
#include "app/optimize_rows.h"
#include "app/optimize_search.h"
#include "app/optimize_session.h"
#include "core/fatal.h"
#include "core/halt_key.h"
#include "core/plot_field_index.h"
#include "core/program_state.h"
#include "files/circuit_file.h"
#include "platform/text_files.h"
#include "plot/plot_command.h"

namespace quib {
namespace {

using SteadyClock = std::chrono::steady_clock;
// Runs an optimisation from inside the plot window. The window's rows are written to a temporary
// file, a headless session reads it back, and the search evaluates candidates on that session, so
// the window's own rows stay untouched until a feasible result exists. The progress callback links
// the two sides: it polls the halt key and refreshes the message area at most once per interval.
// The best values are then written to the rows, the layout is rebuilt and the curves are plotted.
constexpr auto message_interval = std::chrono::milliseconds(500);

// Four significant digits keep the text short for the message area: 0.0123456 becomes "0.01235".
std::string short_number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4g", value);
    return text;
}

// The window's design as a circuit file of its own, for a copy to read: the window's rows
// may not be saved yet. Removed when the copy has read it.
class DesignCopyFile {
public:
    explicit DesignCopyFile(ProgramState& state) {
        std::string pattern = (std::filesystem::temp_directory_path() / "quib-optimize-XXXXXX.qib").string();
        // The 4 is the length of ".qib", which mkstemps leaves in place while it fills in the X
        // characters before it.
        const int fd = ::mkstemps(pattern.data(), 4);
        if (fd < 0) {
            return;
        }
        const std::string text = circuit_file_text(state);
        // A short write counts as a failure: the file is removed and path_ left empty, which is
        // how the caller learns that there is no copy.
        const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
        ::close(fd);
        path_ = pattern;
        if (!written) {
            ::unlink(path_.c_str());
            path_.clear();
        }
    }
    ~DesignCopyFile() {
        if (!path_.empty()) {
            ::unlink(path_.c_str());
        }
    }
    // Two objects holding the same path would both unlink it, so copying is ruled out.
    DesignCopyFile(const DesignCopyFile&) = delete;
    DesignCopyFile& operator=(const DesignCopyFile&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

void refuse(ProgramState& state, MessageTexts lines) {
    fail(state, lines);
}

}  // namespace

void optimize_in_plot_window(ProgramState& state, CircuitFile& file) {
    std::string design_path = file.current_file_name.str();
    add_extension_when_none(design_path, ".qib");
    OptimizeOptions options;
    const std::string goals_name = goals_file_of(design_path);
    const std::optional<std::string> goals_text = read_text_file(goals_name, 1u << 20);
    std::string error;
    if (!goals_text) {
        // The file name is cut to 17 characters for the message line.
        refuse(state, {"No goals file", std::string(own_name(goals_name)).substr(0, 17)});
        return;
    }
    if (!read_goals_text(*goals_text, goals_name, options, error) || options.goals.empty() || options.varied.empty()) {
        refuse(state, {"Goals file", "cannot be read", std::string(own_name(goals_name)).substr(0, 17)});
        return;
    }
    DesignSession session;
    {
        // The block ends the file's life once open_session has read it, on refusal as well, so it
        // does not linger through the search.
        const DesignCopyFile copy(state);
        AnalyzeOptions design;
        design.file = copy.path();
        if (copy.path().empty() || open_session(session, design, session.quiet_printer) != exit_normal) {
            refuse(state, {"Design cannot", "be optimised"});
            return;
        }
    }
    SearchBounds bounds;
    std::vector<std::string> suffixes;
    // check_goals has to run before the evaluator is built, because it fills in the frequencies of
    // goals set at fd.
    if (!check_varied(*session.state, options.varied, bounds, suffixes, session.quiet_printer) ||
        check_goals(session, options.goals, session.quiet_printer) != exit_normal) {
        refuse(state, {"Goals file does", "not fit design", std::string(own_name(goals_name)).substr(0, 17)});
        return;
    }
    DesignEvaluator evaluator(*session.state, options.varied, options.goals, session.goal_points);
    const CandidateObjective objective = [&evaluator](const std::vector<double>& values) {
        return evaluator.evaluate(values);
    };
    SearchSettings settings;
    settings.method = options.method;
    settings.evaluations = options.evaluations;
    settings.seed = options.seed;
    settings.jobs = 1;  // the halt key is looked for between evaluations, on this thread
    std::atomic<bool> halted{false};
    // Set one interval back so that the first progress call shows its line at once.
    SteadyClock::time_point shown = SteadyClock::now() - message_interval;
    const SearchProgress progress = [&](int evaluations, double best_error) {
        // Polled on every call, ahead of the interval test, so a key press is not held up by the
        // slower message updates.
        if (halt_key_pressed(state)) {
            halted = true;
        }
        if (SteadyClock::now() - shown < message_interval) {
            return;
        }
        shown = SteadyClock::now();
        show_lines(state, {"Optimising", std::to_string(evaluations) + " evaluations",
                           "error " + (std::isfinite(best_error) ? short_number(best_error) : std::string("-"))});
    };
    show_lines(state, {"Optimising", "h halts"});
    // No objective maker is passed: with one job, no other thread needs an objective of its own.
    const SearchOutcome outcome = search_values(nullptr, objective, bounds, settings, halted, progress);
    if (!outcome.found_feasible) {
        refuse(state, {"No design within", "the bounds can", "be analysed"});
        return;
    }
    // The best values into the window's own rows, which are then read and laid again.
    for (std::size_t k = 0; k < options.varied.size(); ++k) {
        // best_values follows the order of options.varied, and every number tied to value k
        // receives the same result.
        for (const RowNumberRef& ref : options.varied[k].numbers) {
            PartEntry& row = state.parts[static_cast<std::size_t>(ref.row)];
            write_row_number(state, row, ref.position, outcome.best_values[k]);
            row.changed = true;
        }
    }
    clear_message(state);
    // What the rebuild prints goes to the session's buffer; the user sees a failure through
    // show_message instead.
    MessagePrinter unused(session.quiet);
    if (!rebuild_layout(state, unused)) {
        show_message(state);
        return;
    }
    state.current_field = &state.plot_fields[points_field];
    state.field_cursor = state.current_field->cursor;
    plot_command(state, PlotRequest{});
    // Leaves without the closing message, so a failed plot is not announced as a success.
    if (state.error_flag) {
        return;
    }
    set_message(state, {halted ? "Halted: best" : "Optimised", "error " + short_number(outcome.best.error)});
}

}  // namespace quib
