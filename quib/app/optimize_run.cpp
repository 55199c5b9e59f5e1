// `run_optimization`: the design read, the values and goals checked, the search, the result.
#include "app/optimize_run.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/analyze_exit_codes.h"
#include "app/analyze_messages.h"
#include "app/analyze_output.h"
#include "app/optimize_evaluate.h"
#include "app/optimize_interrupt.h"
#include "app/optimize_report.h"
#include "app/optimize_rows.h"
#include "app/optimize_search.h"
#include "app/optimize_session.h"
#include "core/fatal.h"
#include "core/program_state.h"
#include "files/circuit_file.h"
#include "platform/text_files.h"
#include "plot/plot_settings.h"

namespace quib {
namespace {

using SteadyClock = std::chrono::steady_clock;

// Progress lines on standard error come at most this often.
constexpr auto progress_interval = std::chrono::milliseconds(500);

bool same_file(const std::string& a, const std::string& b) {
    struct stat first {};
    // Device and inode are compared instead of the names, so another spelling of the path or a
    // link to the design is recognised too. An output file that does not exist yet makes stat fail
    // and counts as different.
    struct stat second {};
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

std::string default_output_of(const std::string& design_path) {
    const std::string goals = goals_file_of(design_path);
    // The name from goals_file_of must end in ".goals", because that many characters are cut off:
    // "filter.goals" gives "filter-opt.qib".
    return goals.substr(0, goals.size() - std::string(".goals").size()) + "-opt.qib";
}

// The goals and varied values from FILE.goals when the command line gives neither.
bool take_goals_file(const std::string& design_path, OptimizeOptions& options, MessagePrinter& printer) {
    // The file is read only when both lists are empty. With just one of them given on the command
    // line, the check further down reports the other as missing instead of filling it from the
    // file.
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
    // The plot texts and the point limit have to be back in place before the settings are checked,
    // because the sweep runs with the scales and points found there.
    session.file.plot_texts = session.file_plot_texts;
    rebuild_plot_field_texts(state, session.file);
    state.max_points = session.file_max_points;
    PlotScales scales;
    PointCount points;
    // Cleared first, so that an earlier analysis cannot pass for this one when the settings are
    // refused and no sweep runs.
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
        // `last_` starts at the time of construction, so a search that ends within the first
        // interval prints no line. The search calls this with its mutex held, so `last_` needs no
        // lock of its own.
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
    // Both are working copies: the goals file may add goals and varied values to the options, and
    // the caller's own stay unchanged.
    AnalyzeOptions design = design_in;
    OptimizeOptions options = options_in;
    std::string design_path = design.file;
    // The extension has to be added first, since the names of the goals file and the default
    // output are derived from this path.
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
    // The table at the end is written to this object's result_fd(), so it has to live until then.
    StandardOutputSetAside standard_output;
    DesignSession session;
    if (const int code = open_session(session, design, printer); code != exit_normal) {
        return code;
    }
    ProgramState& state = *session.state;
    // `bounds` and `suffixes` run parallel to options.varied: the same index k means the same
    // varied value in all three, down to the table.
    SearchBounds bounds;
    std::vector<std::string> suffixes;
    if (!check_varied(state, options.varied, bounds, suffixes, printer)) {
        return exit_wrong_dos_or_aborted;
    }
    if (const int code = check_goals(session, options.goals, printer); code != exit_normal) {
        return code;
    }
    DesignEvaluator evaluator(state, options.varied, options.goals, session.goal_points);
    // This gives the "before" figures. A refused start does not end the run, since the search may
    // still find a design that can be analysed.
    const Evaluation before = evaluator.evaluate(bounds.start);
    const CandidateObjective objective = [&evaluator](const std::vector<double>& values) {
        return evaluator.evaluate(values);
    };
    // Another thread's search works on its own copy of the design.
    const ObjectiveMaker make_objective = [&design, &options]() -> CandidateObjective {
        // The steps are those taken above for the main design: open the session, check the goals,
        // build the evaluator. Each worker gets its own copy of the goals to check.
        auto worker = std::make_shared<DesignSession>();
        MessagePrinter* quiet = &worker->quiet_printer;
        open_session(*worker, design, *quiet);
        std::vector<Goal> goals = options.goals;
        check_goals(*worker, goals, *quiet);
        auto evaluator = std::make_shared<DesignEvaluator>(*worker->state, options.varied, goals, worker->goal_points);
        // The evaluator works on the session's state, so the returned function holds both and
        // keeps them alive as long as the thread uses it.
        return [worker, evaluator](const std::vector<double>& values) { return evaluator->evaluate(values); };
    };
    SearchSettings settings;
    settings.method = options.method;
    settings.evaluations = options.evaluations;
    settings.seconds = options.seconds;
    settings.seed = options.seed;
    // hardware_concurrency may return 0 when the number is not known, hence the lower limit of 1.
    // The search lowers the count further to its number of starts, so 16 threads become 10 for the
    // global method.
    settings.jobs =
        options.jobs > 0 ? options.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // Ctrl+C from here to the writing stops the search and keeps the best design; while it
    // is written, the writer's own rule holds (the target as it was, the end by the signal).
    std::optional<InterruptStop> interrupt(std::in_place);
    ProgressLines progress_lines(options.progress || ::isatty(STDERR_FILENO) == 1);
    const SearchProgress progress = [&progress_lines](int evaluations, double best_error) {
        progress_lines(evaluations, best_error);
    };
    // The search joins its threads before it returns, so what the lambdas above capture by
    // reference outlives their use.
    const SearchOutcome outcome =
        search_values(make_objective, objective, bounds, settings, interrupt->requested(), progress);
    if (interrupt->requested().load()) {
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
    // This changes the plot settings and the analysis in the state, so it comes after the last
    // evaluation for the goals, and before circuit_file_text so that the stored results are those
    // of the file's own sweep.
    store_file_sweep(session, printer);
    // Ended after the sweep and before the write, so that from here Ctrl+C is no longer taken as a
    // request to stop the search.
    interrupt.reset();
    // Both failures return before the table is built, so a table is printed only for a design that
    // was written.
    switch (replace_file(host_path(out_path), circuit_file_text(state), wait_for_real)) {
    case ReplaceResult::cannot_create: printer.note("cannot write " + out_path); return exit_output_failed;
    case ReplaceResult::write_failed: printer.note("writing " + out_path + " failed"); return exit_output_failed;
    case ReplaceResult::written: break;
    }
    ReportTable table;
    for (std::size_t k = 0; k < options.varied.size(); ++k) {
        std::string why;
        // The number is read back from the row, so the table shows it as rounded for the file. The
        // first row number of a varied value stands for it.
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
    // The 2 are the evaluations made outside the search, of the start and of the design as
    // written: 500 in the search are reported as 502.
    table.evaluations = outcome.evaluations + 2;
    table.seconds = std::chrono::duration<double>(SteadyClock::now() - started).count();
    table.written = out_path;
    const std::string text = report_text(table);
    // A failed or short write gives only a note, because the design is already on disk; the exit
    // code still tells whether the goals were met.
    if (::write(standard_output.result_fd(), text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
        printer.note("the table could not be written to standard output");
    }
    return after.error > 0.0 ? exit_goal_missed : exit_normal;
}

}  // namespace quib
