// Which board key each line of a board section is read as, and that it touches only its own.
#include <gtest/gtest.h>

#include <string>

#include "files/sections.h"
#include "tests/files/file_fixture.h"

namespace quib::test {
namespace {

// What a board line wrote into the board.
enum class Field { param, m, p, artwork, display, type, none };

// `param` matters only for Field::param and is ignored otherwise. The format and the type are
// turned into doubles so that one comparison serves the whole table.
double field_value(const Board& board, Field field, BoardParam param) {
    switch (field) {
    case Field::param: return board.value(param);
    case Field::m: return board.m;
    case Field::p: return board.p;
    case Field::artwork: return static_cast<double>(board.artwork_format);
    case Field::display: return board.display;
    case Field::type: return static_cast<double>(board.type());
    case Field::none: break;
    }
    return 0.0;
}

// Which key each line is read as: by its first letter, by its second as well only for cd, sr
// and mt, letters of either case, whatever follows them; o and d by their own rules.
TEST(BoardKeyChoice, TheReaderTakesEachLineForItsKey) {
    struct Case {
        const char* line;
        bool at_startup;
        Field field;
        BoardParam param;
        double value;
        // Without a value here no flag is checked, and the `valid` column of that row means
        // nothing.
        std::optional<BoardKey> key;  // the flag the line sets or clears
        bool valid;
        bool unknown;
    };
    // A refused number is mostly stored all the same and only its flag is cleared: "ex -1" leaves
    // er at -1 and "m 1" leaves m at 1. The type differs, as "tx 3" leaves it at 1. Units scale
    // some values, so 70 kOhms becomes 70000 and 3 mm becomes 3000, but 900 MHz stays 900. "d 1"
    // is stored only at start-up; later the display stays 0 though the flag is valid. Where the
    // field is not a param, BoardParam::zd just fills the column.
    const Case cases[] = {
        {"zd 50", true, Field::param, BoardParam::zd, 50.0, BoardKey::zd, true, false},
        {"zzz 50", true, Field::param, BoardParam::zd, 50.0, BoardKey::zd, true, false},
        {"zx 60", true, Field::param, BoardParam::zd, 60.0, BoardKey::zd, true, false},
        {"Z 70 kOhms", true, Field::param, BoardParam::zd, 70000.0, BoardKey::zd, true, false},
        {"f 3", true, Field::param, BoardParam::fd, 3.0, BoardKey::fd, true, false},
        {"FD 900 MHz", true, Field::param, BoardParam::fd, 900.0, BoardKey::fd, true, false},
        {"e 9.8", true, Field::param, BoardParam::er, 9.8, BoardKey::er, true, false},
        {"ex -1", true, Field::param, BoardParam::er, -1.0, BoardKey::er, false, false},
        {"hx 0.5", true, Field::param, BoardParam::h, 0.5, BoardKey::h, true, false},
        {"s 25.4", true, Field::param, BoardParam::s, 25.4, BoardKey::s, true, false},
        {"sx 10", true, Field::param, BoardParam::s, 10.0, BoardKey::s, true, false},
        {"sr 2", true, Field::param, BoardParam::sr, 2.0, BoardKey::sr, true, false},
        {"SR 3 mm", true, Field::param, BoardParam::sr, 3000.0, BoardKey::sr, true, false},
        {"c 0", true, Field::param, BoardParam::c, 0.0, BoardKey::c, true, false},
        {"cx 5", true, Field::param, BoardParam::c, 5.0, BoardKey::c, true, false},
        {"cd 4e7", true, Field::param, BoardParam::cd, 4e7, BoardKey::cd, true, false},
        {"cd 0", true, Field::param, BoardParam::cd, 0.0, BoardKey::cd, false, false},
        {"r 0.01", true, Field::param, BoardParam::r, 0.01, BoardKey::r, true, false},
        {"a -0.1", true, Field::param, BoardParam::a, -0.1, BoardKey::a, false, false},
        {"ax 0", true, Field::param, BoardParam::a, 0.0, BoardKey::a, true, false},
        {"mt 5", true, Field::param, BoardParam::mt, 5.0, BoardKey::mt, true, false},
        {"m 0.5", true, Field::m, BoardParam::zd, 0.5, BoardKey::m, true, false},
        {"mx 0.25", true, Field::m, BoardParam::zd, 0.25, BoardKey::m, true, false},
        {"m 1", true, Field::m, BoardParam::zd, 1.0, BoardKey::m, false, false},
        {"l 0.002", true, Field::param, BoardParam::lt, 0.002, BoardKey::lt, true, false},
        {"p 4", true, Field::p, BoardParam::zd, 4.0, BoardKey::p, true, false},
        {"p 0", true, Field::p, BoardParam::zd, 0.0, BoardKey::p, false, false},
        {"t 2", true, Field::type, BoardParam::zd, 2.0, BoardKey::t, true, false},
        {"tx 3", true, Field::type, BoardParam::zd, 1.0, BoardKey::t, false, false},
        {"d 1", true, Field::display, BoardParam::zd, 1.0, BoardKey::d, true, false},
        {"d 2", true, Field::display, BoardParam::zd, 2.0, BoardKey::d, false, false},
        {"d 1", false, Field::display, BoardParam::zd, 0.0, BoardKey::d, true, false},
        {"o 1", true, Field::artwork, BoardParam::zd, 1.0, std::nullopt, false, false},
        {"ox 2", false, Field::artwork, BoardParam::zd, 2.0, std::nullopt, false, false},
        {"o 3", true, Field::artwork, BoardParam::zd, 3.0, std::nullopt, false, false},
        {"o x", true, Field::artwork, BoardParam::zd, 0.0, std::nullopt, false, false},
        {"q 5", true, Field::none, BoardParam::zd, 0.0, std::nullopt, false, true},
        {"{x} 5", true, Field::none, BoardParam::zd, 0.0, std::nullopt, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "\"" << c.line << "\"" << (c.at_startup ? " at start-up" : ""));
        // A new board for each line keeps a value or flag from an earlier line from passing for
        // the result of this one.
        Board board;
        const std::string text = text_of({c.line});
        LineReader lines(text);
        const BoardRead read = read_board_lines(lines, board, c.at_startup);
        EXPECT_EQ(read.unknown_key, c.unknown);
        if (c.field != Field::none) {
            // This comparison allows a few units in the last place, which leaves room for rounding
            // when a unit is applied.
            EXPECT_DOUBLE_EQ(field_value(board, c.field, c.param), c.value);
        }
        if (c.key) {
            EXPECT_EQ(board.valid(*c.key), c.valid);
        }
        // Both columns are needed here, because `param` alone says nothing in rows whose field is
        // something else.
        EXPECT_EQ(read.r_read, c.param == BoardParam::r && c.field == Field::param);
        // A `p` line counts as read only when its value is accepted: "p 4" reports it, while "p 0"
        // stores 0 and does not.
        EXPECT_EQ(read.p_read, c.field == Field::p && c.valid);
    }
}

// A line names one key only: the flags of the others stay as they were.
TEST(BoardKeyChoice, ALineTouchesOnlyItsOwnFlag) {
    // The list pairs keys that share a first letter, such as mt with m, sr with s and cd with cx,
    // where a wrong choice would set the neighbour's flag.
    const char* lines_read[] = {"cx 5", "zzz 50", "mt 5", "m 0.5", "sr 2", "s 2", "cd 3e7", "lt 0.1"};
    for (const char* line : lines_read) {
        SCOPED_TRACE(line);
        Board board;
        const std::string text = text_of({line});
        LineReader lines(text);
        read_board_lines(lines, board, true);
        int flags = 0;
        // The count relies on the keys being numbered from 0 without gaps and on m being the last.
        // A key added after m would go uncounted.
        for (int k = 0; k <= static_cast<int>(BoardKey::m); ++k) {
            flags += board.valid(static_cast<BoardKey>(k)) ? 1 : 0;
        }
        // mt, sr, lt and cd start each section valid with their defaults.
        const std::string key(line, std::string_view(line).find(' '));
        // The whole word is compared, so "cx" and "s" do not count as defaulted; they are read as
        // c and s, which start out invalid.
        const bool defaulted = key == "mt" || key == "sr" || key == "lt" || key == "cd";
        // Four flags are valid from the start. "mt 5" sets one of them again and the count stays
        // 4; had it been taken for m, there would be 5. "s 2" adds its own flag and makes 5; taken
        // for sr, it would leave 4.
        EXPECT_EQ(flags, defaulted ? 4 : 5);
    }
}

}  // namespace
}  // namespace quib::test
