// The glyphs the project draws itself where Debian's console fonts lack or get them wrong.
#pragma once

#include <cstdint>
#include <vector>

namespace quib {

// The project's own glyph of a Unicode character for the font of the given height (14 or
// 8 rows), one byte per row, high bit leftmost; empty when the project draws none. These
// are the code page 437 characters that Debian's console fonts lack or get wrong: the
// double box lines come out single there, ▲ as an arrow, ¶ blank in the 8×14 font and the
// Greek letters as other characters in the 8×8 one. Where the project draws a character,
// its drawing is used instead of the font's.
std::vector<std::uint8_t> drawn_glyph_rows(char32_t code_point, int height_px);

}  // namespace quib
