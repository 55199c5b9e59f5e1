#pragma once

namespace quib {

struct ProgramState;

// Validates the request and computes the grid (ordinary, or time-domain multiples of
// df = fd/(fd/df)), the needed connectors and the enabled fields; error_flag and the message
// lines on failure.
void setup_sweep(ProgramState& state, bool time_domain);
// Set-up, then the whole sweep over the drawn circuit, which is exactly as before afterwards
// (success, failure, halt or exhaustion); results go to the point lists of the enabled
// fields. With draw set, each stored point is handed to state.hooks.draw_point.
void run_sweep(ProgramState& state, bool time_domain, bool draw);
// Stores the current point of every enabled field from the reduced circuit.
void extract_results(ProgramState& state, bool draw);

}  // namespace quib
