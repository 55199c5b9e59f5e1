/*
 * Loads the start-up circuit file, turning to find_setup_file when the name cannot be opened and
 * ending in a fatal error when that fails too.
 */
#include <string>

#include "core/fatal.h"
#include "files/circuit_file.h"

namespace quib {

void read_startup_file(ProgramState& state, CircuitFile& file, std::string name) {
    if (name.find('.') == std::string::npos) {
        name.append(".qib");
    }
    // Copied before the opening calls, which are handed name itself.
    const std::string typed = name;
    if (!open_for_reading(state, file, name != "setup.qib", name)) {
        if (!find_setup_file(state, file, name)) {
            clear_message(state);
            fatal_error(state, "setup.qib", "not found");
        }
    }
    read_circuit_file(state, file, name, true);
    file.current_file_name.assign(typed);
}

}  // namespace quib
