// The coupled pair's mode permittivities and dispersion, and the functions they share.
#pragma once

namespace quib {

struct ProgramState;
struct BoardState;
struct PartEntry;
struct PartModel;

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
ModePermittivities coupled_eeff(const BoardState& state, double u, double g);

// The pair's mean permittivity, 4·εe·εo/(√εe + √εo)², from its modes' effective
// permittivities: the one that gives its length in degrees.
double coupled_mean_permittivity(double eps_even, double eps_odd);

// The length of analysed coupled lines in degrees at the design frequency: their mean
// permittivity (er on a homogeneous board) over the board's wavelength.
double coupled_degrees(const BoardState& state, const PartModel& model);

// Kirschning and Jansen's dispersion of a full-model microstrip pair: z_even, z_odd,
// wavelengths and wavelengths_odd at frequency f_hz, always from the static values.
void disperse_coupled(const BoardState& state, PartEntry& row, double f_hz);

}  // namespace quib
