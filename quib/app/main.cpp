// QUIB's entry point: the long options, then the analysis, or the backend and the program.
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/analyze_run.h"
#include "app/artwork_run.h"
#include "app/backend_choice.h"
#include "app/command_line.h"
#include "app/optimize_run.h"
#include "app/optimize_window.h"
#include "core/fatal.h"
#include "core/program_state.h"
#include "files/circuit_file.h"
#include "models/part_models.h"
#include "screen/message_area.h"
#include "shell/program_arguments.h"
#include "shell/run_quib.h"

// Parses the command line, then does one thing: prints help or version, makes a run without a
// window, or starts the interactive program. The first two kinds return before a backend is made,
// so they need no display. The interactive start builds the platform on the backend and the state
// on the platform, and their declaration order has them destroyed in reverse.
int main(int argc, char** argv) {
    using namespace quib;
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    CommandLine line;
    std::string error;
    if (!parse_command_line(arguments, line, error)) {
        std::cerr << "quib: " << error << "\n";
        return exit_wrong_dos_or_aborted;
    }
    // Tested before the runs, so --help together with --analyze FILE prints the usage and analyses
    // nothing.
    if (line.help) {
        std::cout << usage_text();
        return exit_normal;
    }
    if (line.version) {
        std::cout << "quib " << QUIB_VERSION << "\n";
        return exit_normal;
    }
    if (line.analyze) {
        return run_analysis(line.analysis);
    }
    if (line.artwork) {
        return run_artwork(line.artwork_files);
    }
    if (line.optimize) {
        return run_optimization(line.analysis, line.optimization);
    }
    std::unique_ptr<Backend> backend = make_backend(line, std::cerr, error);
    if (!backend) {
        std::cerr << "quib: " << error << "\n";
        return exit_wrong_dos_or_aborted;
    }
    PlatformOptions options;
    options.printer_path = line.printer_path;
    Platform platform(*backend, options);
    ProgramState state(platform);
    install_message_hooks(state);
    add_part_kinds(state.part_kinds);
    CircuitFile file;
    // The hook holds file by reference, so it may be called only while this function's file
    // exists, as it does during run_quib.
    state.plot_view.optimize = [&file](ProgramState& s) { optimize_in_plot_window(s, file); };
    // A path from --file is the circuit file as it is; a plain first argument keeps its old rules.
    run_quib(state, file,
             line.file_path.empty() ? read_program_arguments(line.program_arguments)
                                    : ProgramArguments{.file_name = line.file_path});
}
