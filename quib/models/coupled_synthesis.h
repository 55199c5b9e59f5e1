// The shape of a coupled pair of given mode impedances, and why a synthesis failed.
#pragma once

namespace quib {

struct Board;
struct ProgramState;

// Width and spacing of a pair of equal coupled strips, both over the board thickness h (the
// ground-plane spacing on a homogeneous board).
struct CoupledShape {
    double u = 0.0;  // w/h
    double g = 0.0;  // s/h
};

// Why a synthesis failed: the single-strip width behind it was refused (its own message is in
// the message lines), or the pair cannot be realised ("cline impedances", "can't be
// realized", "in microstrip").
enum class SynthesisFailure { none, strip_width, unrealisable };

struct CoupledSynthesis {
    CoupledShape shape;
    SynthesisFailure failure = SynthesisFailure::none;
};

// The shape of the pair with even- and odd-mode impedances ze_ohm > zo_ohm > 0 on the board:
// Cohn's on a homogeneous board, Akhtarzad's iteration on microstrip. Only the microstrip
// synthesis fails; it then sets error_flag and the message lines.
CoupledSynthesis coupled_synth(ProgramState& state, double ze_ohm, double zo_ohm);

// Cohn's closed form for stripline. An impedance so small that its strip would be infinitely
// wide gives an infinite u (and g may be NaN): the caller checks the shape before using it.
CoupledShape cohn_synth(const Board& board, double ze_ohm, double zo_ohm);
CoupledSynthesis akhtarzad_synth(ProgramState& state, double ze_ohm, double zo_ohm);

// The guarded helpers of the microstrip synthesis; on failure they set error_flag and the
// "can't be realized" lines. cosh_limited fails above 300; arcosh_guarded fails (giving 0)
// unless x > 1, where x < −1 would take the logarithm of a negative number.
double cosh_limited(ProgramState& state, double x);
double arcosh_guarded(ProgramState& state, double x);

// The Newton residual of Akhtarzad's equation in x = cosh(πg/2) and its derivative in x, for
// the single-strip widths wo = w/h of the odd-mode strip and ce = cosh(π·we/2) of the even one.
struct Residual {
    double value = 0.0;
    double slope = 0.0;
};
Residual akhtarzad_residual(ProgramState& state, double x, double ce, double wo);

}  // namespace quib
