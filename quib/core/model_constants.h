// The part models' own constants (π, c, μ0), with which their results are computed.
#pragma once

namespace quib {

// The part models' own constants, which the plots and the circuit file's data share: results
// are computed with these, not more precise ones.
namespace model_constant {
inline constexpr double pi = 3.141592653;
inline constexpr double speed_of_light_mm_per_s = 3e11;
inline constexpr double mu0_h_per_m = 1.25664e-6;
inline constexpr double ln10 = 2.302585092994046;
inline constexpr double near_one = 0.999999999998765;
inline constexpr double infinity = 1e37;
}  // namespace model_constant

}  // namespace quib
