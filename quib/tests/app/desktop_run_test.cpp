// The program headless with the desktop's clicks, wheel, clipboard and dropped files scripted.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "tests/support/file_text.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

namespace quib::test {
namespace {

// Plays scripts of keys, clicks, wheel steps, pastes and drops to the headless program and judges
// them by the text it leaves on the clipboard. The fixture lays two designs and a text file in a
// folder, and copied() writes a script there, runs the program once and returns what was copied.
// That text shows which window is active and which row or frequency is current, so it stands in
// for looking at the screen. Files are written in binary so that their bytes arrive unchanged.
void write_file(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// The example design in a fresh folder, with a second design whose row a differs.
class DesktopRun : public ::testing::Test {
protected:
    DesktopRun() {
        const std::string example = file_text(QUIB_EXAMPLE_DESIGN);
        write_file(folder.file("example.qib"), example);
        std::string other = example;
        // Both texts are 8 characters long, so the rest of the file keeps its place. The example
        // must contain "tline 50": if find misses, replace throws and the fixture cannot be built.
        other.replace(other.find("tline 50"), 8, "tline 33");
        write_file(folder.file("dropped.qib"), other);
        write_file(folder.file("notes.txt"), "a t 10\n");
    }

    // What the keys left on the clipboard; the program must end by itself with code 0.
    std::string copied(const std::string& keys) {
        // Otherwise a run that copies nothing would seem to have copied the text of the run before
        // it.
        std::remove(folder.file("clipboard.txt").c_str());
        // One Esc only raises the Exit? question, as one of the cases below shows; the second lets
        // the program end by itself.
        write_file(folder.file("keys"), keys + " Esc Esc\n");
        RunOptions in_folder;
        in_folder.working_folder = folder.file("");
        const ProgramRun run =
            run_program(QUIB_PROGRAM, {"--keys", "keys", "--clipboard", "clipboard.txt", "example.qib"}, in_folder);
        // EXPECT rather than ASSERT, because GoogleTest's fatal checks cannot be used in a
        // function that returns a value.
        EXPECT_EQ(run.exit_code, 0) << run.standard_error;
        return file_text(folder.file("clipboard.txt"));
    }

    TempFolder folder;
};

TEST_F(DesktopRun, ClicksWheelAndDropsReachTheWindows) {
    struct Case {
        const char* what;
        const char* keys;
        const char* copied_start;
    };
    // The program starts in the parts window and F2 goes to the plot, so scripts without F2 copy a
    // row. A wheel step moves the marker by 0.05 GHz: three away go from 5.0000 to 5.1500, one
    // towards gives 4.9500. Clicks are screen positions and must be changed when a window or row
    // moves. The long drop name is "./" repeated before dropped.qib, which is the same file, so
    // only its length can keep it from being read.
    const Case cases[] = {
        {"the marker read-out at the design frequency", "F2 Ctrl+Shift+C", "f  5.0000 GHz\nS21"},
        {"a click on the plot window makes it active", "click:400,300 Ctrl+Shift+C", "f  5.0000 GHz\n"},
        {"a click on the dB plot moves the markers", "F2 click:300,300 Ctrl+Shift+C", "f  2.2500 GHz\n"},
        {"a click on the Smith chart moves the markers", "F2 click:527,60 Ctrl+Shift+C", "f  8.4000 GHz\n"},
        {"the wheel away steps as PgUp", "F2 wheel:3 Ctrl+Shift+C", "f  5.1500 GHz\n"},
        {"the wheel towards steps as PgDn", "F2 wheel:-1 Ctrl+Shift+C", "f  4.9500 GHz\n"},
        {"the wheel does nothing in the parts window", "wheel:2 Ctrl+Shift+C", "tline 50\xCE\xA9 90\xC2\xB0"},
        {"a click on a parts row moves the cursor there", "click:100,250 Ctrl+Shift+C", "tline 70\xCE\xA9 90\xC2\xB0"},
        {"a click in another window only activates it", "F2 click:100,250 Ctrl+Shift+C", "tline 50\xCE\xA9 90\xC2\xB0"},
        {"a paste types into the field",
         "clipboard:\"tline 20\xCE\xA9 45\xC2\xB0\" click:100,271 Ctrl+Shift+V Ctrl+Shift+C",
         "tline 20\xCE\xA9 45\xC2\xB0"},
        {"what a field cannot take is dropped", "clipboard:t;[20 click:100,271 Ctrl+Shift+V Ctrl+Shift+C", "t20"},
        // The layout and board windows have nothing to copy: the copy only beeps.
        {"a click on the layout window makes it active", "click:300,100 Ctrl+Shift+C", ""},
        {"a click on the board window makes it active", "click:100,390 Ctrl+Shift+C", ""},
        {"a click on a label makes its window active", "click:80,357 Ctrl+Shift+C", ""},
        {"a click on the message area does nothing", "click:100,160 Ctrl+Shift+C", "tline 50"},
        {"a click during a question is passed over", "Ctrl+R click:400,300 Enter Ctrl+Shift+C", "tline 50"},
        {"a click during Exit? is passed over", "Esc click:400,300 x Ctrl+Shift+C", "tline 50"},
        {"a dropped file is read as Ctrl+R reads it", "drop:dropped.qib Ctrl+Shift+C", "tline 33"},
        {"a file dropped on the plot window goes to the parts window", "F2 drop:dropped.qib Ctrl+Shift+C", "tline 33"},
        {"a file that is no .qib file is not read", "drop:notes.txt Ctrl+Shift+C", "tline 50"},
        {"a name longer than a file name may be is not read",
         "drop:./././././././././././././././././././././././././././././././././././././././././././././././././././././././././././././dropped.qib Ctrl+Shift+C",
         "tline 50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = copied(c.keys);
        // Empty means that nothing may be copied. It needs its own branch, since every text starts
        // with an empty one.
        if (*c.copied_start == '\0') {
            EXPECT_EQ(text, "");
        } else {
            EXPECT_TRUE(text.starts_with(c.copied_start)) << text;
        }
    }
}

TEST_F(DesktopRun, TheImpedanceReadOutIsCopiedWhileItIsShown) {
    // A click on the S11 field makes it current, as the arrows would; = shows its impedance
    // (after a sweep: the results read with the file do not name their subscripts).
    const std::string text = copied("F2 p click:30,61 = Ctrl+Shift+C");
    EXPECT_TRUE(text.starts_with("f  5.0000 GHz\nS21")) << text;
    // The line break in front checks that the value starts a line of its own below the
    // S-parameters.
    EXPECT_NE(text.find("\nRs:"), std::string::npos) << text;
    EXPECT_NE(text.find("\nXs:"), std::string::npos) << text;
    // Stepping the marker after = takes the impedance away again, so a copy must not hold a value
    // that is no longer shown.
    EXPECT_EQ(copied("F2 p click:30,61 = PgUp Ctrl+Shift+C").find("Rs:"), std::string::npos);
}

}  // namespace
}  // namespace quib::test
