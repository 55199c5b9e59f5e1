// PSF1 fonts: glyphs found through the Unicode table, broken and missing fonts refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fonts/psf_font.h"

namespace quib::test {
namespace {

// A 256-glyph font one pixel row high whose glyph g is the byte g, and whose Unicode table
// gives glyph g the code points listed for it (the rest get none).
std::vector<std::uint8_t> tiny_font(const std::vector<std::vector<char32_t>>& code_points) {
    // The header is two magic bytes, a mode byte whose 0x02 announces the Unicode table, and the
    // glyph height. The broken fonts below are made by changing bytes 2 and 3.
    std::vector<std::uint8_t> bytes{0x36, 0x04, 0x02, 0x01};
    for (int glyph = 0; glyph < 256; ++glyph) bytes.push_back(static_cast<std::uint8_t>(glyph));
    for (std::size_t glyph = 0; glyph < 256; ++glyph) {
        if (glyph < code_points.size()) {
            for (char32_t code_point : code_points[glyph]) {
                // Table entries are 16 bits with the low byte first, so 0x263A is written as 3A
                // 26. Code points above 0xFFFF do not fit.
                bytes.push_back(static_cast<std::uint8_t>(code_point & 0xFF));
                bytes.push_back(static_cast<std::uint8_t>(code_point >> 8));
            }
        }
        // 0xFFFF closes the list of each glyph, even an empty one. With no code points the font is
        // 4 + 256 + 512 = 772 bytes long.
        bytes.push_back(0xFF);
        bytes.push_back(0xFF);
    }
    return bytes;
}

TEST(PsfFont, FindsGlyphsThroughTheUnicodeTable) {
    // Glyph 2 has a sequence after its single code point; the sequence's parts are not its own.
    const auto bytes = tiny_font({{0x41}, {0x263A, 0x42}, {0x2229, 0xFFFE, 0x43, 0x0301}});
    PsfFont font;
    std::string error;
    ASSERT_TRUE(parse_psf_font(bytes, font, error)) << error;
    EXPECT_EQ(font.height_px, 1);
    ASSERT_EQ(font.glyphs.size(), 256u);
    EXPECT_EQ(font.glyphs[200], std::vector<std::uint8_t>{200});
    EXPECT_EQ(font.glyph_of_code_point.at(0x41), 0u);
    EXPECT_EQ(font.glyph_of_code_point.at(0x263A), 1u);
    EXPECT_EQ(font.glyph_of_code_point.at(0x42), 1u);
    EXPECT_EQ(font.glyph_of_code_point.at(0x2229), 2u);
    // 0xFFFE opens a sequence, so 0x43 and 0x0301 together describe glyph 2 and neither may be
    // found alone.
    EXPECT_EQ(font.glyph_of_code_point.count(0x43), 0u);
    EXPECT_EQ(font.glyph_of_code_point.count(0x0301), 0u);
    ASSERT_NE(font.own_glyph(0x263A), nullptr);
    EXPECT_EQ(*font.own_glyph(0x263A), std::vector<std::uint8_t>{1});
    // Only the first code point listed for a glyph owns it. 0x42 comes second in the list of glyph
    // 1, so the map finds it but own_glyph does not.
    EXPECT_EQ(font.own_glyph(0x42), nullptr) << "B only borrows the glyph drawn for ☺";
    EXPECT_EQ(font.own_glyph(0x44), nullptr) << "not in the font at all";
}

struct BrokenCase {
    const char* name = "";
    std::vector<std::uint8_t> bytes;
    // A fragment the error message must contain, so that each font is refused for its own fault
    // and not for another.
    const char* says = "";
};

TEST(PsfFont, BrokenFontsAreRefusedWithAReason) {
    std::vector<std::uint8_t> no_table = tiny_font({});
    no_table[2] = 0x00;
    std::vector<std::uint8_t> flat = tiny_font({});
    flat[3] = 0;
    std::vector<std::uint8_t> cut_glyphs = tiny_font({});
    // Leaves the header and 96 of the 256 glyph bytes.
    cut_glyphs.resize(100);
    std::vector<std::uint8_t> cut_table = tiny_font({});
    // Cuts 772 bytes to 762, which removes the end marks of the last five glyphs while all glyph
    // rows stay intact.
    cut_table.resize(cut_table.size() - 10);
    const BrokenCase rows[] = {
        {"empty", {}, "magic"},
        {"other format", {0x72, 0xB5, 0x4A, 0x86, 0, 0, 0, 0}, "magic"},
        {"no Unicode table", no_table, "Unicode table"},
        {"zero height", flat, "height"},
        {"glyphs cut short", cut_glyphs, "ends inside its glyphs"},
        {"table cut short", cut_table, "ends before its last glyph"},
    };
    for (const BrokenCase& row : rows) {
        SCOPED_TRACE(row.name);
        PsfFont font;
        std::string error;
        EXPECT_FALSE(parse_psf_font(row.bytes, font, error));
        EXPECT_NE(error.find(row.says), std::string::npos) << error;
    }
}

TEST(PsfFont, MissingFileIsNamedInTheError) {
    PsfFont font;
    std::string error;
    EXPECT_FALSE(read_psf_font("/nonexistent/folder/font.psf.gz", font, error));
    EXPECT_NE(error.find("/nonexistent/folder/font.psf.gz"), std::string::npos) << error;
}

}  // namespace
}  // namespace quib::test
