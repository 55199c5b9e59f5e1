// The program's end: the text screen copied to standard output, or left alone.
#include <gtest/gtest.h>

#include <string>

#include "platform/platform.h"
#include "tests/support/test_platform.h"

namespace quib::test {
namespace {

// A program's end is run against a fake backend while standard output is captured, to see what the
// text screen leaves there. The tests fill screen cells directly, end the program through
// end_program or by reading past the end of input, and catch the ProgramExit that carries the exit
// code. Text is copied out when the text screen is showing, and nothing is written while graphics
// are active.
void put_text(Screen& screen, int column, int row, const std::string& text) {
    for (const char ch : text) {
        // Nothing wraps here, so the text must fit in the row from the given column on.
        screen.cell(column++, row).ch = static_cast<std::uint8_t>(ch);
    }
}

// Runs end_program and returns what it wrote to standard output.
std::string output_of_end(TestPlatform& test, int exit_code, int& code_seen) {
    ::testing::internal::CaptureStdout();
    try {
        // Leaves by throwing ProgramExit. If it returned, the caller's code would keep its
        // starting -1 and the check on it would fail.
        test.platform.end_program(exit_code);
    } catch (const ProgramExit& exit) {
        code_seen = exit.code;
    }
    return ::testing::internal::GetCapturedStdout();
}

TEST(EndProgram, CopiesTheTextScreenToStandardOutput) {
    TestPlatform test;
    Screen& screen = test.platform.screen;
    // The three blanks at the end must not appear in the output. Row 2 stays empty and still gives
    // a line, because rows with text follow it.
    put_text(screen, 1, 1, "FATAL ERROR: arena exhausted   ");
    put_text(screen, 3, 3, "Press any key");
    screen.cell(80, 4).ch = 0xEA;  // Ω in the last column
    put_text(screen, 1, 5, "\xC9\xCD\xBB");
    // Row 6 therefore counts as empty, and the output stops after row 5.
    screen.cell(1, 6).ch = 0;  // a NUL cell shows as a blank
    int code = -1;
    const std::string output = output_of_end(test, 3, code);
    EXPECT_EQ(code, 3);
    EXPECT_TRUE(test.backend.shut_down_called);
    // Column 80 is reached by 79 blanks before the sign, and each code page 437 byte comes out as
    // UTF-8: 0xC9 becomes U+2554.
    EXPECT_EQ(output,
              "FATAL ERROR: arena exhausted\n"
              "\n"
              "  Press any key\n" +
                  std::string(79, ' ') +
                  "\u03A9\n"
                  "\u2554\u2550\u2557\n");
}

TEST(EndProgram, AnEmptyTextScreenWritesNothing) {
    TestPlatform test;
    int code = -1;
    EXPECT_EQ(output_of_end(test, 0, code), "");
    EXPECT_EQ(code, 0);
}

TEST(EndProgram, LeavesStandardOutputAloneWhileGraphicsAreShown) {
    TestPlatform test;
    // This text is still in the cells when graphics start, so silence below shows that the
    // graphics mode decides, not an empty screen.
    put_text(test.platform.screen, 1, 1, "left from the start-up screen");
    test.platform.graphics.init(vga_driver, vga_hi_mode);
    ASSERT_TRUE(test.platform.screen.graphics_active);
    int code = -1;
    EXPECT_EQ(output_of_end(test, 4, code), "");
    EXPECT_EQ(code, 4);
    EXPECT_TRUE(test.backend.shut_down_called);
}

TEST(EndProgram, EndOfInputEndsNormallyWithTheScreenAsShown) {
    TestPlatform test;
    test.platform.graphics.init(vga_driver, vga_hi_mode);
    test.platform.graphics.put_pixel(10, 10, 14);
    int code = -1;
    ::testing::internal::CaptureStdout();
    try {
        // No key was queued, so this read meets the end of input at once and ends the program with
        // code 0.
        test.platform.keyboard.read_key();
    } catch (const ProgramExit& exit) {
        code = exit.code;
    }
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(code, 0);
    // The final screenshot must still show the graphics the program was waiting over.
    EXPECT_TRUE(test.platform.screen.graphics_active);
    EXPECT_EQ(test.platform.screen.pixel(10, 10), 14);
    EXPECT_TRUE(test.backend.shut_down_called);
}

}  // namespace
}  // namespace quib::test
