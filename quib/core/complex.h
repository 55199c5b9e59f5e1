// Complex numbers and their operations, the reduction's primitives inline; SI prefixes.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/cp437_signs.h"

namespace quib {

// Every operation writes its output first; multiply and the multiply-accumulate forms
// write the real part before reading the inputs again, so the output must not alias one.
struct Complex {
    double re = 0.0;
    double im = 0.0;
};

void c_set(Complex& out, double re, double im);
void c_copy(Complex& out, const Complex& a);
void c_add(Complex& out, const Complex& a, const Complex& b);
void c_subtract(Complex& out, const Complex& a, const Complex& b);
void c_scale(Complex& out, double x, const Complex& a);
double c_magnitude(const Complex& a);

// The primitives of the network reduction are inline: a sweep point replays thousands of them.

inline void c_multiply(Complex& out, const Complex& a, const Complex& b) {
    out.re = a.re * b.re - a.im * b.im;
    out.im = a.re * b.im + a.im * b.re;
}

// out = out + a·b
inline void c_multiply_add(Complex& out, const Complex& a, const Complex& b) {
    out.re = a.re * b.re + out.re - a.im * b.im;
    out.im = a.re * b.im + out.im + a.im * b.re;
}

// out = out − a·b
inline void c_multiply_subtract(Complex& out, const Complex& a, const Complex& b) {
    out.re = out.re - a.re * b.re + a.im * b.im;
    out.im = out.im - a.re * b.im - a.im * b.re;
}

// 1/a; the reciprocal of a value whose squared magnitude is exactly 0 (also by underflow) is 0.
inline void c_reciprocal(Complex& out, const Complex& a) {
    // volatile keeps the squared magnitude rounded to 64 bits before the zero test.
    volatile double d = a.re * a.re + a.im * a.im;
    const double squared = d;
    if (squared == 0.0) {
        out.re = 0.0;
        out.im = 0.0;
        return;
    }
    out.re = a.re / squared;
    out.im = -a.im / squared;
}

// out = 1 − a
inline void c_one_minus(Complex& out, const Complex& a) {
    out.re = 1.0 - a.re;
    out.im = -a.im;
}

// The factor of an SI prefix letter (E P T G M k m µ n p f a; µ is code page 437 0xE6), 1 for
// any other character. Case matters: M is mega, m milli.
double si_prefix_factor(char prefix);

// The prefix a unit text names (as after a board value or in a circuit file): nullopt when it
// names no unit, blank for a unit without prefix (Hz, Ohms, plain metres).
std::optional<char> prefix_of_unit(std::string_view unit_text);

// lo ≤ x ≤ hi
bool in_range(std::int16_t lo, std::int16_t x, std::int16_t hi);
// x lies within [min(a, b) − tol, max(a, b) + tol]
bool between_with_tolerance(double a, double b, double x, double tol);
// Brings |value| into 0.01…1000 in steps of 1000, counting the steps in exponent_index
// (one down per division). Zero is left as it is.
void engineering_scale(double& value, int& exponent_index);

}  // namespace quib
