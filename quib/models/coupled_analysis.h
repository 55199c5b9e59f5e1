// The full model of a coupled pair ("!" in a clines row) on microstrip and stripline.
#pragma once

namespace quib {

struct ProgramState;
struct PartEntry;

// The full model of a coupled pair of shape u = w/h, g = s/h ("!" in a clines row): the mode
// impedances with metal thickness, conductor and dielectric losses, and on microstrip the
// static values and high-frequency limits that dispersion starts from. Writes u_even, u_odd,
// g_ratio, the impedance, loss and permittivity fields and sets the electrical flag; a pair
// outside the formulas' range fails the row instead.
void coupled_microstrip_full(ProgramState& state, PartEntry& row, double u, double g);
void coupled_stripline_full(ProgramState& state, PartEntry& row, double u, double g);

}  // namespace quib
