// How the program writes numbers: fixed, scientific as in the circuit file, integers, lengths.
#pragma once

#include <string>

namespace quib {

// Fixed point, right-aligned in width with the given decimals (F7.3 and the like), rounded
// half away from zero on the number's shortest decimal form, so 50.0625 gives " 50.063" and
// 2.675 gives "2.68" as a reader of the number expects. Widened when it does not fit.
std::string format_fixed(double value, int width, int decimals);

// Scientific as the circuit file writes it: a blank or minus, one digit, a point, at least one
// more digit, E, the exponent's sign and four digits (E8: 5.8e7 gives " 5.8E+0007"). The
// digits after the point are width − 9, at least one; the field is widened to fit.
std::string format_scientific(double value, int width);

// An integer right-aligned in width (I4, I6), widened when it does not fit.
std::string format_integer(long value, int width);

// A length in millimetres in engineering form: F7.3 of the value stepped by thousands from
// millimetres towards the prefix that keeps it between 0.01 and 1000 (E P T G M k, none, m µ n
// p f a), then the prefix letter and "m".
std::string engineering_metres(double value_mm);

// The whole number nearest to x, halves to the even neighbour: every conversion of a real to
// pixels, dots or plotter units uses it.
long round_half_even(double x);

}  // namespace quib
