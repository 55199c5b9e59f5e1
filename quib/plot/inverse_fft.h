// The inverse real transform the time-domain responses use.
#pragma once

#include <array>

#include "core/complex.h"

namespace quib {

inline constexpr int spectrum_points = 257;
inline constexpr int time_samples = 512;

// y_n = X0r/2 + (-1)^n·X256r/2 + the sum for k = 1 to 255 of Re(X_k·e^(+j·2πnk/512)), n = 0 to
// 511: the inverse real transform of 512 samples without its 2/512 scaling, by a 256-point
// complex FFT and the unpacking of real data. The imaginary parts of X_0 and X_256 are unused.
void inverse_real_fft(const std::array<Complex, spectrum_points>& spectrum, std::array<double, time_samples>& samples);

}  // namespace quib
