// Key scripts: every token form read, bad scripts refused naming the line and token.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/headless/key_script.h"
#include "tests/support/temp_folder.h"

namespace quib::test {
namespace {

// The expected step for one keystroke. Keys that type no character, such as F1 or the arrows, have
// `ch` 0 and are told apart by `scan`.
ScriptStep key(std::uint8_t ch, std::uint8_t scan, bool shift = false) {
    return ScriptStep{ScriptStep::Kind::key, Keystroke{ch, scan, shift}, {}};
}

// Takes the step by value and marks the copy, so it can wrap a `key(...)` directly in the tables.
ScriptStep typed_ahead(ScriptStep step) {
    step.typed_ahead = true;
    return step;
}

ScriptStep screenshot(const std::string& path) {
    return ScriptStep{ScriptStep::Kind::screenshot, {}, path};
}

// Turns steps into text so that a failed comparison prints both lists readably. For example,
// `key('A', 30, true)` becomes `[65 30 shift]` and a typed-ahead `h` becomes `[104 35 ahead]`.
// Fields it does not print are not compared, and any kind other than a screenshot is shown as a
// key, so a new kind of step needs its own branch here.
std::string describe(const std::vector<ScriptStep>& steps) {
    std::string text;
    for (const ScriptStep& step : steps) {
        if (step.kind == ScriptStep::Kind::screenshot) {
            text += "[shot " + step.screenshot_path + "]";
        } else {
            text += "[" + std::to_string(step.key.ch) + " " + std::to_string(step.key.scan) +
                    (step.key.shift ? " shift" : "") + (step.typed_ahead ? " ahead]" : "]");
        }
    }
    return text;
}

// A script and the steps it should give; `name` appears in the failure message.
struct ParseCase {
    const char* name = "";
    const char* script = "";
    std::vector<ScriptStep> steps;
};

// The scan code depends on the modifiers: F1 is 59 alone and 84 with Shift. When Ctrl and Alt are
// both held, Alt decides, so Alt+Ctrl+F2 gives 105; Shift with Ctrl keeps Ctrl's code, 96 for F3,
// and just sets the shift flag. Ctrl with a letter types its place in the alphabet, 18 for R. A
// `code:` step has scan code 0. A `#` begins a comment at the start of a token, but within quotes
// or a screenshot path it is an ordinary character.
const ParseCase parse_cases[] = {
    {"an empty script", "", {}},
    {"only comments and blanks", "  # nothing here\n\t\n# Esc\n", {}},
    {"an F-key", "F1", {key(0, 59)}},
    {"Shift with an arrow", "Shift+Left", {key(0, 75, true)}},
    {"Alt with a letter", "Alt+O", {key(0, 24)}},
    {"Ctrl with a capital letter", "Ctrl+R", {key(18, 19)}},
    {"Ctrl with a small letter", "ctrl+r", {key(18, 19)}},
    {"modifiers in any order", "Alt+Ctrl+F2 Shift+Ctrl+F3", {key(0, 105), key(0, 96, true)}},
    {"Shift with an F-key", "Shift+F1", {key(0, 84, true)}},
    {"a small letter", "a", {key('a', 30)}},
    {"a capital letter holds Shift", "A", {key('A', 30, true)}},
    {"Shift with a small letter", "Shift+a", {key('A', 30, true)}},
    {"a shifted punctuation key", "!", {key('!', 2, true)}},
    {"plus alone", "+", {key('+', 13, true)}},
    {"named keys in any case",
     "Esc ESCAPE enter Return space BackSpace Tab Shift+Tab",
     {key(27, 1), key(27, 1), key(13, 28), key(13, 28), key(' ', 57), key(8, 14), key(9, 15), key(0, 15, true)}},
    {"xdotool names", "Prior Next Insert Delete minus", {key(0, 73), key(0, 81), key(0, 82), key(0, 83), key('-', 12)}},
    {"quoted text types each character", R"("Hi 2")", {key('H', 35, true), key('i', 23), key(' ', 57), key('2', 3)}},
    {"escapes in quoted text", R"("\"\\")", {key('"', 40, true), key('\\', 43)}},
    {"a # inside quotes is typed", R"("#1" # then a comment)", {key('#', 4, true), key('1', 2)}},
    {"empty quotes type nothing", R"("" a)", {key('a', 30)}},
    {"raw character codes", "code:0 code:234 code:255", {key(0, 0), key(234, 0), key(255, 0)}},
    {"a screenshot", "a screenshot:out/first.png b", {key('a', 30), screenshot("out/first.png"), key('b', 48)}},
    {"a # inside a screenshot path", "screenshot:shot#1.png", {screenshot("shot#1.png")}},
    {"a comment after a token", "F10 # leave\nEsc", {key(0, 68), key(27, 1)}},
    {"keys typed ahead",
     "p ahead:h ahead:Alt+O ahead:code:7",
     {key('p', 25), typed_ahead(key('h', 35)), typed_ahead(key(0, 24)), typed_ahead(key(7, 0))}},
    {"Windows line ends", "a\r\nb\r\n", {key('a', 30), key('b', 48)}},
};

TEST(ParseKeyScript, ReadsEveryTokenForm) {
    for (const ParseCase& row : parse_cases) {
        const KeyScript script = parse_key_script(row.script);
        // EXPECT lets the remaining rows run after a failure, and the row's name tells which
        // script was misread.
        EXPECT_EQ(script.error, "") << row.name;
        EXPECT_EQ(describe(script.steps), describe(row.steps)) << row.name;
    }
}

// A bad script and its whole error message, which is compared for equality, so a change of wording
// in the parser has to be repeated here.
struct ErrorCase {
    const char* script = "";
    const char* error = "";
};

const ErrorCase error_cases[] = {
    {"F13", R"(line 1, "F13": unknown key)"},
    {"a\n\n  # fine so far\nb Frobnicate", R"(line 4, "Frobnicate": unknown key)"},
    {"Shift+", R"(line 1, "Shift+": unknown key)"},
    {"Hyper+a", R"(line 1, "Hyper+a": unknown key)"},
    {"a#b", R"(line 1, "a#b": unknown key)"},
    {"Alt+Tab", R"(line 1, "Alt+Tab": the keyboard gives no keystroke for it)"},
    {"Ctrl+1", R"(line 1, "Ctrl+1": the keyboard gives no keystroke for it)"},
    {"a\n\"open", R"(line 2, ""open": unterminated quote)"},
    {"\"ends at the line\nend\"", R"(line 1, ""ends at the line": unterminated quote)"},
    {R"("bad \n escape")", R"(line 1, ""bad \n": only \" and \\ are escapes)"},
    {R"("abc"d)", R"(line 1, ""abc"": a space must follow the closing quote)"},
    {"\"tab\there\"", "line 1, \"\"tab\there\"\": no key types one of its characters"},
    {"code:256", R"(line 1, "code:256": a character code is a number from 0 to 255)"},
    {"code:", R"(line 1, "code:": a character code is a number from 0 to 255)"},
    {"code:-1", R"(line 1, "code:-1": a character code is a number from 0 to 255)"},
    {"code:12x", R"(line 1, "code:12x": a character code is a number from 0 to 255)"},
    {"code:99999999999999999999", R"(line 1, "code:99999999999999999999": a character code is a number from 0 to 255)"},
    {"Esc\nscreenshot:", R"(line 2, "screenshot:": a screenshot needs a file name)"},
    {"ahead:", R"(line 1, "ahead:": ahead: needs one key after it)"},
    {"ahead:screenshot:a.png", R"(line 1, "ahead:screenshot:a.png": ahead: needs one key after it)"},
    {"ahead:F13", R"(line 1, "F13": unknown key)"},
    {"\xEA", "line 1, \"\xEA\": unknown key"},
    {"x1234567890123456789012345678901234567890123",
     R"(line 1, "x123456789012345678901234567890123456789...": unknown key)"},
};

TEST(ParseKeyScript, RefusesABadScriptNamingTheLineAndToken) {
    for (const ErrorCase& row : error_cases) {
        const KeyScript script = parse_key_script(row.script);
        EXPECT_EQ(script.error, row.error) << "script: " << row.script;
        // No steps are left even when good tokens came first, so a caller cannot run half a script
        // by mistake.
        EXPECT_TRUE(script.steps.empty()) << "script: " << row.script;
    }
}

TEST(LoadKeyScript, ReadsTheFileAsItIs) {
    TempFolder folder;
    const std::string path = folder.file("keys.txt");
    // The length is given because the text holds a zero character, at which a plain C string would
    // stop. The 17 characters are the 16 written ones and the literal's own terminating zero.
    const std::string text = std::string("F1 \"a b\"\n# end\0x", 17);
    // The stream is a temporary, destroyed at the end of this statement; that flushes and closes
    // the file before it is loaded below. Binary mode keeps the bytes as they are.
    std::ofstream(path, std::ios::binary) << text;
    std::string loaded;
    std::string error;
    ASSERT_TRUE(load_key_script(path, loaded, error)) << error;
    EXPECT_EQ(loaded, text);
}

TEST(LoadKeyScript, NamesTheFileItCannotRead) {
    TempFolder folder;
    struct Case {
        std::string path;
        std::string reason;
    };
    // An empty name gives the path of the folder itself. Linux lets a directory be opened for
    // reading and reports the error on the first read, so a loader that checked just the opening
    // would miss this case.
    const Case cases[] = {
        {folder.file("missing.txt"), "No such file or directory"},
        {folder.file(""), "Is a directory"},
    };
    for (const Case& row : cases) {
        // The marker text shows that a failed load leaves the caller's string as it was, neither
        // emptied nor partly filled.
        std::string text = "unchanged";
        std::string error;
        EXPECT_FALSE(load_key_script(row.path, text, error)) << row.path;
        EXPECT_EQ(error, "cannot read the key script " + row.path + ": " + row.reason);
        EXPECT_EQ(text, "unchanged");
    }
}

}  // namespace
}  // namespace quib::test
