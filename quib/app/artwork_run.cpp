// `run_artwork`: the design read and rebuilt on the headless platform, its Gerber files written.
#include "app/artwork_run.h"

#include <iostream>

#include "app/analyze_design.h"
#include "app/analyze_exit_codes.h"
#include "app/analyze_messages.h"
#include "core/fatal.h"
#include "core/program_state.h"
#include "files/circuit_file.h"
#include "hardcopy/gerber.h"

namespace quib {

int run_artwork(const ArtworkOptions& options) {
    MessagePrinter printer(std::cerr);
    // Nothing has been written when the program ends the read from deep inside.
    return run_without_window(
        printer, [] {},
        [&](ProgramState& state) {
            CircuitFile file;
            if (const int opened = open_design(state, file, options.file, printer); opened != 0) {
                return opened;
            }
            const GerberOutcome outcome =
                write_gerber_files(state, GerberRequest{options.base, options.vias, options.file});
            printer.print(state.messages);
            switch (outcome) {
            case GerberOutcome::written: return exit_normal;
            case GerberOutcome::refused: return exit_design_refused;
            case GerberOutcome::not_written: break;
            }
            return exit_output_failed;
        });
}

}  // namespace quib
