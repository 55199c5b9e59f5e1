// Text between the desktop (UTF-8) and the program (code page 437).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quib {

// Decodes the UTF-8 sequence at the front of text and removes it; an invalid or cut-off
// sequence is removed up to the next byte that can start one, and gives nothing.
std::optional<char32_t> take_code_point(std::string_view& text);

// Code page 437 text as UTF-8 (Ω ° µ ║ and the rest as their Unicode characters).
std::string utf8_from_cp437(std::string_view cp437);
// UTF-8 text in code page 437; a character the code page lacks, or a broken sequence,
// becomes code 0, which no field takes.
std::string cp437_from_utf8(std::string_view utf8);

}  // namespace quib
