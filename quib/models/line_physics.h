// The line models' shared physics, the board set-up and strip synthesis and analysis.
#pragma once

#include "core/model_constants.h"
#include "core/records.h"

namespace quib {

struct ProgramState;
struct BoardState;

// sinh and cosh from one exponential, artanh and x^y as the models compute them.
double model_sinh(double x);
double model_cosh(double x);
double model_artanh(double x);
double model_power(double x, double y);

// The design frequency in hertz.
double fd_hz(const BoardState& state);
// The current analysis frequency (state.sweep.frequency, in fd's unit) in hertz.
double analysis_hz(const ProgramState& state);

// Recomputes state.derived from the board (scales, Manhattan sizes, the limit on c, ref_width
// and its half-widths in pixels and dots, rs_fd, lambda_fd) and marks every parts row changed.
void board_setup(ProgramState& state);

// Width in mm of a strip of impedance z_ohm on the board; 0 with error_flag and the message
// lines set ("Impedance", "too large" or "Impedance", "too small") when it cannot be made.
double synth_width(ProgramState& state, double z_ohm);
// Effective permittivity that turns electrical into physical length for a strip of width w.
double eeff_simple(const Board& board, double width_mm);
// Cohn's k = tanh(πw/2b) of a stripline whose K(k')/K(k) is d = √er·Z/(30π). Its exponent is
// held below overflow; beyond about 38 the result is already exactly 0 or 1.
double stripline_k(double d);

// Hammerstad and Jensen for a zero-thickness microstrip, u = w/h: Z01(u), the impedance in
// air, and ε(u), the static effective permittivity on a substrate of er.
double air_impedance(double u);
double static_permittivity(double u, double er);

// The full model of a single line from the row's width and line_length: impedance, losses,
// permittivity and electrical length fields, and the electrical flag.
void microstrip_full(ProgramState& state, PartEntry& row);
void stripline_full(ProgramState& state, PartEntry& row);

// Attenuations at fd in Np/mm.
double conductor_loss(const BoardState& state, double width_mm, double z_ohm, double eeff);
double dielectric_loss(const BoardState& state, double eeff);
// The dielectric attenuation of a line wholly inside the dielectric, √er·π·lt/lambda_fd.
double homogeneous_dielectric_loss(const BoardState& state);
// alpha corrected for surface roughness at frequency f_hz.
double rough(const BoardState& state, double alpha, double f_hz);
// z_even and wavelengths of a full-model microstrip row of strip width width_mm at
// frequency f_hz.
void disperse_single(const BoardState& state, PartEntry& row, double width_mm, double f_hz);
// The dispersion law: high − (high − low)/(p + 1).
double blend(double high, double low, double p);

// The r value text, its prefix text and "m" (at most 9 characters), into state.derived.
void rebuild_resolution_label(BoardState& state);
// The artwork dot pitches from p > 0 and the artwork format, into state.derived.
void rebuild_artwork_dot_pitches(BoardState& state);

}  // namespace quib
