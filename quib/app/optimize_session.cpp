// The optimiser's copy of a design: opened as --analyze does, varied values and goals checked.
#include "app/optimize_session.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <optional>

#include "app/analyze_design.h"
#include "app/analyze_exit_codes.h"
#include "app/analyze_sweep.h"
#include "app/optimize_report.h"
#include "app/optimize_rows.h"
#include "core/fatal.h"
#include "core/program_state.h"
#include "models/part_models.h"
#include "plot/plot_settings.h"

namespace quib {

namespace {

// Builds a separate headless copy of a design and checks that a search can run on it. open_session
// comes first: it creates the state, reads the file, rebuilds the layout and leaves the sweep's
// point count in session.goal_points. check_varied then reads the numbers to vary from their rows
// and appends their bounds, starts and units to parallel lists, one entry per varied value.
// check_goals relies on the session's plot range, point count and start_rebuilt, and writes into
// the goals it is given. Refusals come back as an exit code, or as false from check_varied.
std::string number_name(const RowNumberRef& ref) {
    return std::string(1, parts_row_letters[ref.row]) + std::to_string(ref.position);
}

}  // namespace

int open_session(DesignSession& session, const AnalyzeOptions& design, MessagePrinter& printer) {
    std::string error;
    session.backend = HeadlessBackend::create(HeadlessOptions{}, error);
    if (!session.backend) {
        printer.note(error);
        return exit_fatal;
    }
    // The platform is built on the backend and the state on the platform. The session declares its
    // members in that order too, so they are destroyed in reverse and none goes before what was
    // built on it.
    session.platform = std::make_unique<Platform>(*session.backend, PlatformOptions{});
    session.state = std::make_unique<ProgramState>(*session.platform);
    ProgramState& state = *session.state;
    // The read and the start's rebuild speak through the quiet printer: a refused start is
    // told once, in a line of its own, and a file that cannot be read with its own messages.
    install_analysis_hooks(state, session.quiet_printer);
    add_part_kinds(state.part_kinds);
    // The program's own ends (the fatal path, a wait for a key that cannot come) leave from
    // deep inside it, as they do for --analyze: nothing has been written yet.
    session.platform->exit_hook = [&session, &state, &printer](int code) {
        std::cerr << session.quiet.str();
        printer.print(state.messages);
        // Only a fatal end keeps its code; any other, even 0, leaves as exit_design_refused, so a
        // stop halfway is reported as a refusal.
        if (code != exit_fatal) {
            printer.note("the optimisation stopped: the program waited for a key");
        }
        std::exit(code == exit_fatal ? exit_fatal : exit_design_refused);
    };
    if (!read_design(state, session.file, design.file)) {
        std::cerr << session.quiet.str();
        if (!session.file.incomplete.empty()) {
            printer.note("the file was not read: " + session.file.incomplete);
        }
        return exit_file_unreadable;
    }
    // A read that succeeds but leaves a reason in file.incomplete is refused as well, since the
    // search would otherwise tune something other than the design as written.
    if (!session.file.incomplete.empty()) {
        std::cerr << session.quiet.str();
        printer.note("the file was not read as written: " + session.file.incomplete);
        return exit_file_unreadable;
    }
    session.start_rebuilt = rebuild_layout(state, session.quiet_printer);
    install_analysis_hooks(state, printer);
    if (!session.start_rebuilt) {
        std::string why = session.quiet.str();
        // Makes one line of the collected messages: "quib: A\nquib: B\n" loses both prefixes, its
        // newlines become blanks and the last blank is trimmed, giving "A B".
        for (std::size_t at = why.find("quib: "); at != std::string::npos; at = why.find("quib: ")) {
            why.erase(at, 6);
        }
        std::replace(why.begin(), why.end(), '\n', ' ');
        while (!why.empty() && why.back() == ' ') {
            why.pop_back();
        }
        printer.note("the design as read is refused (" + why + "): the search starts from a point the program takes");
    }
    if (state.sweep_mode) {
        printer.note(std::string("part ") + state.sweep_parameter.owner->text.at(1) +
                     " sweeps a quantity (?): the goals are set over frequencies");
        return exit_design_refused;
    }
    // Taken before the analysis limit replaces max_points and before the overrides are applied, so
    // the session still knows the file's own settings.
    session.file_plot_texts = session.file.plot_texts;
    session.file_max_points = state.max_points;
    state.max_points = analysis_max_points;
    apply_plot_overrides(state, session.file, design);
    PlotScales scales;
    if (!check_plot_settings(state, scales, session.goal_points)) {
        printer.print(state.messages);
        return exit_design_refused;
    }
    if (!session.goal_points) {
        printer.note("the number of points of the plot settings cannot be read");
        return exit_design_refused;
    }
    return exit_normal;
}

bool check_varied(ProgramState& state, const std::vector<VariedValue>& varied, SearchBounds& bounds,
                  std::vector<std::string>& suffixes, MessagePrinter& printer) {
    for (const VariedValue& value : varied) {
        std::optional<RowNumber> first;
        for (const RowNumberRef& ref : value.numbers) {
            std::string why;
            const std::optional<RowNumber> number = read_row_number(state, ref, why);
            if (!number) {
                printer.note("--vary " + value.text + ": " + why);
                return false;
            }
            const std::string unit = number->suffix.empty() ? "no unit" : program_text_as_utf8(number->suffix);
            // Bounds written without a unit are read in the row's own unit. Bounds with one must
            // match the row's suffix exactly, because nothing is converted between units.
            if (!value.suffix.empty() && row_suffix_of(value.suffix) != number->suffix) {
                printer.note("--vary " + value.text + ": " + number_name(ref) + " is written in " + unit +
                             ", its bounds in " + value.suffix);
                return false;
            }
            if (first && first->suffix != number->suffix) {
                printer.note("--vary " + value.text + ": the numbers tied together must share their unit");
                return false;
            }
            if (number->value < value.low || number->value > value.high) {
                printer.note("--vary " + value.text + ": " + number_name(ref) + " starts at " +
                             format_report_number(number->value) + ", outside its bounds");
                return false;
            }
            if (!first) {
                first = number;
            }
        }
        bounds.low.push_back(value.low);
        bounds.high.push_back(value.high);
        // Tied numbers are one coordinate of the search, so the first one's value stands for them
        // all. The others may start at different values, as long as each lies within the bounds.
        bounds.start.push_back(first->value);
        suffixes.push_back(first->suffix);
    }
    return true;
}

int check_goals(const DesignSession& session, std::vector<Goal>& goals, MessagePrinter& printer) {
    const ProgramState& state = *session.state;
    const std::vector<int> joined = joined_connectors(state);
    const int n = *session.goal_points;
    // Spreads n points over fl to fu with both ends included. A single point has no spacing, so
    // the step is 0 and the point falls on fl.
    const double step = n > 1 ? (state.plot.fu - state.plot.fl) / (n - 1) : 0.0;
    for (Goal& goal : goals) {
        if (goal.at_fd) {
            goal.f_low = goal.f_high = state.board.value(BoardParam::fd);
        }
        for (const int port : {goal.leaving, goal.incident}) {
            if (port > state.port_count) {
                printer.note("--goal " + goal.text + " names connector " + std::to_string(port) +
                             ", but the board has " + std::to_string(state.port_count));
                return exit_design_refused;
            }
            // Which connectors are joined is only known from a rebuilt layout. When the start was
            // refused this test is skipped, and only the connector count above limits the goal.
            if (session.start_rebuilt && std::find(joined.begin(), joined.end(), port) == joined.end()) {
                printer.note("--goal " + goal.text + " names connector " + std::to_string(port) +
                             ", which is not joined to the circuit");
                return exit_design_refused;
            }
        }
        // A goal at one frequency, which includes those just set to fd, needs no sweep point to
        // fall on it.
        if (goal.f_low == goal.f_high) {
            continue;
        }
        int inside = 0;
        // Keeps rounding in fl + k * step from losing a point that lies on a goal's edge. With fl
        // 2, fu 4 and 5 points the step is 0.5 and the slack 2e-9: a goal from 2.5 to 3 holds two
        // points, one from 2.6 to 2.9 holds none and is refused.
        const double slack = 1e-9 * std::max(1.0, std::fabs(state.plot.fu - state.plot.fl));
        for (int k = 0; k < n; ++k) {
            const double f = state.plot.fl + k * step;
            inside += f >= goal.f_low - slack && f <= goal.f_high + slack ? 1 : 0;
        }
        if (inside == 0) {
            printer.note("--goal " + goal.text + " holds no point of the sweep (" +
                         format_report_number(state.plot.fl) + " to " + format_report_number(state.plot.fu) + ", " +
                         std::to_string(n) + " points): see --fl, --fu and --points");
            return exit_wrong_dos_or_aborted;
        }
    }
    return exit_normal;
}

}  // namespace quib
