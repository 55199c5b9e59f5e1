// One line read at the console with its editing keys, the keys after Enter left alone.
#include <gtest/gtest.h>

#include "platform/line_input.h"
#include "tests/platform/headless/headless_run.h"

namespace quib::test {
namespace {

// Each case plays a key script through a headless run, reads one line with read_line and compares
// both the returned string and what the console shows. The two are checked apart because an edit
// could change the string and leave stale characters on screen. A further test checks that keys
// typed after Enter are still there for the next read.
struct LineCase {
    const char* name = "";
    const char* script = "";
    std::size_t max_length = 20;
    std::string returned;
    std::string shown;  // row 1 after the prompt "Name: " and the line
};

// In the case with max_length 3, "abcd" keeps "abc", BackSpace leaves "ab" and "z" makes "abz":
// the refused "d" is not remembered. An empty line shows as "Name:", without the blank after the
// prompt, since the row is compared without trailing blanks.
const LineCase line_cases[] = {
    {"plain text", R"("abc" Enter)", 20, "abc", "Name: abc"},
    {"Backspace erases the last character", R"("abcd" BackSpace BackSpace "x" Enter)", 20, "abx", "Name: abx"},
    {"Backspace on an empty line keeps the prompt", R"(BackSpace "a" Enter)", 20, "a", "Name: a"},
    {"Esc clears the line typed so far", R"("abc" Esc "de" Enter)", 20, "de", "Name: de"},
    {"Esc on an empty line keeps the prompt", R"(Esc Enter)", 20, "", "Name:"},
    {"at most max_length characters", R"("abcdef" Enter)", 3, "abc", "Name: abc"},
    {"Backspace makes room again", R"("abcd" BackSpace "z" Enter)", 3, "abz", "Name: abz"},
    {"extended keys give no character", R"("a" F1 Left Alt+X "b" Enter)", 20, "ab", "Name: ab"},
    {"control characters are ignored", R"("a" Ctrl+B Tab Ctrl+Enter Ctrl+BackSpace "b" Enter)", 20, "ab", "Name: ab"},
    {"code page 437 characters are taken", R"(code:234 "x" Enter)", 20, "\xEAx", "Name: \xEAx"},
    {"an empty line", R"(Enter)", 20, "", "Name:"},
};

TEST(ReadLine, EditsTheLineAsTheConsoleShowsIt) {
    for (const LineCase& row : line_cases) {
        // A new run for each case starts with a clean screen, so the prompt is in row 1.
        HeadlessRun run(row.script);
        run.platform.console.write("Name: ");
        const std::string line = read_line(run.platform.console, run.platform.keyboard, row.max_length);
        EXPECT_EQ(line, row.returned) << row.name;
        EXPECT_EQ(run.text_row(1), row.shown) << row.name;
        EXPECT_EQ(run.platform.console.row(), 2) << row.name << ": Enter ends the line";
        EXPECT_EQ(run.platform.console.column(), 1) << row.name;
    }
}

TEST(ReadLine, LeavesTheKeysAfterEnterForTheProgram) {
    HeadlessRun run(R"("ab" Enter "c")");
    EXPECT_EQ(read_line(run.platform.console, run.platform.keyboard, 10), "ab");
    // The 'c' was in the same script, so a read_line that took input beyond Enter would lose it
    // here.
    EXPECT_EQ(run.platform.keyboard.read_key(), 'c');
}

}  // namespace
}  // namespace quib::test
