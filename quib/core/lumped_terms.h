// The sums of a lumped element's terms, shared by its scanner and by the sweep of a value.
#pragma once

namespace quib {

// The three sums the terms of a lumped element go into, numbered as the sweep registry numbers
// its quantity: the plain term (resistance or conductance), the reactive part that grows with
// frequency and the one that falls as 1/frequency, both valued at the design frequency.
enum class LumpedSlot : int { plain = 1, growing = 2, falling = 3 };

struct LumpedTerm {
    LumpedSlot slot = LumpedSlot::plain;
    double value = 0.0;
};

// What a capacitance (type F, farads) or inductance (type H, henries) adds to its row's sums in
// the row's unit (S s Y y Z z or the ohm sign) at the design angular frequency omega (rad/s).
// The scanner of a typed row and the sweep of a swept one both take it from here, so that a
// row swept to a value holds exactly the fields of the row typed with it.
LumpedTerm reactive_lumped_term(char type, char unit, double omega, double value, double zd_ohm);

// A sum in the row's unit as a model field: ohms and siemens normalised by zd, z and y kept.
double normalised_lumped_value(char unit, double value, double zd_ohm);

// +1 for a row held as an impedance (ohms, z), −1 for one held as an admittance (S, y).
double lumped_form_of(char unit);

// The normalised resistance as the model keeps it: a negative one is taken just short of
// itself, so that it never cancels the reference load exactly and the matrix stays finite.
double guarded_resistance(double normalised);

}  // namespace quib
