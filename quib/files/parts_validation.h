// Reading every changed parts row again, as leaving the parts window does.
#pragma once

namespace quib {

struct ProgramState;
struct PartEntry;

// What leaving the parts window runs (and a board change or a file read after it): every
// changed description is read again in order a to r, stopping at the first that fails, whose
// messages stand in the lines with error_flag set. Returns that row, or null when all passed;
// in the parts window it is also the current field, where the cursor goes back to.
PartEntry* parse_all_parts(ProgramState& state);

}  // namespace quib
