// Files not read as written: what is said, a file without sections, rows that are too long.
#include <gtest/gtest.h>

#include <string>

#include "tests/files/file_fixture.h"

namespace quib::test {
namespace {

class IncompleteRead : public FileTest {
protected:
    // A setup file whose board differs from board_lines() in er, to tell the two apart.
    void with_setup_board() {
        std::string setup = board_lines();
        // The replacement has the same length, so both boards take the same number of bytes; the
        // file limit test depends on this. If "er 9.8" were no longer in board_lines(), replace
        // would throw.
        setup.replace(setup.find("er 9.8"), 6, "er 4.4");
        write_bytes(file.data_folder + "/setup.qib", setup);
    }
};

TEST_F(IncompleteRead, WhatWasNotReadAsWrittenIsSaidAndNamed) {
    // what labels the row in a failure, and an empty shown means that messages are not checked.
    struct Case {
        const char* what;
        std::string text;
        std::string shown;       // a message shown on the way
        std::string incomplete;  // empty: read as written
    };
    // This part has 25 characters, five more than a row keeps.
    const std::string parts21 = text_of({"\\p", "tline 50O 90D ! (abcdefg)"});
    // A circuit section of n keys; one more than the log keeps overwrites its entry 1999.
    const auto key_log = [](int n) {
        std::string text = text_of({"\\c"});
        for (int k = 0; k < n; ++k) {
            text += text_of({"  97   0  a"});
        }
        return text;
    };
    // Limits are tried from both sides: 1999 keys are read as written and 2000 are not, and a part
    // of exactly 20 characters passes. The text in braces does not count towards a part's length.
    const Case cases[] = {
        {"an unknown section after the board", board_lines() + text_of({"\\x{tra}", "\\p", "x 1"}),
         "Improper|Quib file", "a section marker that no section has"},
        {"an S line that cannot be read", board_lines() + text_of({"\\s", "h", "1 1 0", "2 x 0"}), "Improper|Quib file",
         "an S-parameter line cannot be read"},
        {"a key-log line that cannot be read", board_lines() + text_of({"\\c", " 205   1", " 300   2"}),
         "Improper|Quib file", "a circuit (key log) line cannot be read"},
        {"a key log longer than the log keeps", board_lines() + key_log(2000), "Circuit is too|complex for|redraw",
         "the circuit holds more keys than the log keeps (1999)"},
        {"a key log that fills the log", board_lines() + key_log(1999), "", ""},
        {"a part longer than a row", board_lines() + parts21, "Part a is longer|than 20 characters|",
         "part a is longer than a row holds"},
        {"a part of exactly 20 characters", board_lines() + text_of({"\\p", "tline 50O 90D ! (abc"}), "", ""},
        {"a long comment is no long part", board_lines() + text_of({"\\p", "tline 50O {a comment of some length}"}), "",
         ""},
    };
    // Present for all rows, so that a wrong fall back to the setup board would show as er 4.4.
    with_setup_board();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load("design.qib", c.text, true);
        EXPECT_EQ(file.incomplete, c.incomplete);
        if (!c.shown.empty()) {
            EXPECT_TRUE(shown_contains(c.shown)) << shown;
        }
        // The file's own board stays, whatever came after it.
        EXPECT_EQ(state->board.value(BoardParam::er), 9.8);
        // An incomplete read and a bad board are separate results: the board is still good here
        // even when incomplete holds a reason.
        EXPECT_TRUE(file.board_ok);
    }
}

// Notes or a letter read by mistake: nothing is taken, not the stored results, not the name,
// which a save would otherwise offer to write over.
TEST_F(IncompleteRead, AFileWithoutASectionLineIsNoCircuitFileAndChangesNothing) {
    struct Case {
        const char* what;
        std::string text;
        CircuitRead read;
        bool improper;  // "Improper", "Quib file" shown
    };
    const Case cases[] = {
        {"notes", text_of({"some notes", "tline 50O 90D"}), CircuitRead::not_circuit_file, true},
        {"an empty file", "", CircuitRead::not_circuit_file, true},
        {"blank lines", text_of({"", "   ", ""}), CircuitRead::not_circuit_file, true},
        {"a backslash inside a line", text_of({"see C:\\b{oard}"}), CircuitRead::not_circuit_file, true},
        {"an unknown section, as before", text_of({"\\x"}), CircuitRead::done, true},
        {"a marker after blanks", text_of({"notes", "  \\p", "tline 35O 90D"}), CircuitRead::done, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start_with_board();
        load("kept.qib", board_lines() + text_of({"\\p", "tline 50O 90D", "\\s", "h", "1 1 0", "2 1 0", "3 1 0"}),
             false);
        state->plot_shown = true;
        ASSERT_TRUE(state->sdata_present);
        write_bytes(folder.file("notes.txt"), c.text);
        shown.clear();
        file.current_file_name.assign("kept.qib");
        EXPECT_EQ(read_circuit_file(*state, file, "notes.txt", false).outcome, c.read);
        EXPECT_EQ(shown_contains("Improper|Quib file"), c.improper) << shown;
        if (c.read == CircuitRead::not_circuit_file) {
            EXPECT_EQ(file.current_file_name.view(), "kept.qib");
            EXPECT_TRUE(state->sdata_present);
            EXPECT_TRUE(state->plot_shown);
            EXPECT_EQ(state->parts[0].text.view(), "a tline 50\xEA 90\xF8");
            EXPECT_EQ(file.incomplete, "no line starts a section: it is not a circuit file");
        } else {
            EXPECT_FALSE(state->sdata_present);
        }
    }
}

TEST_F(IncompleteRead, ALongRowKeepsTheFirstTwentyCharacters) {
    start_with_board();
    load("long.qib", text_of({"\\p", "tline 50O 90D ! (abcdefg)", "tline 35O 90D"}), false);
    // The row letter and its space come on top of the twenty characters. O and D after the numbers
    // become the code page 437 ohm and degree signs, one byte each, so the count does not change.
    EXPECT_EQ(state->parts[0].text, "a tline 50\xEA 90\xF8 ! (abc");
    EXPECT_EQ(state->parts[1].text, "b tline 35\xEA 90\xF8");
}

// Reading stops at the unknown marker with no board read yet, so er must come from the setup file.
TEST_F(IncompleteRead, AnUnknownSectionBeforeAnyBoardTakesTheSetupBoard) {
    with_setup_board();
    load("no-board.qib", text_of({"\\x", "\\p", "x 1"}), true);
    EXPECT_EQ(file.incomplete, "a section marker that no section has");
    EXPECT_EQ(state->board.value(BoardParam::er), 4.4);
}

// Past the limit a file is not a circuit file: what lies beyond it (here the board) is not
// read, and the read says so.
TEST_F(IncompleteRead, AFileLongerThanACircuitFileCanBeIsNotReadAsWritten) {
    with_setup_board();
    // The comment line makes the file 18 bytes longer than the limit set next, which is the length
    // of the board alone.
    const std::string text = text_of({"{a long comment}"}) + board_lines();
    file.max_file_bytes = board_lines().size();  // the setup file's board still fits
    load("long.qib", text, true);
    EXPECT_TRUE(shown_contains("Improper|Quib file")) << shown;
    EXPECT_EQ(file.incomplete, "the file is longer than a circuit file can be");
    EXPECT_EQ(state->board.value(BoardParam::er), 4.4) << "the board lay beyond the limit";

    // A file exactly as long as the limit is still read in full.
    file.max_file_bytes = text.size();
    load("fits.qib", text, true);
    EXPECT_EQ(file.incomplete, "");
    EXPECT_EQ(state->board.value(BoardParam::er), 9.8);
}

TEST_F(IncompleteRead, AFreshReadForgetsTheLastOnesReason) {
    start_with_board();
    load("bad.qib", text_of({"\\x"}), false);
    // Makes sure there is a reason to forget; otherwise the empty text below would prove nothing.
    ASSERT_FALSE(file.incomplete.empty());
    load("good.qib", text_of({"\\p", "x 1"}), false);
    EXPECT_EQ(file.incomplete, "");
}

// Tabs may also begin a line, and a line holding just a tab counts as blank instead of an unknown
// key.
TEST_F(IncompleteRead, TabsSeparateKeyValueAndUnitInBoardLines) {
    load("tabs.qib",
         text_of({"\\b", "\tzd 75 Ohms", "fd\t900\tMHz", "er\t9.8", "h 0.635\tmm", "s 25.4 mm", "c 0 mm", "r 0.01 mm",
                  "a 0 mm", "\t", "mt\t5\tUm"}),
         true);
    EXPECT_TRUE(file.board_ok) << shown;
    EXPECT_EQ(state->board.value(BoardParam::zd), 75.0);
    EXPECT_EQ(state->board.value(BoardParam::fd), 900.0);
    EXPECT_EQ(state->board.fd_prefix, 'M');
    // 5 Um is held as 0.005, and the conversion may round, hence the tolerance.
    EXPECT_NEAR(state->board.value(BoardParam::mt), 0.005, 1e-15);
    EXPECT_EQ(prefix_text(BoardParam::mt), "\xE6");
}

}  // namespace
}  // namespace quib::test
