// `run_optimization`: the design read, the values and goals checked, the search, the result.
#include "app/optimize_run.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/analyze_design.h"
#include "app/analyze_exit_codes.h"
#include "app/analyze_messages.h"
#include "app/analyze_output.h"
#include "app/analyze_sweep.h"
#include "app/optimize_evaluate.h"
#include "app/optimize_interrupt.h"
#include "app/optimize_report.h"
#include "app/optimize_rows.h"
#include "app/optimize_search.h"
#include "core/fatal.h"
#include "core/program_state.h"
#include "files/circuit_file.h"
#include "models/part_models.h"
#include "platform/headless/headless_backend.h"
#include "platform/text_files.h"
#include "plot/plot_settings.h"

namespace quib {
namespace {

using SteadyClock = std::chrono::steady_clock;

// Progress lines on standard error come at most this often.
constexpr auto progress_interval = std::chrono::milliseconds(500);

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

// The design read, rebuilt and its goal sweep set up; the exit code of what refused it, or
// exit_normal. A start whose layout cannot be rebuilt is kept: the search may mend it.
int open_session(DesignSession& session, const AnalyzeOptions& design, MessagePrinter& printer) {
    std::string error;
    session.backend = HeadlessBackend::create(HeadlessOptions{}, error);
    if (!session.backend) {
        printer.note(error);
        return exit_fatal;
    }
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
    if (!session.file.incomplete.empty()) {
        std::cerr << session.quiet.str();
        printer.note("the file was not read as written: " + session.file.incomplete);
        return exit_file_unreadable;
    }
    session.start_rebuilt = rebuild_layout(state, session.quiet_printer);
    install_analysis_hooks(state, printer);
    if (!session.start_rebuilt) {
        std::string why = session.quiet.str();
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

std::string number_name(const RowNumberRef& ref) {
    return std::string(1, parts_row_letters[ref.row]) + std::to_string(ref.position);
}

// Each varied value's numbers found in their rows, of one unit, the start within the bounds.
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
        bounds.start.push_back(first->value);
        suffixes.push_back(first->suffix);
    }
    return true;
}

// The goals' design frequency made a number; false when a goal names a connector the board
// lacks or the circuit does not join (known once the start is rebuilt), or holds no sweep point.
int check_goals(const DesignSession& session, std::vector<Goal>& goals, MessagePrinter& printer) {
    const ProgramState& state = *session.state;
    const std::vector<int> joined = joined_connectors(state);
    const int n = *session.goal_points;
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
            if (session.start_rebuilt && std::find(joined.begin(), joined.end(), port) == joined.end()) {
                printer.note("--goal " + goal.text + " names connector " + std::to_string(port) +
                             ", which is not joined to the circuit");
                return exit_design_refused;
            }
        }
        if (goal.f_low == goal.f_high) {
            continue;
        }
        int inside = 0;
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

bool same_file(const std::string& a, const std::string& b) {
    struct stat first {};
    struct stat second {};
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

std::string default_output_of(const std::string& design_path) {
    const std::string goals = goals_file_of(design_path);
    return goals.substr(0, goals.size() - std::string(".goals").size()) + "-opt.qib";
}

// The goals and varied values from FILE.goals when the command line gives neither.
bool take_goals_file(const std::string& design_path, OptimizeOptions& options, MessagePrinter& printer) {
    if (options.goals.empty() && options.varied.empty()) {
        const std::string name = goals_file_of(design_path);
        const std::optional<std::string> text = read_text_file(name, 1u << 20);
        if (!text) {
            printer.note("no --goal and --vary given, and no goals file " + name + " to read them from");
            return false;
        }
        std::string error;
        if (!read_goals_text(*text, name, options, error)) {
            printer.note(error);
            return false;
        }
    }
    if (options.goals.empty() || options.varied.empty()) {
        printer.note(options.goals.empty() ? "no goal given (--goal, or a goal line in the goals file)"
                                           : "no value to vary given (--vary, or a vary line in the goals file)");
        return false;
    }
    return true;
}

// The file's own plot settings again and its sweep stored, as the plot window's q stores it.
void store_file_sweep(DesignSession& session, MessagePrinter& printer) {
    ProgramState& state = *session.state;
    session.file.plot_texts = session.file_plot_texts;
    rebuild_plot_field_texts(state, session.file);
    state.max_points = session.file_max_points;
    PlotScales scales;
    PointCount points;
    state.analysis_valid = false;
    if (check_plot_settings(state, scales, points)) {
        run_sweep(state, false, points, false);
    }
    state.sdata_present = state.analysis_valid;
    if (!state.sdata_present) {
        printer.note("the file's own sweep did not run: the design is written without results");
    }
}

class ProgressLines {
public:
    explicit ProgressLines(bool shown) : shown_(shown) {}
    void operator()(int evaluations, double best_error) {
        const SteadyClock::time_point now = SteadyClock::now();
        if (!shown_ || now - last_ < progress_interval) {
            return;
        }
        last_ = now;
        std::fprintf(stderr, "quib: %d evaluations, best error %s\n", evaluations,
                     std::isfinite(best_error) ? format_report_number(best_error).c_str() : "none yet");
    }

private:
    bool shown_;
    SteadyClock::time_point last_ = SteadyClock::now();
};

}  // namespace

int run_optimization(const AnalyzeOptions& design_in, const OptimizeOptions& options_in) {
    MessagePrinter printer(std::cerr);
    AnalyzeOptions design = design_in;
    OptimizeOptions options = options_in;
    std::string design_path = design.file;
    add_extension_when_none(design_path, ".qib");
    if (!take_goals_file(design_path, options, printer)) {
        return exit_wrong_dos_or_aborted;
    }
    const std::string out_path = design.out_path.empty() ? default_output_of(design_path) : design.out_path;
    if (same_file(out_path, design_path)) {
        printer.note("--out names the design itself; the optimised design is written beside it, never over it");
        return exit_wrong_dos_or_aborted;
    }
    const SteadyClock::time_point started = SteadyClock::now();
    StandardOutputSetAside standard_output;
    DesignSession session;
    if (const int code = open_session(session, design, printer); code != exit_normal) {
        return code;
    }
    ProgramState& state = *session.state;
    SearchBounds bounds;
    std::vector<std::string> suffixes;
    if (!check_varied(state, options.varied, bounds, suffixes, printer)) {
        return exit_wrong_dos_or_aborted;
    }
    if (const int code = check_goals(session, options.goals, printer); code != exit_normal) {
        return code;
    }
    DesignEvaluator evaluator(state, options.varied, options.goals, session.goal_points);
    const Evaluation before = evaluator.evaluate(bounds.start);
    const CandidateObjective objective = [&evaluator](const std::vector<double>& values) {
        return evaluator.evaluate(values);
    };
    // Another thread's search works on its own copy of the design.
    const ObjectiveMaker make_objective = [&design, &options]() -> CandidateObjective {
        auto worker = std::make_shared<DesignSession>();
        MessagePrinter* quiet = &worker->quiet_printer;
        open_session(*worker, design, *quiet);
        std::vector<Goal> goals = options.goals;
        check_goals(*worker, goals, *quiet);
        auto evaluator = std::make_shared<DesignEvaluator>(*worker->state, options.varied, goals, worker->goal_points);
        return [worker, evaluator](const std::vector<double>& values) { return evaluator->evaluate(values); };
    };
    SearchSettings settings;
    settings.method = options.method;
    settings.evaluations = options.evaluations;
    settings.seconds = options.seconds;
    settings.seed = options.seed;
    settings.jobs =
        options.jobs > 0 ? options.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    SearchOutcome outcome;
    bool interrupted = false;
    {
        InterruptStop interrupt;
        ProgressLines progress_lines(options.progress || ::isatty(STDERR_FILENO) == 1);
        const SearchProgress progress = [&progress_lines](int evaluations, double best_error) {
            progress_lines(evaluations, best_error);
        };
        outcome = search_values(make_objective, objective, bounds, settings, interrupt.requested(), progress);
        interrupted = interrupt.requested().load();
    }
    if (interrupted) {
        printer.note("stopped by Ctrl+C: the best design found so far is written");
    }
    if (!outcome.found_feasible) {
        printer.note("no candidate within the bounds could be analysed; the last said:");
        std::cerr << before.why_refused;
        return exit_design_refused;
    }
    // What is written is what is reported: the rows as written, the layout rebuilt from its keys.
    const Evaluation after = evaluator.evaluate_rebuilt(outcome.best_values);
    if (!after.feasible) {
        std::cerr << after.why_refused;
        printer.note("the design as written cannot be analysed");
        return exit_design_refused;
    }
    install_analysis_hooks(state, printer);
    store_file_sweep(session, printer);
    switch (replace_file(host_path(out_path), circuit_file_text(state), wait_for_real)) {
    case ReplaceResult::cannot_create: printer.note("cannot write " + out_path); return exit_output_failed;
    case ReplaceResult::write_failed: printer.note("writing " + out_path + " failed"); return exit_output_failed;
    case ReplaceResult::written: break;
    }
    ReportTable table;
    for (std::size_t k = 0; k < options.varied.size(); ++k) {
        std::string written;
        std::string why;
        const std::optional<RowNumber> number = read_row_number(state, options.varied[k].numbers.front(), why);
        table.values.push_back(ReportValue{options.varied[k].text, program_text_as_utf8(suffixes[k]), bounds.start[k],
                                           number ? number->value : outcome.best_values[k]});
    }
    for (std::size_t g = 0; g < options.goals.size(); ++g) {
        table.goals.push_back(ReportGoal{options.goals[g].text, before.feasible,
                                         before.feasible ? before.worst_miss_db[g] : 0.0, after.worst_miss_db[g]});
    }
    table.error_before = before.feasible ? std::optional<double>(before.error) : std::nullopt;
    table.error_after = after.error;
    table.evaluations = outcome.evaluations + 2;
    table.seconds = std::chrono::duration<double>(SteadyClock::now() - started).count();
    table.written = out_path;
    const std::string text = report_text(table);
    if (::write(standard_output.result_fd(), text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
        printer.note("the table could not be written to standard output");
    }
    return after.error > 0.0 ? exit_goal_missed : exit_normal;
}

}  // namespace quib
