// Writing the drawn circuit as the Gerber files, drill file and note a board house takes.
#pragma once

#include <string>
#include <string_view>

#include "hardcopy/gerber_layers.h"

namespace quib {

struct ProgramState;

enum class GerberOutcome {
    written,
    refused,      // nothing to draw, or a board whose drawing is not its real size
    not_written,  // the files could not be written
};

struct GerberRequest {
    std::string base;  // BASE of BASE-F_Cu.gbr …, a path in the program's form
    ViaSizes vias;
    std::string design;  // the circuit file the board comes from, for the note; may be empty
};

// Refuses, with the message lines shown, what cannot be made into a board: no circuit, a
// Manhattan board (its drawn sizes are not the real ones) and a mitering fraction outside
// 0 <= m < 1.
bool gerber_drawable(ProgramState& state);

// Writes the files of the drawn circuit at true size: each beside its target, all renamed into
// place only once every one is complete. Reports through the message lines.
GerberOutcome write_gerber_files(ProgramState& state, const GerberRequest& request);

// Ctrl+A with the artwork format for Gerber files: asks for the base name, with the default
// vias, and writes the files.
void gerber_command(ProgramState& state, std::string_view design);

}  // namespace quib
