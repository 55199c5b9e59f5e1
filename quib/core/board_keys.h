// The table of board keys: each key's name, how its number is kept, read and written, its range.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "core/complex.h"
#include "core/records.h"

namespace quib {

// How a board key's number is kept, read and written.
enum class BoardLineKind {
    unit,        // a board text with a unit: F7.3 or E8, the prefix letter, the unit text
    plain,       // a board text without unit, F7.3
    scientific,  // a board text without unit, E8
    display,     // Board::display, a whole number, taken only at start-up
    artwork,     // Board::artwork_format, a whole number that sets no flag
    type,        // the board type, a whole number
    reduction,   // Board::p, F7.3; a value not above 0 leaves its flag alone
    mitering,    // Board::m, F7.3
};

// What a key's value must be for its flag to be set.
enum class BoardRange { positive, non_negative, below_one, type_code, display_code, any };

// One key of the board section.
struct BoardKeyRow {
    std::string_view letters;  // lower case, as written
    int key_columns;           // the letters padded with blanks to this width in the file
    BoardLineKind kind;
    std::optional<BoardParam> param;  // the board text of unit, plain and scientific keys
    std::optional<BoardKey> key;      // its flag (o has none)
    // Unit keys: the prefix a number without unit text is in, and in which the value is kept.
    char default_prefix;
    BoardRange range;
    // Written after the value: the unit after the prefix letter, or the blanks in its place.
    std::string_view unit_text;
    std::string_view comment;
    // Keys a section may leave out start each section with these (value text and value).
    std::optional<std::string_view> default_text;
    double default_value;
};

// Every key, in the order of the written file.
inline constexpr std::array<BoardKeyRow, 17> board_key_rows{{
    {"d", 2, BoardLineKind::display, std::nullopt, BoardKey::d, ' ', BoardRange::display_code, "     ",
     "{display: 0 VGA or QUIB chooses, 1 EGA}", std::nullopt, 0.0},
    {"o", 2, BoardLineKind::artwork, std::nullopt, std::nullopt, ' ', BoardRange::any, "     ",
     "{artwork output format: 0 dot-matrix, 1 LaserJet, 2 HPGL file}", std::nullopt, 0.0},
    {"t", 2, BoardLineKind::type, std::nullopt, BoardKey::t, ' ', BoardRange::type_code, "     ",
     "{type: 0 for microstrip, 1 for stripline, 2 for Manhattan}", std::nullopt, 0.0},
    {"zd", 4, BoardLineKind::unit, BoardParam::zd, BoardKey::zd, ' ', BoardRange::positive, "Ohms ",
     "{normalizing impedance. 0<zd}", std::nullopt, 0.0},
    {"fd", 4, BoardLineKind::unit, BoardParam::fd, BoardKey::fd, 'G', BoardRange::positive, "Hz   ",
     "{design frequency. 0<fd}", std::nullopt, 0.0},
    {"er", 4, BoardLineKind::plain, BoardParam::er, BoardKey::er, ' ', BoardRange::positive, "       ",
     "{dielectric constant. er>0}", std::nullopt, 0.0},
    {"h", 4, BoardLineKind::unit, BoardParam::h, BoardKey::h, 'm', BoardRange::positive, "m    ",
     "{dielectric thickness. h>0}", std::nullopt, 0.0},
    {"s", 4, BoardLineKind::unit, BoardParam::s, BoardKey::s, 'm', BoardRange::positive, "m    ",
     "{circuit-board side length. s>0}", std::nullopt, 0.0},
    {"c", 4, BoardLineKind::unit, BoardParam::c, BoardKey::c, 'm', BoardRange::non_negative, "m    ",
     "{connector separation. c>=0}", std::nullopt, 0.0},
    {"r", 4, BoardLineKind::unit, BoardParam::r, BoardKey::r, 'm', BoardRange::positive, "m    ",
     "{circuit resolution, r>0, use Um for micrometers}", std::nullopt, 0.0},
    {"a", 4, BoardLineKind::unit, BoardParam::a, BoardKey::a, 'm', BoardRange::non_negative, "m    ",
     "{artwork width correction.}", std::nullopt, 0.0},
    {"mt", 4, BoardLineKind::unit, BoardParam::mt, BoardKey::mt, 'm', BoardRange::non_negative, "m    ",
     "{metal thickness, use Um for micrometers.}", "  0.000", 0.0},
    {"sr", 4, BoardLineKind::unit, BoardParam::sr, BoardKey::sr, micro_sign, BoardRange::non_negative, "m    ",
     "{metal surface roughness, use Um for micrometers.}", "  0.000", 0.0},
    {"lt", 5, BoardLineKind::scientific, BoardParam::lt, BoardKey::lt, ' ', BoardRange::non_negative, "   ",
     "{dielectric loss tangent.}", "  0.000", 0.0},
    {"cd", 5, BoardLineKind::scientific, BoardParam::cd, BoardKey::cd, ' ', BoardRange::positive, "   ",
     "{conductivity of metal in mhos/meter.}", "  5.8E+7", 5.8e7},
    {"p", 4, BoardLineKind::reduction, std::nullopt, BoardKey::p, ' ', BoardRange::positive, "       ",
     "{photographic reduction ratio. p<=203.2mm/s}", std::nullopt, 0.0},
    {"m", 4, BoardLineKind::mitering, std::nullopt, BoardKey::m, ' ', BoardRange::below_one, "       ",
     "{mitering fraction.  0<=m<1}", std::nullopt, 0.0},
}};

// The row a key as typed in a board line is read as: the row of its first letter (either
// case); where two rows share it (c and cd, s and sr, m and mt), the two-letter row when the
// second letter is its own, else the one-letter row; null for a letter no row has.
const BoardKeyRow* find_board_key(std::string_view typed_key);

// The row of a board text.
const BoardKeyRow& board_key_row(BoardParam param);

// The value meets the range rule (whole-number rules take the value already rounded).
bool board_value_in_range(double value, BoardRange range);

}  // namespace quib
