// The = key: the impedance or admittance of a plotted reflection at the marker.
#pragma once

#include <array>
#include <string>

#include "core/complex.h"

namespace quib {

struct ProgramState;

// The three lines of the = key for a reflection gamma: Rs and Xs (impedance grid) or Rp and
// Xp (admittance grid) in ohms, then the equivalent inductance or capacitance of the
// reactance at f_hz; a value beyond 1e9 is shown as infinite.
std::array<std::string, 3> impedance_lines(const Complex& gamma, double zd, double f_hz, bool admittance);

// The = key: the read-out of the current S field's marker point on the message area's rows,
// when it is a plotted reflection (S11, S22, S33 or S44) with a valid marker; else the beep.
// A swept part quantity leaves the analysis frequency at fd, which the L or C is taken at.
void show_impedance(ProgramState& state);

}  // namespace quib
