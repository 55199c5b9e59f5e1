// The plot, parts, stored-results and key-log sections read and written.
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "core/plot_field_index.h"
#include "files/circuit_file.h"
#include "models/description.h"
#include "tests/files/file_fixture.h"

namespace quib::test {
namespace {

using Sections = FileTest;

// Each line is a key and a value; units and text in braces are dropped, so "fl  1.5 GHz" leaves
// "1.5". The S lines take the S fields in the order they come, and "S 33" and "zz 7" change no
// field.
TEST_F(Sections, PlotLinesFillTheirFields) {
    start_with_board();
    load("plot.qib",
         text_of({"\\k", "du  5   {upper}", "dl  -40", "fl  1.5 GHz", "fu  9", "pts 201", "sr 0.5", "S   21   {x}",
                  "S 11", "S 22", "S 12", "S 33", "zz 7"}),
         false);
    // Listed in field order, which here matches the order of the lines. The points and radius
    // fields keep their caption in the text; the four limits hold the bare number.
    const char* expected[] = {"5", "-40", "1.5", "9", "Points 201", "Smith radius 0.5", "S21", "S11", "S22", "S12"};
    for (int k = 0; k < plot_field_count; ++k) {
        EXPECT_EQ(state->plot_fields[static_cast<std::size_t>(k)].text, expected[k]) << "field " << k;
    }
}

TEST_F(Sections, SmithRadiusThatIsNotAboveZeroBecomesOne) {
    struct Case {
        std::string_view line;
    };
    // Zero, a negative number and a word that is no number all take the same fallback.
    const Case cases[] = {{"sr 0"}, {"sr -2"}, {"sr none"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        start_with_board();
        load("smith.qib", text_of({"\\k", c.line}), false);
        // The field's text and the number used for plotting are stored apart, so both must take
        // the fallback.
        EXPECT_EQ(state->plot_fields[smith_radius_field].text, "Smith radius 1.0");
        EXPECT_DOUBLE_EQ(state->plot.smith_radius, 1.0);
    }
}

TEST_F(Sections, PartsLinesBeyondEighteenAreIgnored) {
    std::string text = "\\p\r\n";
    for (int k = 1; k <= 20; ++k) {
        text += "x " + std::to_string(k) + "\r\n";
    }
    start_with_board();
    load("twenty.qib", text, false);
    EXPECT_EQ(state->parts[0].text, "a x 1");
    EXPECT_EQ(state->parts[17].text, "r x 18");
    EXPECT_TRUE(state->extra_parts_shown);
}

TEST_F(Sections, PartsLettersBecomeSignsOnlyAfterNumbers) {
    struct Case {
        std::string_view line;
        std::string row;
    };
    // In memory each sign is a single byte of code page 437, hence the strings of one character.
    const std::string ohm(1, ohm_sign);
    const std::string degree(1, degree_sign);
    const std::string micro(1, static_cast<char>(0xE6));
    const std::string parallel(1, parallel_sign);
    // O, D and U turn into signs after a number, with a blank or a prefix such as k or m allowed
    // between: "1kO" becomes 1k and the ohm sign. The O of "(OUT)" and the D of "Device" follow no
    // number and stay, as does the unknown unit in "9Q". Comments in braces and trailing blanks
    // are dropped.
    const Case cases[] = {
        {"tline 50O 90D", "a tline 50" + ohm + " 90" + degree},
        {"tline 50 O 1 mm", "a tline 50 " + ohm + " 1 mm"},
        {"Device amp", "a Device amp"},
        {"tline 50O 90D (OUT)", "a tline 50" + ohm + " 90" + degree + " (OUT)"},
        {"lumped 2UH | 1pF", "a lumped 2" + micro + "H " + parallel + " 1pF"},
        {"qline 1kO 5D 9Q {c}", "a qline 1k" + ohm + " 5" + degree + " 9Q"},
        {"Xfmr 2 mO   ", "a Xfmr 2 m" + ohm},
        // A device's file name is a name: only what follows it holds numbers.
        {"device fet2D.s2p 2Um", "a device fet2D.s2p 2" + micro + "m"},
        {"Indef amp1O2U 1 mm", "a Indef amp1O2U 1 mm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        start_with_board();
        load("signs.qib", text_of({"\\p", c.line}), false);
        EXPECT_EQ(state->parts[0].text.str(), c.row);
    }
}

TEST_F(Sections, BlankRowSurvivesASave) {
    start_with_board();
    // This looks like a comment, but it holds row c open. Were it skipped like other text in
    // braces, "x 4" would move up from row d to row c.
    load("blank.qib", text_of({"\\p", "x 2", "x 3", "{Blank at Part c }", "x 4"}), false);
    ASSERT_EQ(state->parts[2].text, "c ");
    load("again.qib", saved_text(), false);
    EXPECT_EQ(state->parts[2].text, "c ");
    EXPECT_EQ(state->parts[3].text, "d x 4");
    EXPECT_NE(saved_text().find("\r\n{Blank at Part c }\r\n"), std::string::npos);
}

TEST_F(Sections, DeviceFileNameSurvivesASave) {
    start_with_board();
    // Both names hold a digit followed by a unit letter, "2D" and "3U", which would turn into
    // signs if the name were taken for a value. Saving and loading again checks both directions.
    load("device.qib", text_of({"\\p", "d fet2D.s2p", "indef amp3U.dev 2 mm"}), false);
    load("again.qib", saved_text(), false);
    EXPECT_EQ(state->parts[0].text, "a d fet2D.s2p");
    EXPECT_EQ(state->parts[1].text, "b indef amp3U.dev 2 mm");
}

TEST_F(Sections, TooFewSLinesLeaveNoResults) {
    struct Case {
        int lines;
        bool present;
    };
    // Three points are the fewest that count as results; one or two are dropped altogether.
    const Case cases[] = {{1, false}, {2, false}, {3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        // The line after the section mark is the header, whose names say which S-parameters the
        // columns hold.
        std::string text = "\\s\r\n   f  S21\r\n";
        for (int k = 0; k < c.lines; ++k) {
            text += std::to_string(1 + k) + " 0.5 45\r\n";
        }
        start_with_board();
        load("few.qib", text, false);
        EXPECT_EQ(state->sdata_present, c.present);
    }
}

// Each line holds a frequency, then a magnitude and an angle in degrees for each name in the
// header. The comment and the empty line between the points take no place in the sweep.
TEST_F(Sections, SLinesFillTheFieldsByPosition) {
    start_with_board();
    load(
        "s.qib",
        text_of({"\\s", "   f   S21   S11", "{a comment line}", "2 1 0 0.5 90", "", "3 1 180 0.5 -90", "4 2 -90 1 0 "}),
        false);
    ASSERT_TRUE(state->sdata_present);
    // Three points give a last index of 2; start and step follow from the frequencies 2, 3 and 4.
    EXPECT_EQ(state->sweep.last_index, 2);
    EXPECT_DOUBLE_EQ(state->sweep.start, 2.0);
    EXPECT_DOUBLE_EQ(state->sweep.step, 1.0);
    // The two names in the header turn on the first two S fields, and the third stays off.
    EXPECT_TRUE(state->plot_fields[first_s_field].enabled);
    EXPECT_TRUE(state->plot_fields[first_s_field + 1].enabled);
    EXPECT_FALSE(state->plot_fields[first_s_field + 2].enabled);
    const SweepPoint* s21 = state->results.head(0);
    // Polar values are stored as real and imaginary parts: 1 at 180 degrees is -1, 2 at -90
    // degrees is -2i, and 0.5 at 90 degrees is 0.5i.
    EXPECT_NEAR(s21[1].re, -1.0, 1e-9);
    EXPECT_NEAR(s21[2].im, -2.0, 1e-9);
    EXPECT_NEAR(state->results.head(1)[0].im, 0.5, 1e-9);
    EXPECT_EQ(state->results.cursors[0].last_computed, &s21[2]);
    // The test board's design frequency is 5, and the sweep stops at 4, so no point can be
    // remembered for it.
    EXPECT_EQ(state->results.cursors[0].at_fd, nullptr);
}

TEST_F(Sections, UnreadableSLineEndsTheSectionKeepingEarlierPoints) {
    start_with_board();
    // The word in the fourth point ends the section. Points 1 to 3 stay, the good line "5 1 0" is
    // passed over, and reading picks up again at the parts section.
    load("bad-s.qib", text_of({"\\s", "hdr", "1 1 0", "2 1 0", "3 1 0", "4 1 zero", "5 1 0", "\\p", "x 2"}), false);
    EXPECT_TRUE(shown_contains("Improper|Quib file"));
    EXPECT_EQ(state->sweep.last_index, 2);
    EXPECT_TRUE(state->sdata_present);
    EXPECT_EQ(state->parts[0].text, "a x 2");
}

TEST_F(Sections, PointAtTheDesignFrequencyIsRemembered) {
    start_with_board();
    load("fd.qib", text_of({"\\s", "h", "4 1 0", "5 1 0", "6 1 0"}), false);
    // The sweep is 4, 5, 6 and the design frequency 5, so the cursor must point at index 1 of the
    // stored results themselves.
    EXPECT_EQ(state->results.cursors[0].at_fd, &state->results.head(0)[1]);
}

TEST_F(Sections, KeyLogKeepsAtMost1999Keys) {
    std::string text = "\\c\r\n";
    // With the line added after the loop the file holds 2501 keys, 502 more than the log can take.
    for (int k = 1; k <= 2500; ++k) {
        text += "  97 " + std::to_string(k % 1000) + "  a\r\n";
    }
    text += " 205  77  right\r\n";
    start_with_board();
    load("keys.qib", text, false);
    EXPECT_EQ(state->key_log_count, 1999);
    // Once the log is full, each further key overwrites slot 1999, so that slot ends with the
    // file's last key. Slot 1998 still holds key 1998, whose node number is 1998 % 1000 = 998.
    EXPECT_EQ(state->key_log[1999].key, 205);
    EXPECT_EQ(state->key_log[1999].node_ordinal, 77);
    EXPECT_EQ(state->key_log[1998].node_ordinal, 998);
    EXPECT_TRUE(shown_contains("Circuit is too|complex for|redraw"));
    EXPECT_TRUE(state->circuit_pending);
}

// An editor may leave blanks or tabs on an otherwise empty line, or after the last value.
TEST_F(Sections, LinesOfBlanksAndTabsAreBlankLines) {
    start_with_board();
    load("blank-lines.qib",
         text_of({"\\s", "   f  S21", "1 0.5 30\t", "  \t", "2 0.5 30", "3 0.5 30 ", "\\c", " 205   1", "   ", "\t",
                  " 208   3", "  "}),
         false);
    EXPECT_FALSE(shown_contains("Improper")) << shown;
    EXPECT_EQ(file.incomplete, "");
    // The blank lines neither end a section nor add a point or key: three points and two keys
    // remain.
    EXPECT_EQ(state->sweep.last_index, 2);
    ASSERT_EQ(state->key_log_count, 2);
    EXPECT_EQ(state->key_log[2].key, 208);
}

TEST_F(Sections, UnreadableKeyLineEndsTheSection) {
    start_with_board();
    // Key 300 does not fit in a byte, so it counts as unreadable and ends the section; the good
    // key 208 after it is not read.
    load("bad-keys.qib", text_of({"\\c", " 205   1", " 300   2", " 208   3"}), false);
    EXPECT_EQ(state->key_log_count, 1);
    EXPECT_TRUE(shown_contains("Improper|Quib file"));
}

// Every key the layout window records is kept; keys it never carries out are passed over.
TEST_F(Sections, KeyLogKeepsOnlyKeysThatNameALayoutCommand) {
    std::string text = "\\c\r\n";
    std::vector<std::uint8_t> kept;
    // The file holds one line for each byte value, and `kept` collects the expected survivors in
    // the same order.
    for (int key = 0; key <= 255; ++key) {
        text += " " + std::to_string(key) + "   1\r\n";
        // The letters a to r, in either case, match the labels of the eighteen part rows. The
        // string view leaves out the terminating zero, so key 0 does not match by accident.
        const bool command = (key >= 'a' && key <= 'r') || (key >= 'A' && key <= 'R') ||
                             std::string_view("1234!@#$=+").find(static_cast<char>(key)) != std::string_view::npos ||
                             key == 14 || key == 200 || key == 203 || key == 205 || key == 208 || key == 178 ||
                             key == 180 || key == 182 || key == 184 || key == 230;
        if (command) {
            kept.push_back(static_cast<std::uint8_t>(key));
        }
    }
    start_with_board();
    load("every-key.qib", text, false);
    std::vector<std::uint8_t> read;
    for (int k = 1; k <= state->key_log_count; ++k) {
        read.push_back(state->key_log[static_cast<std::size_t>(k)].key);
    }
    EXPECT_EQ(read, kept);
    // A key without a command is skipped quietly and reading goes on, unlike a number that is no
    // key at all, which ends the section with a message.
    EXPECT_FALSE(shown_contains("Improper"));
}

TEST_F(Sections, KeyNamesOfTheCircuitSection) {
    struct Case {
        std::uint8_t key;
        std::string_view line;
    };
    // Key and node number are right-aligned in four columns each, then comes a name for the
    // reader. A key without a special name, such as 116, is shown as its own character.
    const Case cases[] = {
        {14, "  14   3  Ctrl-n"},      {33, "  33   3  shift-1"},     {64, "  64   3  shift-2"},
        {35, "  35   3  shift-3"},     {36, "  36   3  shift-4"},     {43, "  43   3  shift-="},
        {178, " 178   3  shift-down"}, {180, " 180   3  shift-left"}, {182, " 182   3  shift-right"},
        {184, " 184   3  shift-up"},   {200, " 200   3  up"},         {203, " 203   3  left"},
        {205, " 205   3  right"},      {208, " 208   3  down"},       {116, " 116   3  t"},
    };
    start_with_board();
    for (const Case& c : cases) {
        // Slot 0 is not part of the log, so a log of one key has it in slot 1.
        state->key_log_count = 1;
        state->key_log[1] = KeyLogEntry{c.key, 3};
        EXPECT_NE(saved_text().find("\\c{ircuit}\r\n" + std::string(c.line) + "\r\n"), std::string::npos)
            << "key " << int(c.key);
    }
}

TEST_F(Sections, ImproperSectionLetter) {
    start_with_board();
    const std::string before = saved_text();
    // The unknown letter z stops the reading: the parts before it stay, but the plot section after
    // it is not applied, so the upper limit does not become 7.
    load("improper.qib", text_of({"\\p", "x 3", "\\z", "\\k", "du 7"}), false);
    EXPECT_TRUE(shown_contains("Improper|Quib file"));
    EXPECT_EQ(state->parts[0].text, "a x 3");
    EXPECT_NE(state->plot_fields[du_field].text, "7");
}

}  // namespace
}  // namespace quib::test
