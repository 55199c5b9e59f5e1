// `run_analysis`: the design read, the overrides applied, the sweep written, the exit code.
#include "app/analyze_run.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/analyze_csv.h"
#include "app/analyze_design.h"
#include "app/analyze_exit_codes.h"
#include "app/analyze_messages.h"
#include "app/analyze_output.h"
#include "app/analyze_sweep.h"
#include "app/analyze_touchstone.h"
#include "core/fatal.h"
#include "core/plot_field_index.h"
#include "core/program_state.h"
#include "files/circuit_file.h"
#include "models/part_models.h"
#include "platform/headless/headless_backend.h"
#include "plot/plot_settings.h"

namespace quib {
namespace {

// Runs one analysis from design file to exit code: the design is read, its layout rebuilt, the
// plot overrides applied and checked, and the sweep then hands each point through a format to the
// writer. The list of S fields is settled before the sweep and given to both the CSV format and
// the sweep, so columns and values keep one order. Refusals return an exit code up the normal
// path, while an end from deep inside the program goes through the exit hook, which shares the
// state, printer and writer. This first function names the CSV's x column after the swept
// quantity, or after frequency with its unit prefix.
std::string x_column_name(const ProgramState& state) {
    if (state.sweep_mode) {
        const SweepParameter& swept = state.sweep_parameter;
        const std::string unit = program_text_as_utf8(swept.unit_label.view());
        return std::string(swept.label.view()) + (unit.empty() ? "" : " [" + unit + "]");
    }
    const char prefix = freq_unit(state.board);
    return "f [" + (prefix == ' ' ? std::string() : program_text_as_utf8(std::string(1, prefix))) + "Hz]";
}

// Touchstone holds every Sij of the board's connectors against frequency.
bool touchstone_possible(const ProgramState& state, const AnalyzeOptions& options, MessagePrinter& printer) {
    // 0 means the path names no port count, as with standard output or another extension, and then
    // any board passes. With "out.s2p" and three connectors the note says .s3p, not .s2p.
    const int named_ports = touchstone_ports_of(options.out_path);
    if (named_ports > 0 && named_ports != state.port_count) {
        printer.note("the board has " + std::to_string(state.port_count) + " connectors, so its Touchstone file is .s" +
                     std::to_string(state.port_count) + "p, not ." +
                     options.out_path.substr(options.out_path.size() - 3));
        return false;
    }
    if (state.sweep_mode) {
        printer.note(std::string("part ") + state.sweep_parameter.owner->text.at(1) +
                     " sweeps a quantity, not the frequency: Touchstone holds frequency data only (use --format csv)");
        return false;
    }
    // Checked here because fields_asked_for will request every connector's pairs, and the sweep
    // refuses a field whose connector is not joined.
    const std::vector<int> joined = joined_connectors(state);
    for (int port = 1; port <= state.port_count; ++port) {
        if (std::find(joined.begin(), joined.end(), port) == joined.end()) {
            printer.note("Touchstone output needs every board connector joined; connector " + std::to_string(port) +
                         " is not");
            return false;
        }
    }
    return true;
}

// Touchstone comes first and takes every pair, whatever the file's own S fields hold. Otherwise
// --all takes the pairs of joined connectors only: with 1 and 3 joined, S11, S13, S31 and S33.
// Without either, --params replaces the file's fields entirely rather than adding to them.
std::vector<std::string> fields_asked_for(const ProgramState& state, const AnalyzeOptions& options, bool touchstone) {
    if (touchstone) {
        std::vector<int> every_connector;
        for (int port = 1; port <= state.port_count; ++port) {
            every_connector.push_back(port);
        }
        return every_pair_of(every_connector);
    }
    if (options.all) {
        return every_pair_of(joined_connectors(state));
    }
    return options.params.empty() ? file_fields(state) : options.params;
}

// The CSV format needs the field names for its columns; the Touchstone header carries the
// connector count instead, as its fields are always the full set.
std::unique_ptr<ResultFormat> format_for(const ProgramState& state, const AnalyzeOptions& options, bool touchstone,
                                         const std::vector<std::string>& fields) {
    if (touchstone) {
        return std::make_unique<TouchstoneFormat>(TouchstoneHeader{
            freq_unit(state.board), state.board.value(BoardParam::zd), state.port_count, options.file});
    }
    return std::make_unique<CsvFormat>(x_column_name(state), fields);
}

// Takes the steps in a fixed order, each relying on the state left by the one before, and returns
// at the first that fails. Nothing is written to the result until the sweep delivers a point.
int analyse(ProgramState& state, const AnalyzeOptions& options, MessagePrinter& printer, ResultWriter& writer) {
    CircuitFile file;
    if (!read_design(state, file, options.file)) {
        if (!file.incomplete.empty()) {
            printer.note("the file was not read: " + file.incomplete);
        }
        return exit_file_unreadable;
    }
    // A read can succeed and still leave a note here; that is refused too, so no result comes from
    // a partly read design.
    if (!file.incomplete.empty()) {
        printer.note("the file was not read as written: " + file.incomplete);
        return exit_file_unreadable;
    }
    if (!rebuild_layout(state, printer)) {
        return exit_design_refused;
    }
    // Every point goes to the writer as it is computed and none is stored, so the sweep may
    // have more points than the program's result lists hold (those past their end stay
    // unstored).
    state.max_points = analysis_max_points;
    // The overrides must stand in the state before the check below, which works out the number of
    // points from it.
    apply_plot_overrides(state, file, options);
    PlotScales scales;
    PointCount points;
    if (!check_plot_settings(state, scales, points)) {
        printer.print(state.messages);
        return exit_design_refused;
    }
    const bool touchstone = output_format(options) == OutputFormat::touchstone;
    if (touchstone && !touchstone_possible(state, options, printer)) {
        return exit_design_refused;
    }
    // Must follow the rebuilt layout, since joined connectors are looked up in the state.
    const std::vector<std::string> fields = fields_asked_for(state, options, touchstone);
    const std::unique_ptr<ResultFormat> format = format_for(state, options, touchstone, fields);
    bool first = true;
    // Called during the sweep, once per point; it borrows the format, the writer and the flag,
    // which all outlive the sweep.
    const PointSink sink = [&](double x, std::span<const Complex> values) {
        // The header waits for the first point, so that a refused sweep writes nothing.
        if (first) {
            format->append_header(writer.text());
            first = false;
        }
        format->append_point(writer.text(), x, values);
        writer.flush_if_full();
    };
    if (!sweep_fields(state, fields, points, sink, printer)) {
        // Points already computed stay on standard output, but a file target is left as it was.
        writer.abandon();
        return exit_design_refused;
    }
    std::string error;
    // Write failures during the sweep surface only here, as the sink does not look at them.
    if (!writer.finish(error)) {
        printer.note(error);
        return exit_output_failed;
    }
    return exit_normal;
}

}  // namespace

// Sets up the headless program and its ways out, then hands over to analyse. The local objects
// must outlive that call, because the exit hook refers to them.
int run_analysis(const AnalyzeOptions& options) {
    MessagePrinter printer(std::cerr);
    std::string error;
    std::unique_ptr<HeadlessBackend> backend = HeadlessBackend::create(HeadlessOptions{}, error);
    if (!backend) {
        printer.note(error);
        return exit_fatal;
    }
    Platform platform(*backend, PlatformOptions{});
    ProgramState state(platform);
    install_analysis_hooks(state, printer);
    add_part_kinds(state.part_kinds);
    // Declared before the writer, so the descriptor the writer borrows is still open when the
    // writer is destroyed.
    StandardOutputSetAside standard_output;
    ResultWriter writer(options.out_path, standard_output.result_fd());
    // The program's own ends (the fatal path, or a wait for a key that can never come) leave
    // from deep inside it: their lines are printed here, and no half-written file is left.
    platform.exit_hook = [&state, &printer, &writer](int code) {
        // std::exit below does not destroy the locals of this function, so the writer has to be
        // ended explicitly.
        writer.abandon();
        printer.print(state.messages);
        if (code != exit_fatal) {
            printer.note("the analysis stopped: the program waited for a key");
        }
        // A fatal end keeps its own code; any other end from inside the program counts as a
        // refused design.
        std::exit(code == exit_fatal ? exit_fatal : exit_design_refused);
    };
    return analyse(state, options, printer, writer);
}

}  // namespace quib
