#pragma once

namespace quib {

struct ProgramState;
struct PartEntry;

// Static permittivities of the even and odd mode of a coupled microstrip pair.
struct ModePermittivities {
    double even = 0.0;
    double odd = 0.0;
};

// −1 below −30, 1 above 30, otherwise tanh from one exponential.
double tanh_clamped(double x);
// K(k')/K(k), the ratio of complete elliptic integrals, in Hilberg's approximation.
double ellip_ratio(double k);

// Garg and Bahl's mode capacitances, u = w/h and g = s/h: the permittivities that turn the
// pair's electrical length into millimetres on microstrip.
ModePermittivities coupled_eeff(const ProgramState& state, double u, double g);

// Kirschning and Jansen's dispersion of a full-model microstrip pair: z_even, z_odd,
// wavelengths and wavelengths_odd at frequency f_hz, always from the static values.
void disperse_coupled(const ProgramState& state, PartEntry& row, double f_hz);

}  // namespace quib
