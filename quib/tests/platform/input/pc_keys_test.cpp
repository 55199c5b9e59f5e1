/*
 * Checks the tables that turn keys into PC keystrokes, from three sides. pc_keystroke maps a scan
 * code and modifiers to the character and scan code a program reads, key_for_char finds the key
 * and shift state that type a character, and scan_code_of_key_name looks up a key by name. Besides
 * fixed tables, two tests chain key_for_char into pc_keystroke, so the two mappings must agree
 * with each other. An empty optional stands for no key in all of them.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/pc_keys.h"

namespace quib::test {
namespace {

// The three flags are shift, ctrl and alt, in that order.
constexpr KeyModifiers plain{};
constexpr KeyModifiers shift{true, false, false};
constexpr KeyModifiers ctrl{false, true, false};
constexpr KeyModifiers alt{false, false, true};

// Turns a keystroke into text so that a failed comparison can be read. The character is printed as
// a number, which keeps control codes visible: Keystroke{'A', 30, true} becomes "{65, 30, shift}".
std::string describe(const std::optional<Keystroke>& key) {
    if (!key) {
        return "nothing";
    }
    return "{" + std::to_string(key->ch) + ", " + std::to_string(key->scan) + (key->shift ? ", shift}" : "}");
}

struct KeystrokeCase {
    const char* name = "";
    std::uint8_t scan = 0;
    // When several are held, Alt wins over Ctrl and Ctrl over Shift. The losing Shift is still
    // recorded: Ctrl+Shift+R gives character 18 with the shift flag set.
    KeyModifiers modifiers{};
    // A character of 0 marks an extended key, told apart by its scan code alone; nullopt means
    // that the combination produces no keystroke.
    std::optional<Keystroke> expected;
};

// Many extended keys get a scan code other than the one pressed. F1 is 59 and becomes 84 with
// Shift, 94 with Ctrl and 104 with Alt, which is 25, 35 and 45 more; F10 moves from 68 to 93 and
// 113 by the same steps. In the Alt row of digits 118 is added, so Alt+1 goes from 2 to 120 and
// Alt+0 from 11 to 129. Shifted arrows and Alt with a letter keep their own code.
const KeystrokeCase keystroke_cases[] = {
    {"F1", 59, plain, Keystroke{0, 59, false}},
    {"F10", 68, plain, Keystroke{0, 68, false}},
    {"Shift+F1", 59, shift, Keystroke{0, 84, true}},
    {"Shift+F10", 68, shift, Keystroke{0, 93, true}},
    {"Ctrl+F1", 59, ctrl, Keystroke{0, 94, false}},
    {"Alt+F1", 59, alt, Keystroke{0, 104, false}},
    {"Alt+F10", 68, alt, Keystroke{0, 113, false}},
    {"Shift+Left", 75, shift, Keystroke{0, 75, true}},
    {"Shift+Home", 71, shift, Keystroke{0, 71, true}},
    {"Alt+O", 24, alt, Keystroke{0, 24, false}},
    {"Alt+Z", 44, alt, Keystroke{0, 44, false}},
    {"Ctrl+R", 19, ctrl, Keystroke{18, 19, false}},
    {"Ctrl+A", 30, ctrl, Keystroke{1, 30, false}},
    {"Ctrl+Z", 44, ctrl, Keystroke{26, 44, false}},
    {"a", 30, plain, Keystroke{'a', 30, false}},
    {"Shift+a", 30, shift, Keystroke{'A', 30, true}},
    {"m", 50, plain, Keystroke{'m', 50, false}},
    {"Shift+1", 2, shift, Keystroke{'!', 2, true}},
    {"Shift+'", 40, shift, Keystroke{'"', 40, true}},
    {"Shift+`", 41, shift, Keystroke{'~', 41, true}},
    {"Shift+\\", 43, shift, Keystroke{'|', 43, true}},
    {"Shift+/", 53, shift, Keystroke{'?', 53, true}},
    {"space", 57, plain, Keystroke{' ', 57, false}},
    {"Esc", 1, plain, Keystroke{27, 1, false}},
    {"Shift+Esc", 1, shift, Keystroke{27, 1, true}},
    {"Ctrl+Esc", 1, ctrl, Keystroke{27, 1, false}},
    {"Alt+Esc", 1, alt, Keystroke{27, 1, false}},
    {"Ctrl+Left", 75, ctrl, Keystroke{0, 115, false}},
    {"Ctrl+Right", 77, ctrl, Keystroke{0, 116, false}},
    {"Ctrl+End", 79, ctrl, Keystroke{0, 117, false}},
    {"Ctrl+PgDn", 81, ctrl, Keystroke{0, 118, false}},
    {"Ctrl+Home", 71, ctrl, Keystroke{0, 119, false}},
    {"Ctrl+PgUp", 73, ctrl, Keystroke{0, 132, false}},
    {"Alt+1", 2, alt, Keystroke{0, 120, false}},
    {"Alt+0", 11, alt, Keystroke{0, 129, false}},
    {"Alt+=", 13, alt, Keystroke{0, 131, false}},
    {"Tab", 15, plain, Keystroke{9, 15, false}},
    {"Shift+Tab", 15, shift, Keystroke{0, 15, true}},
    {"Enter", 28, plain, Keystroke{13, 28, false}},
    {"Ctrl+Enter", 28, ctrl, Keystroke{10, 28, false}},
    {"Backspace", 14, plain, Keystroke{8, 14, false}},
    {"Ctrl+Backspace", 14, ctrl, Keystroke{127, 14, false}},
    {"Ctrl+2", 3, ctrl, Keystroke{0, 3, false}},
    {"Ctrl+[", 26, ctrl, Keystroke{27, 26, false}},
    {"Up", 72, plain, Keystroke{0, 72, false}},
    {"Down", 80, plain, Keystroke{0, 80, false}},
    {"PgUp", 73, plain, Keystroke{0, 73, false}},
    {"PgDn", 81, plain, Keystroke{0, 81, false}},
    {"Ins", 82, plain, Keystroke{0, 82, false}},
    {"Del", 83, plain, Keystroke{0, 83, false}},
    {"keypad *", 55, plain, Keystroke{'*', 55, false}},
    {"keypad +", 78, shift, Keystroke{'+', 78, true}},
    {"Alt before Ctrl: Ctrl+Alt+O", 24, KeyModifiers{false, true, true}, Keystroke{0, 24, false}},
    {"Ctrl before Shift: Ctrl+Shift+R", 19, KeyModifiers{true, true, false}, Keystroke{18, 19, true}},
    {"nothing for Alt+Tab", 15, alt, std::nullopt},
    {"nothing for Ctrl+1", 2, ctrl, std::nullopt},
    {"nothing for Alt+;", 39, alt, std::nullopt},
    {"nothing for Ctrl+Up", 72, ctrl, std::nullopt},
    {"nothing for scan code 0", 0, plain, std::nullopt},
    {"nothing for an unknown scan code", 200, plain, std::nullopt},
};

TEST(PcKeystroke, GivesWhatTheBiosStores) {
    // Both sides go through describe, so an empty result is compared as the word "nothing" and
    // needs no separate branch.
    for (const KeystrokeCase& row : keystroke_cases) {
        EXPECT_EQ(describe(pc_keystroke(row.scan, row.modifiers)), describe(row.expected)) << row.name;
    }
}

TEST(PcKeystroke, CtrlLetterIsItsPlaceInTheAlphabet) {
    // The scan code comes from key_for_char, so all 26 letters are covered without a second table.
    // For 'r' the place is 17 + 1 = 18, the value the table above gives for Ctrl+R.
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        const auto key = key_for_char(letter);
        ASSERT_TRUE(key) << letter;
        const auto typed = pc_keystroke(key->scan, ctrl);
        ASSERT_TRUE(typed) << letter;
        EXPECT_EQ(typed->ch, letter - 'a' + 1) << letter;
        EXPECT_EQ(typed->scan, key->scan) << letter;
    }
}

// Every printable character goes to a key and back to itself, so scripts and the window agree.
TEST(KeyForChar, TypesEveryPrintableCharacter) {
    // From 32 to 126, which is 95 characters. The counter is an int because it is also compared
    // with the typed character and printed as a number.
    for (int ch = ' '; ch <= '~'; ++ch) {
        const auto key = key_for_char(static_cast<char>(ch));
        ASSERT_TRUE(key) << "character " << ch;
        // Only the shift state that key_for_char asked for is held: 'A' gives scan code 30 with
        // shift, and that must type 'A' and not 'a'.
        const auto typed = pc_keystroke(key->scan, KeyModifiers{key->shift, false, false});
        ASSERT_TRUE(typed) << "character " << ch;
        EXPECT_EQ(typed->ch, ch) << "character " << ch;
    }
}

TEST(KeyForChar, KnowsTheMainKeysAndNothingOutsidePrintableAscii) {
    struct Case {
        char ch = 0;
        // Empty for a character that no key is to be found for. Tab and carriage return are among
        // these although keys for them exist, since the lookup takes printable characters only.
        std::optional<std::uint8_t> scan;
        bool shift = false;
    };
    // Pairs such as '0' and ')' share scan code 11 and differ in shift alone. Where char is
    // signed, 0xEA arrives as a negative value and must still find nothing.
    const Case cases[] = {
        {'a', 30, false},
        {'A', 30, true},
        {'0', 11, false},
        {')', 11, true},
        {'-', 12, false},
        {'+', 13, true},
        {'*', 9, true},
        {' ', 57, false},
        {'\\', 43, false},
        {'~', 41, true},
        {'\t', std::nullopt, false},
        {'\r', std::nullopt, false},
        {'\x7f', std::nullopt, false},
        {static_cast<char>(0xEA), std::nullopt, false},
    };
    for (const Case& row : cases) {
        const auto key = key_for_char(row.ch);
        // Stops the test unless both are set or both are empty, which makes reading *row.scan
        // below valid.
        ASSERT_EQ(key.has_value(), row.scan.has_value()) << "character " << int(row.ch);
        if (key) {
            EXPECT_EQ(key->scan, *row.scan) << "character " << row.ch;
            EXPECT_EQ(key->shift, row.shift) << "character " << row.ch;
        }
    }
}

TEST(ScanCodeOfKeyName, KnowsScriptAndXdotoolNamesInAnyCase) {
    struct Case {
        const char* name = "";
        std::optional<std::uint8_t> scan;
    };
    // Several names may lead to one key: Prior and PgUp are both 73, Next and PgDn both 81. A
    // single character is a name too, and its shift state is dropped, so "?" and "slash" both give
    // 53. Function keys run from F1 to F10, which leaves F0 and F11 unknown, and a modifier such
    // as Shift is no key of its own here.
    const Case cases[] = {
        {"F1", 59},
        {"f10", 68},
        {"Esc", 1},
        {"Escape", 1},
        {"ESCAPE", 1},
        {"Enter", 28},
        {"Return", 28},
        {"Tab", 15},
        {"BackSpace", 14},
        {"backspace", 14},
        {"space", 57},
        {"Up", 72},
        {"Down", 80},
        {"Left", 75},
        {"Right", 77},
        {"Home", 71},
        {"End", 79},
        {"Prior", 73},
        {"PgUp", 73},
        {"Next", 81},
        {"PgDn", 81},
        {"Insert", 82},
        {"Ins", 82},
        {"Delete", 83},
        {"Del", 83},
        {"minus", 12},
        {"equal", 13},
        {"bracketleft", 26},
        {"bracketright", 27},
        {"semicolon", 39},
        {"apostrophe", 40},
        {"grave", 41},
        {"backslash", 43},
        {"comma", 51},
        {"period", 52},
        {"slash", 53},
        {"a", 30},
        {"Q", 16},
        {"5", 6},
        {"?", 53},
        {"=", 13},
        {"F11", std::nullopt},
        {"F0", std::nullopt},
        {"", std::nullopt},
        {"Spacebar", std::nullopt},
        {"Shift", std::nullopt},
        {"\t", std::nullopt},
    };
    for (const Case& row : cases) {
        // The quotes in the message make the empty name and the tab visible.
        EXPECT_EQ(scan_code_of_key_name(row.name), row.scan) << '"' << row.name << '"';
    }
}

}  // namespace
}  // namespace quib::test
