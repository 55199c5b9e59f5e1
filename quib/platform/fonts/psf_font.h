// A PSF1 console font with its Unicode table, read for the build-time glyph tables.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace quib {

// A console font in the PSF1 format with its Unicode table: glyph rows one byte each,
// high bit leftmost.
struct PsfFont {
    int height_px = 0;
    std::vector<std::vector<std::uint8_t>> glyphs;
    std::map<char32_t, std::size_t> glyph_of_code_point;
    // The character each glyph was drawn for: the first its table entry lists (0 for none).
    // The others listed there are only shown with it for want of a glyph of their own.
    std::vector<char32_t> own_code_point;

    // The glyph drawn for the character itself, or nullptr when the font has none or only
    // stands in for it with another character's glyph.
    const std::vector<std::uint8_t>* own_glyph(char32_t code_point) const;
};

// Reads a gzip-compressed PSF1 font. On failure returns false and says why in `error`.
bool read_psf_font(const std::string& path, PsfFont& font, std::string& error);

// Decodes an uncompressed PSF1 font held in memory.
bool parse_psf_font(const std::vector<std::uint8_t>& bytes, PsfFont& font, std::string& error);

}  // namespace quib
