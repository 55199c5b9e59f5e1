// The code page 437 signs the user types and the program writes: Ω ° µ and ║ (parallel).
#pragma once

// The same signs as one-character string literals, so that messages and character sets can
// join them to their neighbours ("Use mm, h or " QUIB_DEGREE_SIGN).
#define QUIB_OHM_SIGN "\xEA"
#define QUIB_DEGREE_SIGN "\xF8"
#define QUIB_MICRO_SIGN "\xE6"
#define QUIB_PARALLEL_SIGN "\xBA"

namespace quib {

inline constexpr char ohm_sign = QUIB_OHM_SIGN[0];
inline constexpr char degree_sign = QUIB_DEGREE_SIGN[0];
inline constexpr char micro_sign = QUIB_MICRO_SIGN[0];
inline constexpr char parallel_sign = QUIB_PARALLEL_SIGN[0];

}  // namespace quib
