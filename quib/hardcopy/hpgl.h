// Writing the circuit as an HP-GL outline drawing into a file the user names.
#pragma once

namespace quib {

struct ProgramState;

// Writes the drawn circuit as an HP-GL outline drawing at p times the board's size, centred
// on the paper the user picks, into a file the user names (".HPG" added to a name without a
// dot). The file takes the place of one of that name only once it is complete.
void hpgl_command(ProgramState& state);

}  // namespace quib
