// `read_startup_file`: the first read, the setup file for a missing one, else the fatal end.
#include <string>

#include "core/fatal.h"
#include "files/circuit_file.h"
#include "platform/text_files.h"

namespace quib {

CircuitFileChanges read_startup_file(ProgramState& state, CircuitFile& file, std::string name) {
    add_extension_when_none(name, ".qib");
    const std::string typed = name;
    if (!open_for_reading(state, file, name != "setup.qib", name)) {
        if (!find_setup_file(state, file, name)) {
            clear_message(state);
            fatal_error(state, "setup.qib", "not found");
        }
    }
    if (const CircuitReadResult read = read_circuit_file(state, file, name, true); read.outcome == CircuitRead::done) {
        file.current_file_name.assign(typed);
        return read.changes;
    }
    // No circuit file: the setup file is read in its place, as for a file that cannot be
    // opened. A save then offers what a start without a name offers, setup.qib here, so that
    // it cannot write over the file refused, unless that file is setup.qib itself.
    const std::string refused = name;
    if (!find_setup_file(state, file, name)) {
        clear_message(state);
        fatal_error(state, "setup.qib", "not found");
    }
    const CircuitReadResult read = read_circuit_file(state, file, name, true);
    if (read.outcome != CircuitRead::done) {
        report_bad_board(state);
    }
    file.current_file_name.assign(refused == "setup.qib" ? name : std::string("setup.qib"));
    return read.changes;
}

}  // namespace quib
