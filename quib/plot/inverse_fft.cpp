// The inverse real transform of 512 samples by a 256-point complex FFT.
#include "plot/inverse_fft.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace quib {
namespace {

constexpr int half = time_samples / 2;  // 256

Complex operator+(const Complex& a, const Complex& b) {
    return {a.re + b.re, a.im + b.im};
}
Complex operator-(const Complex& a, const Complex& b) {
    return {a.re - b.re, a.im - b.im};
}
Complex operator*(const Complex& a, const Complex& b) {
    return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}
Complex scaled(const Complex& a, double f) {
    return {a.re * f, a.im * f};
}
Complex conjugate(const Complex& a) {
    return {a.re, -a.im};
}
// e^(+j·2π·k/n), with the exact π, so that the samples are those of the definition.
Complex root(int k, int n) {
    const double angle = 2.0 * std::numbers::pi * k / n;
    return {std::cos(angle), std::sin(angle)};
}

// In place, unnormalised, with the + sign of the inverse transform; n a power of two.
void inverse_fft(std::array<Complex, half>& z) {
    for (int i = 1, j = 0; i < half; ++i) {
        int bit = half >> 1;
        for (; j & bit; bit >>= 1) {
            j ^= bit;
        }
        j ^= bit;
        if (i < j) {
            std::swap(z[static_cast<std::size_t>(i)], z[static_cast<std::size_t>(j)]);
        }
    }
    for (int length = 2; length <= half; length <<= 1) {
        for (int start = 0; start < half; start += length) {
            for (int k = 0; k < length / 2; ++k) {
                Complex& a = z[static_cast<std::size_t>(start + k)];
                Complex& b = z[static_cast<std::size_t>(start + k + length / 2)];
                const Complex t = b * root(k, length);
                b = a - t;
                a = a + t;
            }
        }
    }
}

}  // namespace

void inverse_real_fft(const std::array<Complex, spectrum_points>& spectrum, std::array<double, time_samples>& samples) {
    // The two-sided spectrum Y (Y_0 and Y_256 real, Y_(512-k) the conjugate of Y_k) folded
    // into 256 points: Z_k = E_k + j·O_k with E_k = (Y_k + Y_(k+256))/2 and
    // O_k = (Y_k - Y_(k+256))·e^(j·2πk/512)/2, whose transform z_m is y_(2m) + j·y_(2m+1).
    std::array<Complex, half> z{};
    for (int k = 0; k < half; ++k) {
        const Complex low = k == 0 ? Complex{spectrum[0].re, 0.0} : spectrum[static_cast<std::size_t>(k)];
        const Complex high =
            k == 0 ? Complex{spectrum[half].re, 0.0} : conjugate(spectrum[static_cast<std::size_t>(half - k)]);
        const Complex even = scaled(low + high, 0.5);
        const Complex odd = scaled((low - high) * root(k, time_samples), 0.5);
        z[static_cast<std::size_t>(k)] = even + Complex{-odd.im, odd.re};
    }
    inverse_fft(z);
    for (int m = 0; m < half; ++m) {
        samples[static_cast<std::size_t>(2 * m)] = z[static_cast<std::size_t>(m)].re;
        samples[static_cast<std::size_t>(2 * m + 1)] = z[static_cast<std::size_t>(m)].im;
    }
}

}  // namespace quib
