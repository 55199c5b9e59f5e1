// The project's own glyphs, drawn as pixel art and checked while compiling.
#include "platform/fonts/drawn_glyphs.h"

#include <array>
#include <initializer_list>
#include <span>
#include <string_view>

namespace quib {

namespace {

// One pixel row written as eight characters, '#' for a set pixel; checked while compiling.
consteval std::uint8_t pixels(std::string_view art) {
    // A throw reached while compiling is no constant expression, so a row of the wrong width stops
    // the build instead of throwing at run time. The same goes for the character check below.
    if (art.size() != 8) throw "a glyph row is eight pixels wide";
    std::uint8_t bits = 0;
    for (char pixel : art) {
        // A space or a mistyped character is refused too, so it cannot quietly become a clear
        // pixel.
        if (pixel != '#' && pixel != '.') throw "a glyph row holds only '#' and '.'";
        // Each step moves the pixels read so far one place up, so the first character ends in bit
        // 7 and the last in bit 0: "...##..." gives 0x18 and "#######." gives 0xFE. The shift is
        // done in int, hence the cast back; eight steps from zero never need more than eight bits.
        bits = static_cast<std::uint8_t>((bits << 1) | (pixel == '#' ? 1 : 0));
    }
    return bits;
}

// Callers name the height, as in glyph<14>, because it cannot be deduced from a braced list. A
// list with too many rows does not compile. One with too few leaves default string views of length
// 0 at the end, which `pixels` refuses, so a glyph cannot come out short of a row.
template <std::size_t rows>
consteval std::array<std::uint8_t, rows> glyph(const std::array<std::string_view, rows>& art) {
    std::array<std::uint8_t, rows> bits{};
    for (std::size_t row = 0; row < rows; ++row) bits[row] = pixels(art[row]);
    return bits;
}

// A glyph drawn in both heights.
struct DrawnGlyph {
    // The key `drawn_glyph_rows` searches by: the Unicode character, not its code page 437 code.
    // An entry left at its defaults would answer for character 0.
    char32_t code_point = 0;
    // Top row first, each byte as `pixels` packs it, with the leftmost pixel in the high bit.
    std::array<std::uint8_t, 14> rows_8x14{};
    std::array<std::uint8_t, 8> rows_8x8{};
};

// A glyph only the 8×8 font needs.
struct DrawnGlyph8 {
    // Kept as a type of its own so that the table has no 8×14 rows to fill in, and a search for
    // height 14 never looks at it.
    char32_t code_point = 0;
    std::array<std::uint8_t, 8> rows{};
};

// A box-drawing character is the same above its horizontal lines, the same below them,
// and differs only in the three rows of the lines themselves: the single line is the
// middle one (row 7 of 14, row 4 of 8, as in the fonts' own single-line glyphs), a double
// line the rows either side. Single vertical lines are columns 3–4, double ones 1–2 and 5–6.
consteval DrawnGlyph box(char32_t code_point, std::string_view above, std::string_view top, std::string_view middle,
                         std::string_view bottom, std::string_view below) {
    DrawnGlyph drawn{code_point, {}, {}};
    for (std::size_t row = 0; row < 14; ++row) {
        // Rows 0 to 5 take `above`, rows 6, 7 and 8 one string each, and rows 9 to 13 take
        // `below`. For ╗ this gives six rows of 0x00, then 0xFE, 0x06 and 0xE6, then five rows of
        // 0x66.
        drawn.rows_8x14[row] = pixels(row < 6 ? above : row == 6 ? top : row == 7 ? middle : row == 8 ? bottom : below);
    }
    for (std::size_t row = 0; row < 8; ++row) {
        // The same five strings squeezed into eight rows: 0 to 2 are `above`, 3 to 5 the lines, 6
        // and 7 `below`. Changing a string of a box character therefore changes it in both fonts,
        // and the two heights cannot drift apart.
        drawn.rows_8x8[row] = pixels(row < 3 ? above : row == 3 ? top : row == 4 ? middle : row == 5 ? bottom : below);
    }
    return drawn;
}

// A blank row has to be written out as eight dots, since an empty string would fail the width
// check in `pixels`.
constexpr std::string_view none = "........";

// Shapes in the fonts' manner: the rightmost column left free where a glyph does not
// need it, lower-case height from row 5 (8×14) or row 2 (8×8).
constexpr std::array<DrawnGlyph, 11> symbols = {{
    {0x25BA,  // ►
     glyph<14>({none, none, none, none, "#.......", "###.....", "#####...", "#######.", "#####...", "###.....",
                "#.......", none, none, none}),
     glyph<8>({"#.......", "###.....", "#####...", "#######.", "#####...", "###.....", "#.......", none})},
    {0x25C4,  // ◄
     glyph<14>({none, none, none, none, "......#.", "....###.", "..#####.", "#######.", "..#####.", "....###.",
                "......#.", none, none, none}),
     glyph<8>({"......#.", "....###.", "..#####.", "#######.", "..#####.", "....###.", "......#.", none})},
    {0x25B2,  // ▲
     glyph<14>({none, none, none, none, "...#....", "..###...", "..###...", ".#####..", ".#####..", "#######.",
                "#######.", none, none, none}),
     glyph<8>({none, none, "...#....", "..###...", ".#####..", "#######.", none, none})},
    {0x25BC,  // ▼
     glyph<14>({none, none, none, none, "#######.", "#######.", ".#####..", ".#####..", "..###...", "..###...",
                "...#....", none, none, none}),
     glyph<8>({none, none, "#######.", ".#####..", "..###...", "...#....", none, none})},
    {0x00B6,  // ¶
     glyph<14>({none, none, "..#####.", ".####.#.", ".####.#.", ".####.#.", "..###.#.", "....#.#.", "....#.#.",
                "....#.#.", "....#.#.", "....#.#.", none, none}),
     glyph<8>({"..#####.", ".####.#.", ".####.#.", "..###.#.", "....#.#.", "....#.#.", "....#.#.", none})},
    {0x221E,  // ∞
     glyph<14>(
         {none, none, none, none, none, none, ".##..##.", "##.##.##", "##.##.##", ".##..##.", none, none, none, none}),
     glyph<8>({none, none, ".##..##.", "##.##.##", "##.##.##", ".##..##.", none, none})},
    {0x2229,  // ∩
     glyph<14>({none, none, none, none, none, "..###...", ".##.##..", "##...##.", "##...##.", "##...##.", "##...##.",
                "##...##.", none, none}),
     glyph<8>({none, none, "..###...", ".##.##..", "##...##.", "##...##.", "##...##.", none})},
    {0x2261,  // ≡
     glyph<14>({none, none, none, none, ".######.", none, none, ".######.", none, none, ".######.", none, none, none}),
     glyph<8>({none, ".######.", none, ".######.", none, ".######.", none, none})},
    {0x2310,  // ⌐
     glyph<14>(
         {none, none, none, none, none, none, none, ".#######", ".##.....", ".##.....", ".##.....", none, none, none}),
     glyph<8>({none, none, none, ".#######", ".##.....", ".##.....", none, none})},
    {0x207F,  // ⁿ
     glyph<14>({none, "##.##...", ".##.##..", ".##.##..", ".##.##..", ".##.##..", none, none, none, none, none, none,
                none, none}),
     glyph<8>({"##.##...", ".##.##..", ".##.##..", ".##.##..", none, none, none, none})},
    {0x20A7,  // ₧
     glyph<14>({none, none, "####....", "##.##...", "##.##.#.", "####.###", "##....#.", "##....#.", "##....#.",
                "##....#.", "##.....#", "##......", none, none}),
     glyph<8>({"###.....", "##.#..#.", "##.#.###", "###...#.", "##....#.", "##.....#", "##......", none})},
}};

// The strings of each entry run from top to bottom. A double horizontal line goes in the second
// and fourth with a gap between, as ═ does with rows 6 and 8 of 14; a single one goes in the third
// alone, as in ╨. A line that leaves the cell must reach its edge column, or it will not meet the
// line in the next cell. Keep the array size equal to the number of entries: a larger size
// compiles, but pads the table with blank glyphs for character 0.
constexpr std::array<DrawnGlyph, 29> double_lines = {{
    box(0x2561, "...##...", "#####...", "...##...", "#####...", "...##..."),  // ╡
    box(0x2562, ".##..##.", ".##..##.", "###..##.", ".##..##.", ".##..##."),  // ╢
    box(0x2556, none, none, "#######.", ".##..##.", ".##..##."),              // ╖
    box(0x2555, none, "#####...", "...##...", "#####...", "...##..."),        // ╕
    box(0x2563, ".##..##.", "###..##.", ".....##.", "###..##.", ".##..##."),  // ╣
    box(0x2551, ".##..##.", ".##..##.", ".##..##.", ".##..##.", ".##..##."),  // ║
    box(0x2557, none, "#######.", ".....##.", "###..##.", ".##..##."),        // ╗
    box(0x255D, ".##..##.", "###..##.", ".....##.", "#######.", none),        // ╝
    box(0x255C, ".##..##.", ".##..##.", "#######.", none, none),              // ╜
    box(0x255B, "...##...", "#####...", "...##...", "#####...", none),        // ╛
    box(0x255E, "...##...", "...#####", "...##...", "...#####", "...##..."),  // ╞
    box(0x255F, ".##..##.", ".##..##.", ".##..###", ".##..##.", ".##..##."),  // ╟
    box(0x255A, ".##..##.", ".##..###", ".##.....", ".#######", none),        // ╚
    box(0x2554, none, ".#######", ".##.....", ".##..###", ".##..##."),        // ╔
    box(0x2569, ".##..##.", "###..###", none, "########", none),              // ╩
    box(0x2566, none, "########", none, "###..###", ".##..##."),              // ╦
    box(0x2560, ".##..##.", ".##..###", ".##.....", ".##..###", ".##..##."),  // ╠
    box(0x2550, none, "########", none, "########", none),                    // ═
    box(0x256C, ".##..##.", "###..###", none, "###..###", ".##..##."),        // ╬
    box(0x2567, "...##...", "########", none, "########", none),              // ╧
    box(0x2568, ".##..##.", ".##..##.", "########", none, none),              // ╨
    box(0x2564, none, "########", none, "########", "...##..."),              // ╤
    box(0x2565, none, none, "########", ".##..##.", ".##..##."),              // ╥
    box(0x2559, ".##..##.", ".##..##.", ".#######", none, none),              // ╙
    box(0x2558, "...##...", "...#####", "...##...", "...#####", none),        // ╘
    box(0x2552, none, "...#####", "...##...", "...#####", "...##..."),        // ╒
    box(0x2553, none, none, ".#######", ".##..##.", ".##..##."),              // ╓
    box(0x256B, ".##..##.", ".##..##.", "########", ".##..##.", ".##..##."),  // ╫
    box(0x256A, "...##...", "########", "...##...", "########", "...##..."),  // ╪
}};

// Uni2-VGA8 shows these letters with the glyphs of box lines and other symbols.
constexpr std::array<DrawnGlyph8, 12> greek_8x8 = {{
    {0x03B1, glyph<8>({none, none, ".###.##.", "##.###..", "##..##..", "##.###..", ".###.##.", none})},  // α
    {0x0393,
     glyph<8>({".######.", ".##..##.", ".##.....", ".##.....", ".##.....", ".##.....", ".##.....", none})},  // Γ
    {0x03C0, glyph<8>({none, none, "#######.", ".##.##..", ".##.##..", ".##.##..", ".##.##..", none})},      // π
    {0x03A3,
     glyph<8>({"#######.", "##...##.", ".##.....", "..##....", ".##.....", "##...##.", "#######.", none})},  // Σ
    {0x03C3, glyph<8>({none, none, ".######.", "##.##...", "##.##...", "##.##...", ".###....", none})},      // σ
    {0x03C4, glyph<8>({none, none, ".######.", "##.##...", "...##...", "...##...", "...###..", none})},      // τ
    {0x03A6,
     glyph<8>({"######..", "..##....", ".####...", "##..##..", ".####...", "..##....", "######..", none})},  // Φ
    {0x0398,
     glyph<8>({".#####..", "##...##.", "##...##.", "#######.", "##...##.", "##...##.", ".#####..", none})},  // Θ
    {0x03A9,
     glyph<8>({".#####..", "##...##.", "##...##.", "##...##.", ".##.##..", ".##.##..", "###.###.", none})},  // Ω
    {0x03B4,
     glyph<8>({"..####..", ".##.....", "..##....", ".#####..", "##..##..", "##..##..", ".####...", none})},  // δ
    {0x03C6,
     glyph<8>({none, "...#....", ".#####..", "##.#.##.", "##.#.##.", ".#####..", "...#....", "...#...."})},  // φ
    {0x03B5, glyph<8>({none, none, "..####..", ".##.....", ".####...", ".##.....", "..####..", none})},      // ε
}};

}  // namespace

// Searches the tables one after another and returns a copy of the rows, so the caller owns the
// result. The search is linear, which suits some fifty entries. A character found in the first two
// tables is answered from there, so listing it in `greek_8x8` as well would have no effect.
std::vector<std::uint8_t> drawn_glyph_rows(char32_t code_point, int height_px) {
    // The two arrays differ in length and so in type; viewing both as spans lets one loop serve
    // them.
    for (std::span<const DrawnGlyph> table :
         {std::span<const DrawnGlyph>(symbols), std::span<const DrawnGlyph>(double_lines)}) {
        for (const DrawnGlyph& drawn : table) {
            if (drawn.code_point != code_point) continue;
            // With a height other than 14 or 8 neither return is taken, the search goes on, and
            // the function ends with the empty result.
            if (height_px == 14) return {drawn.rows_8x14.begin(), drawn.rows_8x14.end()};
            if (height_px == 8) return {drawn.rows_8x8.begin(), drawn.rows_8x8.end()};
        }
    }
    // The Greek letters have no 8×14 drawing here: α (0x03B1) gives eight rows for height 8, but
    // an empty vector for height 14.
    if (height_px == 8) {
        for (const DrawnGlyph8& drawn : greek_8x8) {
            if (drawn.code_point == code_point) return {drawn.rows.begin(), drawn.rows.end()};
        }
    }
    // Empty means that there is no drawing for this character at this height, which is an ordinary
    // answer and not an error.
    return {};
}

}  // namespace quib
