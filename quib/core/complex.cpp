// Complex arithmetic, SI prefixes and the small number helpers every layer uses.
#include "core/complex.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace quib {

void c_set(Complex& out, double re, double im) {
    out.re = re;
    out.im = im;
}

void c_copy(Complex& out, const Complex& a) {
    out = a;
}

// Each part of the result depends only on the same part of the inputs, so out may be one of them,
// as in the running sums of make_indefinite.
void c_add(Complex& out, const Complex& a, const Complex& b) {
    out.re = a.re + b.re;
    out.im = a.im + b.im;
}

void c_subtract(Complex& out, const Complex& a, const Complex& b) {
    out.re = a.re - b.re;
    out.im = a.im - b.im;
}

void c_scale(Complex& out, double x, const Complex& a) {
    out.re = x * a.re;
    out.im = x * a.im;
}

// The squares can underflow: a value with both parts near 1e-200 has magnitude 0 and counts as a
// zero pivot in lu_decompose.
double c_magnitude(const Complex& a) {
    return std::sqrt(a.re * a.re + a.im * a.im);
}

double si_prefix_factor(char prefix) {
    switch (prefix) {
    case 'E': return 1e18;
    case 'P': return 1e15;
    case 'T': return 1e12;
    case 'G': return 1e9;
    case 'M': return 1e6;
    case 'k': return 1e3;
    case 'm': return 1e-3;
    case micro_sign: return 1e-6;
    case 'n': return 1e-9;
    case 'p': return 1e-12;
    case 'f': return 1e-15;
    case 'a': return 1e-18;
    default: return 1.0;
    }
}

std::optional<char> prefix_of_unit(std::string_view unit_text) {
    // A hand-edited line may put tabs before the unit as well as blanks.
    const std::size_t first = unit_text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    const char ch = unit_text[first];
    const char next = first + 1 < unit_text.size() ? unit_text[first + 1] : ' ';
    // An m is either milli or the metre itself, and the next character decides: "mH" and "mm" give
    // m, while a lone "m" gives blank.
    if (ch == 'm') {
        return next == 'H' || next == 'O' || next == 'm' ? 'm' : ' ';
    }
    if (std::string_view("EGMPTafknp").find(ch) != std::string_view::npos || ch == micro_sign) {
        return ch;
    }
    if (ch == 'U') {
        return micro_sign;
    }
    // A bare unit gives blank, for which si_prefix_factor returns 1.
    if (ch == 'H' || ch == 'O') {
        return ' ';
    }
    return std::nullopt;
}

bool in_range(std::int16_t lo, std::int16_t x, std::int16_t hi) {
    return lo <= x && x <= hi;
}

bool between_with_tolerance(double a, double b, double x, double tol) {
    return x >= std::min(a, b) - tol && x <= std::max(a, b) + tol;
}

void engineering_scale(double& value, int& exponent_index) {
    // Zero would never leave the second loop, since multiplying does not change it.
    if (value == 0.0) {
        return;
    }
    // 4.7e6 takes two divisions to reach 4.7 and lowers the index by 2; 0.005 becomes 5 and raises
    // it by 1. Exactly 1000 and exactly 0.01 stay. A divided value is still above 1, so the second
    // loop cannot undo the first.
    while (std::fabs(value) > 1000.0) {
        value /= 1000.0;
        --exponent_index;
    }
    while (std::fabs(value) < 0.01) {
        value *= 1000.0;
        ++exponent_index;
    }
}

}  // namespace quib
