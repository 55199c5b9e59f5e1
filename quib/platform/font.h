// The code page 437 glyph tables in 8×14 and 8×8, and the code page's Unicode characters.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace quib {

// Glyphs of code page 437, one byte per pixel row, high bit leftmost. Generated at build
// time from Debian's console fonts, with the glyphs those lack drawn by the project.
using Glyph14 = std::array<std::uint8_t, 14>;
using Glyph8 = std::array<std::uint8_t, 8>;
const std::array<Glyph14, 256>& font_8x14();
const std::array<Glyph8, 256>& font_8x8();

// The Unicode character of a code page 437 code (0x00–0x1F as the graphic symbols).
char32_t cp437_to_unicode(std::uint8_t code);
// Appends the character's UTF-8 bytes.
void append_utf8(std::string& out, char32_t ch);
// The code page 437 code of a Unicode character, or −1 when it has none.
int unicode_to_cp437(char32_t ch);

}  // namespace quib
