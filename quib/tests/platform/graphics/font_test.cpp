// The glyph tables: every visible code drawn in both heights, no two alike, true to the font.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/font.h"
#include "platform/fonts/drawn_glyphs.h"
#include "platform/fonts/psf_font.h"

namespace quib::test {
namespace {

// Checks the 8×14 and 8×8 glyph tables from four sides: which codes are blank, whether two glyphs
// coincide, whether the rows equal those of the console fonts on disk, and whether box characters
// meet at the cell edges. The mapping between code page 437 and Unicode is tested last, yet the
// console font comparison already leans on it to turn each code into the character it looks up.
// Glyphs are read as rows of one byte each, with bit 7 as the leftmost pixel.
template <typename Glyph>
bool blank(const Glyph& glyph) {
    return std::all_of(glyph.begin(), glyph.end(), [](std::uint8_t row) { return row == 0; });
}

std::string code_name(int code) {
    return "code " + std::to_string(code);
}

// These three codes have identical empty glyphs, so the pairwise comparison below has to skip
// them. 0xFF is the no-break space U+00A0, as the mapping test has it.
bool meant_blank(int code) {
    return code == 0 || code == ' ' || code == 0xFF;
}

TEST(Fonts, EveryVisibleCodeHasAGlyphInBothHeights) {
    for (int code = 0; code < 256; ++code) {
        SCOPED_TRACE(code_name(code));
        // Comparing the two booleans checks both directions: a visible code without pixels fails,
        // and so does a stray pixel in a code meant to be blank.
        EXPECT_EQ(blank(font_8x14()[code]), meant_blank(code));
        EXPECT_EQ(blank(font_8x8()[code]), meant_blank(code));
    }
    EXPECT_FALSE(blank(font_8x14()[0xEC])) << "∞";
    EXPECT_FALSE(blank(font_8x8()[0xEC])) << "∞";
}

// The console fonts show ║ as │, ▲ as ↑ and so on; every character must look like itself.
TEST(Fonts, NoTwoCharactersShareAGlyph) {
    for (int code = 1; code < 256; ++code) {
        if (meant_blank(code)) continue;
        // Starting after code compares each pair once; the 253 visible codes make 31,878 pairs for
        // each height.
        for (int other = code + 1; other < 256; ++other) {
            if (meant_blank(other)) continue;
            EXPECT_NE(font_8x14()[code], font_8x14()[other]) << "8×14 glyphs of " << code << " and " << other;
            EXPECT_NE(font_8x8()[code], font_8x8()[other]) << "8×8 glyphs of " << code << " and " << other;
        }
    }
}

struct FontSource {
    const char* file = "";
    int height_px = 0;
};

// Where the console font has the character itself, the table holds exactly its glyph: the
// glyphs are found through the font's Unicode table, not by their position in the file.
TEST(Fonts, TablesHoldTheConsoleFontsGlyphsByUnicode) {
    const FontSource sources[] = {{"Uni2-VGA14.psf.gz", 14}, {"Uni2-VGA8.psf.gz", 8}};
    for (const FontSource& source : sources) {
        SCOPED_TRACE(source.file);
        PsfFont font;
        std::string error;
        ASSERT_TRUE(read_psf_font(std::string(QUIB_CONSOLE_FONT_DIR) + "/" + source.file, font, error)) << error;
        ASSERT_EQ(font.height_px, source.height_px);
        int compared = 0;
        for (int code = 1; code < 255; ++code) {
            const char32_t ch = cp437_to_unicode(static_cast<std::uint8_t>(code));
            const std::vector<std::uint8_t>* expected = font.own_glyph(ch);
            // own_glyph gives null both for a character the font lacks and for one that only
            // borrows another's glyph. Characters with drawn rows of their own at this height are
            // left out too, as their glyphs need not equal the font's.
            if (expected == nullptr || !drawn_glyph_rows(ch, source.height_px).empty()) continue;
            // The two tables have different glyph types, so the rows are copied into a vector, the
            // type the font file's glyphs have.
            const std::vector<std::uint8_t> actual =
                source.height_px == 14 ? std::vector<std::uint8_t>(font_8x14()[code].begin(), font_8x14()[code].end())
                                       : std::vector<std::uint8_t>(font_8x8()[code].begin(), font_8x8()[code].end());
            EXPECT_EQ(actual, *expected) << code_name(code);
            ++compared;
        }
        // Without this floor the test would pass even if the skip above dropped every code. Of the
        // 254 codes tried, at most 54 may be skipped.
        EXPECT_GE(compared, 200);
    }
}

struct BoxCase {
    std::uint8_t code = 0;
    int up = 0;  // lines leaving the cell at each edge: 0, 1 (single) or 2 (double)
    int down = 0;
    int left = 0;
    int right = 0;
};

// One row for each code from 0xB3 to 0xDA, 40 in all. For example {0xB5, 1, 1, 2, 0} is ╡: a
// single line through top and bottom, a double line leaving to the left and nothing on the right.
constexpr BoxCase box_cases[] = {
    {0xB3, 1, 1, 0, 0}, {0xB4, 1, 1, 1, 0}, {0xB5, 1, 1, 2, 0}, {0xB6, 2, 2, 1, 0}, {0xB7, 0, 2, 1, 0},
    {0xB8, 0, 1, 2, 0}, {0xB9, 2, 2, 2, 0}, {0xBA, 2, 2, 0, 0}, {0xBB, 0, 2, 2, 0}, {0xBC, 2, 0, 2, 0},
    {0xBD, 2, 0, 1, 0}, {0xBE, 1, 0, 2, 0}, {0xBF, 0, 1, 1, 0}, {0xC0, 1, 0, 0, 1}, {0xC1, 1, 0, 1, 1},
    {0xC2, 0, 1, 1, 1}, {0xC3, 1, 1, 0, 1}, {0xC4, 0, 0, 1, 1}, {0xC5, 1, 1, 1, 1}, {0xC6, 1, 1, 0, 2},
    {0xC7, 2, 2, 0, 1}, {0xC8, 2, 0, 0, 2}, {0xC9, 0, 2, 0, 2}, {0xCA, 2, 0, 2, 2}, {0xCB, 0, 2, 2, 2},
    {0xCC, 2, 2, 0, 2}, {0xCD, 0, 0, 2, 2}, {0xCE, 2, 2, 2, 2}, {0xCF, 1, 0, 2, 2}, {0xD0, 2, 0, 1, 1},
    {0xD1, 0, 1, 2, 2}, {0xD2, 0, 2, 1, 1}, {0xD3, 2, 0, 0, 1}, {0xD4, 1, 0, 0, 2}, {0xD5, 0, 1, 0, 2},
    {0xD6, 0, 2, 0, 1}, {0xD7, 2, 2, 1, 1}, {0xD8, 1, 1, 2, 2}, {0xD9, 1, 0, 1, 0}, {0xDA, 0, 1, 0, 1},
};

// The edge pixels of a glyph, read as the cell's neighbour sees them.
struct Edges {
    // Top and bottom hold one byte, the whole pixel row; left and right hold a 0 or 1 for each row
    // of the glyph.
    std::vector<std::uint8_t> top, bottom, left, right;
};

template <typename Glyph>
Edges edges_of(const Glyph& glyph) {
    std::vector<std::uint8_t> rows(glyph.begin(), glyph.end());
    std::vector<std::uint8_t> left, right;
    for (std::uint8_t row : rows) {
        // Bit 7 is the leftmost pixel and bit 0 the rightmost, so a row of 0x80 adds 1 to left and
        // 0 to right.
        left.push_back(static_cast<std::uint8_t>((row >> 7) & 1));
        right.push_back(static_cast<std::uint8_t>(row & 1));
    }
    return {{rows.front()}, {rows.back()}, left, right};
}

// Box characters join their neighbours: each edge is crossed by as many lines as the
// character has there, and at the same place as every other box character's.
template <typename Glyph>
void expect_box_edges(const std::array<Glyph, 256>& font) {
    // The four straight characters │ ║ ─ ═ set the place where lines cross an edge, and the rest
    // of the table is measured against them.
    const Edges vertical_single = edges_of(font[0xB3]);
    const Edges vertical_double = edges_of(font[0xBA]);
    const Edges horizontal_single = edges_of(font[0xC4]);
    const Edges horizontal_double = edges_of(font[0xCD]);
    const std::vector<std::uint8_t> blank_row{0};
    // One entry for each pixel row, 14 or 8, so that its length equals that of the left and right
    // edges it is compared with.
    const std::vector<std::uint8_t> blank_column(font[0].size(), 0);
    for (const BoxCase& row : box_cases) {
        SCOPED_TRACE(code_name(row.code));
        const Edges edges = edges_of(font[row.code]);
        const auto pick = [](int lines, const auto& none, const auto& single, const auto& twin) {
            return lines == 0 ? none : lines == 1 ? single : twin;
        };
        EXPECT_EQ(edges.top, pick(row.up, blank_row, vertical_single.top, vertical_double.top));
        EXPECT_EQ(edges.bottom, pick(row.down, blank_row, vertical_single.bottom, vertical_double.bottom));
        EXPECT_EQ(edges.left, pick(row.left, blank_column, horizontal_single.left, horizontal_double.left));
        EXPECT_EQ(edges.right, pick(row.right, blank_column, horizontal_single.right, horizontal_double.right));
    }
}

// Counts groups of adjacent set bits: a set pixel opens a run when it is the first or its left
// neighbour is clear. 0x66 is 01100110 and gives 2. Testing bit == 0 first keeps the shift count
// from becoming -1.
int runs(std::uint8_t bits) {
    int count = 0;
    for (int bit = 0; bit < 8; ++bit) {
        if ((bits & (0x80 >> bit)) != 0 && (bit == 0 || (bits & (0x80 >> (bit - 1))) == 0)) ++count;
    }
    return count;
}

TEST(Fonts, BoxDrawingCharactersJoinTheirNeighbours) {
    // expect_box_edges only compares glyphs with the reference characters, so references with
    // empty or equal edges would go unnoticed there. These lines pin them down: a single line
    // crosses the edge once, a double line twice.
    EXPECT_EQ(runs(font_8x14()[0xB3].front()), 1);
    EXPECT_EQ(runs(font_8x14()[0xBA].front()), 2);
    EXPECT_EQ(runs(font_8x8()[0xBA].front()), 2);
    {
        SCOPED_TRACE("8×14");
        expect_box_edges(font_8x14());
    }
    {
        SCOPED_TRACE("8×8");
        expect_box_edges(font_8x8());
    }
}

struct MappingCase {
    char32_t ch = 0;
    int code = 0;
};

TEST(CodePage437, MapsUnicodeCharactersToTheirCodes) {
    // Several characters may lead to one code: the ohm sign shares 234 with Ω, and Greek mu shares
    // 230 with µ. A character outside the page gives -1, and so does the control character U+0001,
    // although code 1 itself is reached through ☺.
    const MappingCase rows[] = {
        {U'Ω', 234},      {U'°', 248},     {U'µ', 230},      {U'║', 186},      {U'A', 65},
        {U' ', 32},       {U'~', 126},     {U'☺', 1},        {U'▼', 31},       {U'⌂', 127},
        {U'Ç', 128},      {U'∞', 236},     {U'\u00A0', 255}, {U'\u2126', 234},  // ohm sign
        {U'\u03BC', 230},                                                       // Greek mu
        {U'€', -1},       {U'\u4E00', -1}, {U'\x01', -1},
    };
    for (const MappingCase& row : rows) {
        EXPECT_EQ(unicode_to_cp437(row.ch), row.code) << "U+" << std::hex << static_cast<unsigned>(row.ch);
    }
}

TEST(CodePage437, EveryCodeRoundTripsThroughUnicode) {
    std::set<char32_t> seen;
    for (int code = 0; code < 256; ++code) {
        const char32_t ch = cp437_to_unicode(static_cast<std::uint8_t>(code));
        // The trip starts from the code because the opposite direction is not one to one, as the
        // ohm sign shows.
        EXPECT_EQ(unicode_to_cp437(ch), code) << code_name(code);
        EXPECT_TRUE(seen.insert(ch).second) << code_name(code) << " shares its character";
    }
}

}  // namespace
}  // namespace quib::test
