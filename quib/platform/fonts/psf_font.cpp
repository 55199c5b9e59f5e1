// PSF1 console fonts read, gzip-compressed or in memory, with their Unicode tables.
#include "platform/fonts/psf_font.h"

#include <zlib.h>

#include <array>
#include <cstddef>
#include <memory>

namespace quib {

namespace {

constexpr std::uint8_t psf1_magic_0 = 0x36;
constexpr std::uint8_t psf1_magic_1 = 0x04;
constexpr std::uint8_t mode_512_glyphs = 0x01;
constexpr std::uint8_t mode_has_unicode_table = 0x02;
constexpr std::size_t header_bytes = 4;
// These two values of the 16-bit table are markers, not characters, so they must be tested before
// a value is taken as a code point.
constexpr char32_t end_of_glyph_entry = 0xFFFF;
constexpr char32_t start_of_sequence = 0xFFFE;

// Lets a unique_ptr close the file on every way out of `read_psf_font`, the failing ones included.
struct GzFileCloser {
    void operator()(gzFile_s* file) const { gzclose(file); }
};

}  // namespace

// A font refused for its header or its size leaves `font` as it was, but a Unicode table that ends
// early is noticed only after `font` has been filled. Use `font` only when this returns true.
bool parse_psf_font(const std::vector<std::uint8_t>& bytes, PsfFont& font, std::string& error) {
    if (bytes.size() < header_bytes || bytes[0] != psf1_magic_0 || bytes[1] != psf1_magic_1) {
        error = "not a PSF1 console font (wrong magic number)";
        return false;
    }
    const std::uint8_t mode = bytes[2];
    if ((mode & mode_has_unicode_table) == 0) {
        error = "the font has no Unicode table, so its glyphs cannot be mapped to code page 437";
        return false;
    }
    const std::size_t glyph_count = (mode & mode_512_glyphs) != 0 ? 512 : 256;
    const std::size_t height_px = bytes[3];
    if (height_px == 0) {
        error = "the font declares a glyph height of 0";
        return false;
    }
    // The table follows the glyphs directly: with 256 glyphs of 14 rows it starts at 4 + 256 × 14
    // = 3588.
    const std::size_t table_offset = header_bytes + glyph_count * height_px;
    if (bytes.size() < table_offset) {
        error = "the font ends inside its glyphs";
        return false;
    }

    font = PsfFont{};
    font.height_px = static_cast<int>(height_px);
    for (std::size_t glyph = 0; glyph < glyph_count; ++glyph) {
        const auto first = bytes.begin() + static_cast<std::ptrdiff_t>(header_bytes + glyph * height_px);
        font.glyphs.emplace_back(first, first + static_cast<std::ptrdiff_t>(height_px));
    }

    font.own_code_point.assign(glyph_count, 0);
    std::size_t glyph = 0;
    bool in_sequence = false;
    bool first_of_entry = true;
    // Needs two bytes for each value, so an odd last byte is ignored, as is whatever follows the
    // last glyph's entry.
    for (std::size_t at = table_offset; at + 1 < bytes.size() && glyph < glyph_count; at += 2) {
        // The low byte comes first: 0xBA, 0x25 is 0x25BA.
        const char32_t value = static_cast<char32_t>(bytes[at] | (bytes[at + 1] << 8));
        if (value == end_of_glyph_entry) {
            ++glyph;
            in_sequence = false;
            first_of_entry = true;
        } else if (value == start_of_sequence) {
            // Sequences come after an entry's single characters, so everything from here to the
            // entry's end is skipped; its parts must not be mapped as characters by themselves.
            in_sequence = true;
        } else if (!in_sequence) {
            // The first glyph listed for a code point wins, as the console itself does.
            font.glyph_of_code_point.emplace(value, glyph);
            if (first_of_entry) font.own_code_point[glyph] = value;
            first_of_entry = false;
        }
    }
    if (glyph < glyph_count) {
        error = "the font's Unicode table ends before its last glyph";
        return false;
    }
    return true;
}

// The pointer leads into `glyphs`, so it lasts only as long as the font is neither changed nor
// destroyed.
const std::vector<std::uint8_t>* PsfFont::own_glyph(char32_t code_point) const {
    const auto found = glyph_of_code_point.find(code_point);
    if (found == glyph_of_code_point.end() || own_code_point[found->second] != code_point) return nullptr;
    return &glyphs[found->second];
}

bool read_psf_font(const std::string& path, PsfFont& font, std::string& error) {
    std::unique_ptr<gzFile_s, GzFileCloser> file(gzopen(path.c_str(), "rb"));
    if (!file) {
        error = "cannot open " + path;
        return false;
    }
    std::vector<std::uint8_t> bytes;
    std::array<std::uint8_t, 16384> chunk{};
    for (;;) {
        const int got = gzread(file.get(), chunk.data(), static_cast<unsigned>(chunk.size()));
        // gzread gives a negative count on failure and 0 at the end of the data, so the two need
        // separate tests.
        if (got < 0) {
            error = "cannot decompress " + path;
            return false;
        }
        if (got == 0) break;
        bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + got);
    }
    if (!parse_psf_font(bytes, font, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

}  // namespace quib
