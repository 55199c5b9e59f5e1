// The board section: units and prefixes, values read back, omitted keys, comments, line ends.
#include <string>
#include <string_view>

#include "core/cp437_signs.h"
#include "core/fatal.h"
#include "files/circuit_file.h"
#include "tests/files/file_fixture.h"

namespace quib::test {
namespace {

using BoardSection = FileTest;

// Each case puts one key line into a second `\b` section after a complete board, so the line under
// test overrides the value given earlier in the same file. Three results are checked: the number
// the program calculates with, the text shown for it, and the prefix letter kept apart from that
// text.
TEST_F(BoardSection, UnitTextsSetPrefixAndInternalValue) {
    struct Case {
        std::string_view line;
        BoardParam param;
        double value;
        std::string_view value_text;
        std::string prefix;
    };
    // Lengths such as h, s and r are held in millimetres, so "h 2 m" gives 2000 and "r 10 Um"
    // gives 0.01. sr is held in micrometres, so 3 mm gives 3000. The text keeps the number as
    // typed, not the converted one. "mil" counts as a unit without a prefix, so 25 is scaled like
    // metres to 25000. A frequency is not scaled at all: 900 MHz stays 900 with prefix M.
    const Case cases[] = {
        {"h 2 m", BoardParam::h, 2000.0, "  2.000", " "},
        {"h 25 mil", BoardParam::h, 25000.0, " 25.000", " "},
        {"h 0.635 mm", BoardParam::h, 0.635, "  0.635", "m"},
        {"h 0.5{thin}", BoardParam::h, 0.5, "  0.500", "m"},
        {"sr 2 Um", BoardParam::sr, 2.0, "  2.000", std::string(1, micro_sign)},
        {"sr 3 mm", BoardParam::sr, 3000.0, "  3.000", "m"},
        {"zd 1234 Ohms", BoardParam::zd, 1234.0, " 1.2E+0003", " "},
        {"zd 2 kOhms", BoardParam::zd, 2000.0, "  2.000", "k"},
        {"s 0.0005 m", BoardParam::s, 0.5, " 5.0E-0004", " "},
        {"r 10 Um", BoardParam::r, 0.01, " 10.000", std::string(1, micro_sign)},
        {"fd 900 MHz", BoardParam::fd, 900.0, "900.000", "M"},
        {"fd 3", BoardParam::fd, 3.0, "  3.000", "G"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Reading the plain board again keeps a value or prefix set by one case from reaching the
        // next.
        start_with_board();
        load("one.qib", board_lines() + text_of({"\\b", c.line}), false);
        EXPECT_DOUBLE_EQ(state->board.value(c.param), c.value);
        EXPECT_EQ(board_text(c.param), c.value_text);
        EXPECT_EQ(prefix_text(c.param), c.prefix);
    }
}

// The number stays 900 and the unit becomes M, instead of 0.9 with G, so code that uses fd must
// take the unit along with it. The file has no zd line, which a later read accepts because the
// current board supplies it.
TEST_F(BoardSection, DesignFrequencyUnitIsTheProgramsFrequencyUnit) {
    start_with_board();
    load("mhz.qib", text_of({"\\b", "fd 900 MHz"}), false);
    EXPECT_EQ(freq_unit(state->board), 'M');
    EXPECT_DOUBLE_EQ(state->board.value(BoardParam::fd), 900.0);
}

// Saving writes the shown text, not the stored double. 1234 is shown with two significant digits
// as 1.2E+0003, so the second read gives 1200 and the lost digits do not return.
TEST_F(BoardSection, ValueTextIsWhatComesBack) {
    start_with_board();
    load("big.qib", text_of({"\\b", "zd 1234 Ohms"}), false);
    load("again.qib", saved_text(), false);
    EXPECT_EQ(board_text(BoardParam::zd), " 1.2E+0003");
    EXPECT_DOUBLE_EQ(state->board.value(BoardParam::zd), 1200.0);
}

// Keys left out of a later board fall into two groups. zd keeps the current value, while mt, sr,
// lt and cd go back to their defaults.
TEST_F(BoardSection, OmittedKeysKeepOrDefault) {
    start_with_board();
    // Every value here differs from its default; otherwise the checks after the second read could
    // not tell a reset from a value that was kept.
    load("metal.qib", text_of({"\\b", "mt 0.01 mm", "sr 2 Um", "lt 0.001", "cd 4e7", "zd 75 Ohms"}), false);
    ASSERT_DOUBLE_EQ(state->board.value(BoardParam::mt), 0.01);
    load("bare.qib", text_of({"\\b", "er 4"}), false);
    EXPECT_DOUBLE_EQ(state->board.value(BoardParam::mt), 0.0);
    EXPECT_EQ(board_text(BoardParam::mt), "  0.000");
    EXPECT_DOUBLE_EQ(state->board.value(BoardParam::sr), 0.0);
    // The reset restores the prefix too: a zero sr is still shown in micrometres.
    EXPECT_EQ(prefix_text(BoardParam::sr), std::string(1, micro_sign));
    EXPECT_DOUBLE_EQ(state->board.value(BoardParam::lt), 0.0);
    EXPECT_DOUBLE_EQ(state->board.value(BoardParam::cd), 5.8e7);
    EXPECT_EQ(board_text(BoardParam::cd), "  5.8E+7");
    EXPECT_DOUBLE_EQ(state->board.value(BoardParam::zd), 75.0);
    EXPECT_DOUBLE_EQ(state->board.value(BoardParam::er), 4.0);
}

// Text ahead of the first section line is skipped, even a line starting with q, which inside a
// board section is an unknown key and fatal at start-up. Equal saved texts also show that none of
// it is carried into the written file.
TEST_F(BoardSection, CommentLinesBeforeTheBoardAreIgnored) {
    load("plain.qib", board_lines(), true);
    const std::string plain = saved_text();
    load("comments.qib", text_of({"my filter", "{ tuned 2026 }", "", "q is not a key here"}) + board_lines(), true);
    EXPECT_TRUE(file.board_ok);
    EXPECT_EQ(saved_text(), plain);
}

TEST_F(BoardSection, EveryLineEndReads) {
    struct Case {
        std::string_view name;
        std::string_view end;
    };
    const Case cases[] = {{"crlf", "\r\n"}, {"lf", "\n"}, {"cr", "\r"}};
    load("reference.qib", board_lines() + text_of({"\\p", "tline 50O 90D", "", "x 2"}), true);
    const std::string reference = saved_text();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The board is spelled out again because `board_lines()` always ends its lines with CR LF.
        // The words must match the reference read above, including the blank line between the two
        // parts, since the saved texts are compared whole.
        const std::string text =
            text_of({"\\b", "zd 50 Ohms", "fd 5 GHz", "er 9.8", "h 0.635 mm", "s 25.4 mm", "c 0 mm", "r 0.01 mm",
                     "a 0 mm", "p 4", "m 0.6", "\\p", "tline 50O 90D", "", "x 2"},
                    c.end);
        load("ends.qib", text, false);
        EXPECT_EQ(saved_text(), reference);
    }
}

TEST_F(BoardSection, BoardTypeLine) {
    struct Case {
        std::string_view line;
        BoardType type;
        std::string_view written;
    };
    // The number written comes from the board type, not from the number read: 7 is taken as
    // stripline and goes back as 1.
    const Case cases[] = {
        {"t 0", BoardType::microstrip, "t      0     {"},
        {"t 2", BoardType::manhattan, "t      2     {"},
        {"t 7", BoardType::stripline, "t      1     {"},
        {"t 1", BoardType::stripline, "t      1     {"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        start_with_board();
        load("type.qib", text_of({"\\b", c.line}), false);
        EXPECT_EQ(state->board.type(), c.type);
        EXPECT_NE(saved_text().find(c.written), std::string::npos);
    }
}

// The q line follows the board lines without a new marker, so it is read as one more key of the
// same section. The last argument makes this a start-up read, where a bad board ends the program
// with `exit_fatal`.
TEST_F(BoardSection, UnknownKeyAtStartUpIsFatal) {
    const int code = exit_code_of([&] { load("q.qib", board_lines() + text_of({"q 5"}), true); });
    EXPECT_EQ(code, exit_fatal);
    EXPECT_EQ(state->messages.line(2), "Unknown board");
    EXPECT_EQ(state->messages.line(3), "parameter in .qib");
}

// After start-up a bad board never ends the program: the current board stays, the messages
// say why and the rest of the file is not read.
TEST_F(BoardSection, BadBoardInALaterReadKeepsTheCurrentBoard) {
    struct Case {
        std::string_view line;
        std::string_view message2;
        std::string_view message3;
    };
    // The lines cover an unknown key, a negative length, a word instead of a number, a missing
    // value, and a zero where cd must be above zero.
    const Case cases[] = {
        {"q 5", "Unknown board", "parameter in .qib"},     {"h -1 mm", "Bad or invalid", "h in .qib file"},
        {"zd fifty", "Bad or invalid", "zd in .qib file"}, {"fd", "Bad or invalid", "fd in .qib file"},
        {"cd 0", "Bad or invalid", "cd in .qib file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        start_with_board();
        const std::string before = saved_text();
        int code = -1;
        code = exit_code_of([&] {
            // A valid er stands before the bad line and a part after it. If er 2.2 were taken over
            // before the board is known to be good, or if the parts were still read, the saved
            // text would differ from the one taken before.
            load("bad.qib", text_of({"\\b", "er 2.2", c.line, "\\p", "tline 70O 90D"}), false);
        });
        // -1 means that the read returned normally, without asking for the program to end.
        EXPECT_EQ(code, -1);
        EXPECT_EQ(saved_text(), before);
        EXPECT_TRUE(shown_contains(std::string(c.message2) + "|" + std::string(c.message3)));
    }
}

TEST_F(BoardSection, BoardWithoutAValueIsMendedFromTheSetupFile) {
    // The relative name lands in the working folder, which the fixture has made current; its data
    // folder is a separate one.
    write_bytes("setup.qib", board_lines());
    load("nozd.qib", text_of({"\\b", "fd 5 GHz", "er 9.8", "h 0.635 mm", "s 25.4 mm", "c 0 mm", "r 0.01 mm", "a 0 mm"}),
         true);
    EXPECT_TRUE(file.board_ok);
    EXPECT_TRUE(shown_contains("Missing board#|Try|setup.qib"));
    // The setup file only lends its board: the name stays that of the file the user asked for.
    EXPECT_EQ(file.current_file_name, "nozd.qib");
}

// The same missing zd with no setup file to fall back on: the start-up read ends the program, and
// the message names the key.
TEST_F(BoardSection, BadBoardWithoutSetupFileIsReported) {
    const int code = exit_code_of([&] { load("nozd.qib", text_of({"\\b", "fd 5 GHz"}), true); });
    EXPECT_EQ(code, exit_fatal);
    EXPECT_EQ(state->messages.line(2), "Bad or invalid");
    EXPECT_EQ(state->messages.line(3), "zd in .qib file");
}

// The result has three kinds: a prefix letter, a blank for a known unit without a prefix, and no
// value where no unit is recognised, as with a comment, blanks or an unknown letter.
TEST(PrefixOfUnit, Letters) {
    struct Case {
        std::string_view unit;
        std::optional<char> prefix;
    };
    // Case matters, as MHz gives M and mHz gives m. A leading m is a prefix only when a unit
    // follows it: " mm" gives m, but " m" is the metre itself and gives a blank.
    const Case cases[] = {
        {" GHz", 'G'},          {" MHz", 'M'},      {" mHz", 'm'},         {" mOhms", 'm'}, {" mm", 'm'},
        {" mil", ' '},          {" m", ' '},        {" Um", micro_sign},   {" Hz", ' '},    {" Ohms", ' '},
        {" {x}", std::nullopt}, {"", std::nullopt}, {"   ", std::nullopt}, {" kOhm", 'k'},  {" x", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(prefix_of_unit(c.unit), c.prefix) << "unit \"" << c.unit << "\"";
    }
}

}  // namespace
}  // namespace quib::test
