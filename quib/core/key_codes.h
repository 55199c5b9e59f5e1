#pragma once

#include <cstdint>

namespace quib::key_code {

// The program's key codes that name a command: characters as themselves, extended keys as
// scan code + 128.
inline constexpr std::uint8_t ctrl_e = 5;
inline constexpr std::uint8_t backspace = 8;
inline constexpr std::uint8_t tab = 9;
inline constexpr std::uint8_t enter = 13;
inline constexpr std::uint8_t ctrl_n = 14;
inline constexpr std::uint8_t ctrl_r = 18;
inline constexpr std::uint8_t esc = 27;
inline constexpr std::uint8_t f1 = 187;
inline constexpr std::uint8_t f2 = 188;
inline constexpr std::uint8_t f3 = 189;
inline constexpr std::uint8_t f4 = 190;
inline constexpr std::uint8_t f5 = 191;
inline constexpr std::uint8_t f10 = 196;
inline constexpr std::uint8_t up = 200;
inline constexpr std::uint8_t left = 203;
inline constexpr std::uint8_t right = 205;
inline constexpr std::uint8_t down = 208;
inline constexpr std::uint8_t ins = 210;
inline constexpr std::uint8_t del = 211;

}  // namespace quib::key_code
