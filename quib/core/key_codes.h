// The program's key codes that name a command: characters, and extended keys as scan code + 128.
#pragma once

#include <cstdint>

#include "core/cp437_signs.h"

namespace quib::key_code {

// The program's key codes that name a command: characters as themselves, extended keys as
// scan code + 128.
inline constexpr std::uint8_t ctrl_a = 1;
inline constexpr std::uint8_t ctrl_e = 5;
inline constexpr std::uint8_t backspace = 8;
inline constexpr std::uint8_t tab = 9;
inline constexpr std::uint8_t enter = 13;
inline constexpr std::uint8_t ctrl_n = 14;
inline constexpr std::uint8_t ctrl_p = 16;
inline constexpr std::uint8_t ctrl_q = 17;
inline constexpr std::uint8_t ctrl_r = 18;
inline constexpr std::uint8_t ctrl_s = 19;
inline constexpr std::uint8_t esc = 27;
// Alt keys as read, before they are translated into the signs they type.
inline constexpr std::uint8_t alt_o = 152;
inline constexpr std::uint8_t alt_p = 153;
inline constexpr std::uint8_t alt_s_extended = 159;
inline constexpr std::uint8_t alt_d = 160;
inline constexpr std::uint8_t alt_m = 178;
inline constexpr std::uint8_t f1 = 187;
inline constexpr std::uint8_t f2 = 188;
inline constexpr std::uint8_t f3 = 189;
inline constexpr std::uint8_t f4 = 190;
inline constexpr std::uint8_t f5 = 191;
inline constexpr std::uint8_t f10 = 196;
// Shifted arrows as the key translation gives them (Shift+Down is Alt+M's code).
inline constexpr std::uint8_t shift_down = 178;
inline constexpr std::uint8_t shift_left = 180;
inline constexpr std::uint8_t shift_right = 182;
inline constexpr std::uint8_t shift_up = 184;
inline constexpr std::uint8_t up = 200;
inline constexpr std::uint8_t page_up = 201;
inline constexpr std::uint8_t left = 203;
inline constexpr std::uint8_t right = 205;
inline constexpr std::uint8_t down = 208;
inline constexpr std::uint8_t page_down = 209;
inline constexpr std::uint8_t ins = 210;
inline constexpr std::uint8_t del = 211;
// Alt+S as the plot window receives it: the key translation makes it the micro sign there,
// since the plot window's Alt+M is taken.
inline constexpr std::uint8_t plot_alt_s = static_cast<std::uint8_t>(micro_sign);

}  // namespace quib::key_code
