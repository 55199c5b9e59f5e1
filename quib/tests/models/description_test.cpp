// The description language: kind letters, number tokens, prefixes, units, comments.
#include "models/description.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>

#include "core/complex.h"
#include "tests/core/core_fixture.h"

namespace quib {
namespace {

// Test texts are written in UTF-8 for reading; rows hold code page 437.
std::string cp437(std::string_view utf8) {
    // Each sign takes several bytes in UTF-8 but one character in a row. Characters not listed
    // here are copied byte by byte, so a new non-ASCII sign in a test text must be added, or it
    // would fill several places and shift the positions after it.
    static const std::pair<std::string_view, char> signs[] = {
        {"Ω", ohm_sign}, {"°", degree_sign}, {"µ", micro_sign}, {"║", parallel_sign}};
    std::string out;
    while (!utf8.empty()) {
        bool replaced = false;
        for (const auto& [sign, code] : signs) {
            if (utf8.starts_with(sign)) {
                out.push_back(code);
                utf8.remove_prefix(sign.size());
                replaced = true;
                break;
            }
        }
        // Plain ASCII goes through one byte at a time. Either branch removes at least one byte, so
        // the outer loop ends.
        if (!replaced) {
            out.push_back(utf8.front());
            utf8.remove_prefix(1);
        }
    }
    return out;
}

// Fixture for the cases below: they write a text into a parts row and run the description readers
// on it. The state lives for a whole test, so a loop over cases must itself reset whatever an
// earlier case may have left in the error flag, the messages or the board.
class DescriptionTest : public test::CoreTest {
protected:
    // The first parts row holding the given whole text (row letter and blank included).
    PartEntry& row_with(std::string_view utf8) {
        // Every call reuses the same entry and changes only its text, so a reference from an
        // earlier call sees the new text too.
        PartEntry& row = state->parts[0];
        row.text.assign(cp437(utf8));
        return row;
    }
};

// The kind comes back in lower case and is looked for after the row letter and its blank. A row
// too short to hold anything there, even the single letter "b", gives a blank instead of an error.
TEST_F(DescriptionTest, KindIsTheFirstLetterOfTheDescription) {
    struct Case {
        const char* text;
        char kind;
    };
    const Case cases[] = {
        {"a tline 50Ω 90°", 't'},
        {"a Tline 50Ω 90°", 't'},  // capital letters name the same kind
        {"c    QLINE", 'q'},       // blanks before the kind word are skipped
        {"b ", ' '},               // the letter and its blank only: an empty row
        {"b", ' '},
        {"d      ", ' '},
        {"e 5Ω", '5'},   // not a letter: the model table refuses it later
        {"t x 2", 'x'},  // the row letter itself is never the kind
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(part_kind(row_with(c.text)), c.kind);
    }
}

// Positions count from 1 in code page 437 characters. In "a tline 50Ω 90° (st 2)" the first number
// begins at 9, Ω stands at 11 and the second number begins at 13; counted in UTF-8 bytes it would
// be 14, which is why the text is converted before the call.
TEST_F(DescriptionTest, FindsTheStartOfTheNthNumberToken) {
    struct Case {
        const char* text;
        int n;
        int position;  // 0: missing
    };
    const Case cases[] = {
        {"a tline 50Ω 90° (st 2)", 2, 13},
        {"a tline 50Ω 90° (st 2)", 3, 0},  // the digit in the comment does not count
        {"a t (9) 5Ω", 1, 9},
        {"a t1 5Ω", 1, 4},          // a digit inside the kind word counts
        {"a t 1+2", 2, 6},          // "+" inside a token begins the next one
        {"a t -.5,2?9 7", 2, 13},   // all of , - . ? continue a token
        {"a t 50Ω (stub 2", 2, 0},  // an unclosed comment runs to the end of the row
        {"a tline 50Ω 90° (stu 2", 3, 0},
        {"a t 1) (2 3", 2, 0},  // a ")" before the "(" does not close it
        {"a t 1) (2) 3", 2, 12},
        {"a t ()5", 1, 7},
        {"Points 201", 1, 8},  // plot fields have no row letter
        {"5 x", 1, 1},
        {"a tline", 1, 0},
        {"a t 50Ω 12345678901234", 2, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " #" << c.n);
        state->error_flag = false;
        state->messages.clear();
        EXPECT_EQ(find_number(*state, cp437(c.text), c.n), c.position);
        // Position 0 and the error flag must go together: a caller may test either one.
        EXPECT_EQ(state->error_flag, c.position == 0);
        EXPECT_EQ(state->messages.line(2), c.position == 0 ? "Number is missing" : "");
    }
}

// The value comes back scaled while the number's text stays as typed, except that a comma becomes
// a point. Lengths are in millimetres, so "2 m" gives 2000 and "50µm" gives 50 · 0.001 = 0.05;
// other units are scaled by the prefix alone, so "50 MΩ" gives 50 · 1e6 = 5e7. The unit is "?"
// when nothing follows the number, and otherwise whatever character does, even "+" or "e".
TEST_F(DescriptionTest, ReadsValueWithPrefixAndUnit) {
    struct Case {
        const char* text;
        int n;
        double value;
        const char* number_text;
        char unit;
        char prefix;
        bool swept;
    };
    const Case cases[] = {
        {"a tline 50Ω 90°", 1, 50.0, "50", ohm_sign, ' ', false},
        {"a tline 50Ω 90°", 2, 90.0, "90", degree_sign, ' ', false},
        {"a tline 50Ω 90° (st 2)", 2, 90.0, "90", degree_sign, ' ', false},
        {"a tline 50,5Ω 90°", 1, 50.5, "50.5", ohm_sign, ' ', false},
        {"a tline 50 MΩ 90°", 1, 5e7, "50", ohm_sign, 'M', false},
        {"a tline 50 mΩ 90°", 1, 0.05, "50", ohm_sign, 'm', false},
        {"a tline 50 kΩ", 1, 5e4, "50", ohm_sign, 'k', false},
        {"a tline 50Ω 2 m", 2, 2000.0, "2", 'm', ' ', false},
        {"a tline 50Ω 2mm", 2, 2.0, "2", 'm', 'm', false},
        {"a tline 50Ω 2 mm", 2, 2.0, "2", 'm', 'm', false},
        {"a tline 50Ω 2m  m", 2, 2.0, "2", 'm', 'm', false},  // blanks before the unit skipped
        {"a tline 50Ω 50µm", 2, 0.05, "50", 'm', micro_sign, false},
        {"a tline 1.2z 3h", 2, 3.0, "3", 'h', ' ', false},
        {"a tline 1 ms", 1, 0.001, "1", 's', 'm', false},
        {"a tline 1 mx", 1, 1000.0, "1", 'm', ' ', false},  // m before x is the metre
        {"a tline ?Ω 90°", 1, 1.0, "1.0", ohm_sign, ' ', true},
        {"a tline 5?0Ω", 1, 50.0, "50", ohm_sign, ' ', true},
        {"a tline -?Ω", 1, 1.0, "1.0", ohm_sign, ' ', true},  // swept but no number: 1
        {"a tline 5e3Ω 90°", 1, 5.0, "5", 'e', ' ', false},   // no exponents
        {"a tline +50Ω", 1, 50.0, "50", ohm_sign, ' ', false},
        {"a tline -.5z", 1, -0.5, "-.5", 'z', ' ', false},
        {"a tline 50+20Ω", 1, 50.0, "50", '+', ' ', false},
        {"a tline 50+20Ω", 2, 20.0, "20", ohm_sign, ' ', false},
        {"a x 2 M", 1, 2e6, "2", '?', 'M', false},  // the final M is the prefix mega
        {"a tline 50Ω", 1, 50.0, "50", ohm_sign, ' ', false},
        {"a tline 50", 1, 50.0, "50", '?', ' ', false},
        {"m 2 m", 1, 2000.0, "2", 'm', ' ', false},
        {"2m z", 1, 2000.0, "2", 'm', ' ', false},  // an m before the description is no prefix
        {"a tline 50Ω 90° 12 M", 3, 12e6, "12", '?', 'M', false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " #" << c.n);
        state->error_flag = false;
        PartEntry& row = row_with(c.text);
        const ScannedValue scanned = read_value(*state, row, c.n);
        EXPECT_FALSE(state->error_flag);
        // Scaling by a prefix can round in the last bits, so the comparison allows a few units in
        // the last place.
        EXPECT_DOUBLE_EQ(scanned.value, c.value);
        EXPECT_EQ(scanned.text.view(), c.number_text);
        EXPECT_EQ(scanned.unit, c.unit);
        EXPECT_EQ(scanned.prefix, c.prefix);
        EXPECT_EQ(scanned.swept, c.swept);
    }
}

// Here the number, its unit or its prefix ends exactly at the row's last character, where a scan
// that stops one short would drop a digit or the final letter.
TEST_F(DescriptionTest, FullLengthRowsAreReadToTheirLastCharacter) {
    struct Case {
        const char* text;
        double value;
        char unit;
        char prefix;
    };
    const Case cases[] = {
        {"a t 50Ω 12345678901234", 12345678901234.0, '?', ' '},
        {"a tline 50Ω 123456789m", 123456789000.0, 'm', ' '},
        {"a tline 50Ω 12345678 M", 12345678e6, '?', 'M'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        state->error_flag = false;
        PartEntry& row = row_with(c.text);
        // The length is checked after conversion: in the first case eight characters up to the
        // second blank plus 14 digits make 22. If it differed, the case would no longer test the
        // end of the row, so the test stops.
        ASSERT_EQ(row.text.size(), 22u);
        const ScannedValue scanned = read_value(*state, row, 2);
        EXPECT_FALSE(state->error_flag);
        EXPECT_DOUBLE_EQ(scanned.value, c.value);
        EXPECT_EQ(scanned.unit, c.unit);
        EXPECT_EQ(scanned.prefix, c.prefix);
    }
}

// Unlike the reader of values, this one ignores prefixes and stops at "?": "12 GHz" is 12 and
// "5?0" is 5, where the other reader takes "5?0" as a swept 50.
TEST_F(DescriptionTest, ReadsPlainNumbers) {
    struct Case {
        const char* text;
        int n;
        double value;
    };
    const Case cases[] = {
        {"Points 201", 1, 201.0}, {"du -10", 1, -10.0},
        {"fl 1,5", 1, 1.5},       {"fu 12 GHz", 1, 12.0},  // no prefix is applied
        {"S21", 1, 21.0},         {"a t 5?0", 1, 5.0},     // "?" ends a plain number
        {"a t .5", 1, 0.5},       {"a t 1 (9) 7", 2, 7.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " #" << c.n);
        state->error_flag = false;
        EXPECT_DOUBLE_EQ(read_plain_number(*state, row_with(c.text), c.n), c.value);
        EXPECT_FALSE(state->error_flag);
        // The quiet reader gets the text itself, not the row. These texts are pure ASCII, so both
        // readers see the same characters. An empty result would compare unequal to any number.
        EXPECT_EQ(plain_number(c.text, c.n), c.value) << "the quiet reader";
    }
}

// Selects the reader for each row of the shared table below, since the two accept different texts.
enum class Reader { value, plain };

// "Number is missing" means that no token was found, which includes a number inside a comment;
// "Invalid number" means that a token was found but does not convert, such as "." or "1.2.3". A
// lone "?" is invalid only for the plain reader; the reader of values takes it as a swept 1.
TEST_F(DescriptionTest, BadNumbersReportOnLineTwoAndPointAtTheRow) {
    struct Case {
        const char* text;
        int n;
        Reader reader;
        const char* message;
    };
    const Case cases[] = {
        {"a tline 50Ω", 2, Reader::value, "Number is missing"},
        {"a tline (50Ω)", 1, Reader::value, "Number is missing"},
        {"b ", 1, Reader::value, "Number is missing"},
        {"a tline -Ω", 1, Reader::value, "Invalid number"},
        {"a tline 1.2.3Ω", 1, Reader::value, "Invalid number"},
        {"a tline --5Ω", 1, Reader::value, "Invalid number"},
        {"a tline .Ω", 1, Reader::value, "Invalid number"},
        {"a tline 5-Ω", 1, Reader::value, "Invalid number"},
        {"a tline +Ω", 1, Reader::value, "Invalid number"},
        {"Points", 1, Reader::plain, "Number is missing"},
        {"Points -", 1, Reader::plain, "Invalid number"},
        {"Points +5", 1, Reader::plain, "Invalid number"},  // "+" at the start ends it
        {"Points ?", 1, Reader::plain, "Invalid number"},
        {"Points 1.2.3", 1, Reader::plain, "Invalid number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " #" << c.n);
        state->error_flag = false;
        // All cases share one row, so without this reset the pointer left by the previous case
        // would satisfy the last check.
        state->current_field = nullptr;
        state->messages.set(1, "kept 1");
        state->messages.set(3, "kept 3");
        PartEntry& row = row_with(c.text);
        if (c.reader == Reader::value) {
            read_value(*state, row, c.n);
        } else {
            read_plain_number(*state, row, c.n);
            // The quiet reader takes no state, so its empty result is the only sign of failure.
            EXPECT_EQ(plain_number(c.text, c.n), std::nullopt) << "the quiet reader";
        }
        EXPECT_TRUE(state->error_flag);
        EXPECT_EQ(state->messages.line(1), "kept 1");
        EXPECT_EQ(state->messages.line(2), c.message);
        EXPECT_EQ(state->messages.line(3), "kept 3");
        EXPECT_EQ(state->current_field, &row);
    }
}

// One of three conditions is enough: the board's setting, a capital M as the last character that
// is not blank, or a "?" in a tline or clines row. A sweep in a qline or lumped row does not
// count, nor does a lower-case m or a word that merely begins with M.
TEST_F(DescriptionTest, ManhattanDrawingFromBoardFinalMOrSweptLine) {
    struct Case {
        const char* text;
        bool manhattan_board;
        bool drawn_manhattan;
    };
    const Case cases[] = {
        {"a tline 50Ω 90°", false, false},
        {"a tline 50Ω 90°", true, true},
        {"a tline 50Ω 90° M", false, true},
        {"a tline 50Ω 90°M  ", false, true},
        {"a tline 50Ω 90° m", false, false},
        {"a tline Manhattan", false, false},
        {"a x 2 M", false, true},
        {"a tline ?Ω 90°", false, true},
        {"a Clines ?Ω 36Ω 90°", false, true},
        {"a qline ?Ω 90°", false, false},
        {"a lumped ?pF", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << (c.manhattan_board ? " on Manhattan" : ""));
        // Set for every case, because the board keeps its value from one pass to the next.
        state->board.manhattan = c.manhattan_board;
        EXPECT_EQ(drawn_manhattan(state->board, row_with(c.text)), c.drawn_manhattan);
    }
}

// The "!" may stand at the end or directly after the kind word, but it counts only together with
// the kind t or c. In "! " it takes the place of the row letter, and no kind follows.
TEST_F(DescriptionTest, FullModelOnlyForLinesAndCoupledLines) {
    struct Case {
        const char* text;
        bool full;
    };
    const Case cases[] = {
        {"a tline 50Ω 90° !", true},
        {"a Tline! 50Ω 90°", true},
        {"a clines 70Ω 36Ω 90°!", true},
        {"a tline 50Ω 90°", false},
        {"a qline 50Ω 90° !", false},
        {"a lumped 10Ω !", false},
        {"! ", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(full_model(row_with(c.text)), c.full);
    }
}

TEST_F(DescriptionTest, FailedRowWritesItsLinesAndKeepsTheOthers) {
    // A row other than the first, so that an error pointing at the first row regardless would show
    // up.
    PartEntry& row = state->parts[4];
    state->messages.set(3, "kept");
    // Two lines are given, so the third keeps its old text; a caller that wants it changed must
    // pass all three.
    fail_row(*state, row, {"c is an", "unknown part"});
    EXPECT_TRUE(state->error_flag);
    EXPECT_EQ(state->current_field, &row);
    EXPECT_EQ(state->messages.line(1), "c is an");
    EXPECT_EQ(state->messages.line(2), "unknown part");
    EXPECT_EQ(state->messages.line(3), "kept");

    fail_row(*state, row, {"Combined", "? and !", "disallowed"});
    EXPECT_EQ(state->messages.line(3), "disallowed");
}

}  // namespace
}  // namespace quib
