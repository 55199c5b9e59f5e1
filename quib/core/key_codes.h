#pragma once

#include <cstdint>

namespace quib::key_code {

// The program's key codes that name a command: characters as themselves, extended keys as
// scan code + 128.
inline constexpr std::uint8_t ctrl_e = 5;
inline constexpr std::uint8_t ctrl_n = 14;
inline constexpr std::uint8_t esc = 27;
inline constexpr std::uint8_t f1 = 187;
inline constexpr std::uint8_t f2 = 188;
inline constexpr std::uint8_t f3 = 189;
inline constexpr std::uint8_t f4 = 190;
inline constexpr std::uint8_t f5 = 191;
inline constexpr std::uint8_t f10 = 196;

}  // namespace quib::key_code
