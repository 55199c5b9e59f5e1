// What the BIOS stores for each key and modifier, and key names and characters to keys.
#include <gtest/gtest.h>
#include <linux/input-event-codes.h>

#include <optional>
#include <string>

#include "platform/pc_keys.h"

namespace quib::test {
namespace {

// Three lookups are checked here, and they meet in the scan code: a scan code with modifiers gives
// the keystroke the BIOS would store, while a character or a key name gives a scan code. Most
// checks are tables of input and expected result, with an empty optional where there is no key or
// keystroke. Two loops chain key_for_char into pc_keystroke, so that the two tables of keys cannot
// drift apart unnoticed.
constexpr KeyModifiers plain{};
// The flags are positional, in the order Shift, Ctrl, Alt; swapping them would compile and test
// the wrong key.
constexpr KeyModifiers shift{true, false, false};
constexpr KeyModifiers ctrl{false, true, false};
constexpr KeyModifiers alt{false, false, true};

// Turns a result into text, so that a failure shows both keystrokes readably and an absent one
// compares like any other. The character is printed as a number, because many are control codes:
// Shift+a gives "{65, 30, shift}".
std::string describe(const std::optional<Keystroke>& key) {
    if (!key) {
        return "nothing";
    }
    return "{" + std::to_string(key->ch) + ", " + std::to_string(key->scan) + (key->shift ? ", shift}" : "}");
}

// One key press and what should be stored for it. An empty expected means the combination stores
// nothing, which differs from a keystroke whose character is 0: that is an extended key, known by
// its scan code.
struct KeystrokeCase {
    const char* name = "";
    std::uint8_t scan = 0;
    KeyModifiers modifiers{};
    std::optional<Keystroke> expected;
};

// A key's own scan code comes from <linux/input-event-codes.h>, whose KEY_ numbers are the PC
// keyboard's for the main block, the function keys and the keypad; the grey keys (arrows,
// Home, PgUp, Ins, Del) have codes of their own there, so they and the BIOS's extended results
// (84 for Shift+F1) stay numbers.
const KeystrokeCase keystroke_cases[] = {
    {"F1", KEY_F1, plain, Keystroke{0, KEY_F1, false}},
    {"F10", KEY_F10, plain, Keystroke{0, KEY_F10, false}},
    {"Shift+F1", KEY_F1, shift, Keystroke{0, 84, true}},
    {"Shift+F10", KEY_F10, shift, Keystroke{0, 93, true}},
    {"Ctrl+F1", KEY_F1, ctrl, Keystroke{0, 94, false}},
    {"Alt+F1", KEY_F1, alt, Keystroke{0, 104, false}},
    {"Alt+F10", KEY_F10, alt, Keystroke{0, 113, false}},
    {"Shift+Left", 75, shift, Keystroke{0, 75, true}},
    {"Shift+Home", 71, shift, Keystroke{0, 71, true}},
    {"Alt+O", KEY_O, alt, Keystroke{0, KEY_O, false}},
    {"Alt+Z", KEY_Z, alt, Keystroke{0, KEY_Z, false}},
    {"Ctrl+R", KEY_R, ctrl, Keystroke{18, KEY_R, false}},
    {"Ctrl+A", KEY_A, ctrl, Keystroke{1, KEY_A, false}},
    {"Ctrl+Z", KEY_Z, ctrl, Keystroke{26, KEY_Z, false}},
    {"a", KEY_A, plain, Keystroke{'a', KEY_A, false}},
    {"Shift+a", KEY_A, shift, Keystroke{'A', KEY_A, true}},
    {"m", KEY_M, plain, Keystroke{'m', KEY_M, false}},
    {"Shift+1", KEY_1, shift, Keystroke{'!', KEY_1, true}},
    {"Shift+'", KEY_APOSTROPHE, shift, Keystroke{'"', KEY_APOSTROPHE, true}},
    {"Shift+`", KEY_GRAVE, shift, Keystroke{'~', KEY_GRAVE, true}},
    {"Shift+\\", KEY_BACKSLASH, shift, Keystroke{'|', KEY_BACKSLASH, true}},
    {"Shift+/", KEY_SLASH, shift, Keystroke{'?', KEY_SLASH, true}},
    {"space", KEY_SPACE, plain, Keystroke{' ', KEY_SPACE, false}},
    {"Esc", KEY_ESC, plain, Keystroke{27, KEY_ESC, false}},
    {"Shift+Esc", KEY_ESC, shift, Keystroke{27, KEY_ESC, true}},
    {"Ctrl+Esc", KEY_ESC, ctrl, Keystroke{27, KEY_ESC, false}},
    {"Alt+Esc", KEY_ESC, alt, Keystroke{27, KEY_ESC, false}},
    {"Ctrl+Left", 75, ctrl, Keystroke{0, 115, false}},
    {"Ctrl+Right", 77, ctrl, Keystroke{0, 116, false}},
    {"Ctrl+End", 79, ctrl, Keystroke{0, 117, false}},
    {"Ctrl+PgDn", 81, ctrl, Keystroke{0, 118, false}},
    {"Ctrl+Home", 71, ctrl, Keystroke{0, 119, false}},
    {"Ctrl+PgUp", 73, ctrl, Keystroke{0, 132, false}},
    {"Alt+1", KEY_1, alt, Keystroke{0, 120, false}},
    {"Alt+0", KEY_0, alt, Keystroke{0, 129, false}},
    {"Alt+=", KEY_EQUAL, alt, Keystroke{0, 131, false}},
    {"Tab", KEY_TAB, plain, Keystroke{9, KEY_TAB, false}},
    {"Shift+Tab", KEY_TAB, shift, Keystroke{0, KEY_TAB, true}},
    {"Enter", KEY_ENTER, plain, Keystroke{13, KEY_ENTER, false}},
    {"Ctrl+Enter", KEY_ENTER, ctrl, Keystroke{10, KEY_ENTER, false}},
    {"Backspace", KEY_BACKSPACE, plain, Keystroke{8, KEY_BACKSPACE, false}},
    {"Ctrl+Backspace", KEY_BACKSPACE, ctrl, Keystroke{127, KEY_BACKSPACE, false}},
    {"Ctrl+2", KEY_2, ctrl, Keystroke{0, KEY_2, false}},
    {"Ctrl+[", KEY_LEFTBRACE, ctrl, Keystroke{27, KEY_LEFTBRACE, false}},
    {"Up", 72, plain, Keystroke{0, 72, false}},
    {"Down", 80, plain, Keystroke{0, 80, false}},
    {"PgUp", 73, plain, Keystroke{0, 73, false}},
    {"PgDn", 81, plain, Keystroke{0, 81, false}},
    {"Ins", 82, plain, Keystroke{0, 82, false}},
    {"Del", 83, plain, Keystroke{0, 83, false}},
    {"keypad *", KEY_KPASTERISK, plain, Keystroke{'*', KEY_KPASTERISK, false}},
    {"keypad +", KEY_KPPLUS, shift, Keystroke{'+', KEY_KPPLUS, true}},
    {"Alt before Ctrl: Ctrl+Alt+O", KEY_O, KeyModifiers{false, true, true}, Keystroke{0, KEY_O, false}},
    {"Ctrl before Shift: Ctrl+Shift+R", KEY_R, KeyModifiers{true, true, false}, Keystroke{18, KEY_R, true}},
    {"nothing for Alt+Tab", KEY_TAB, alt, std::nullopt},
    {"nothing for Ctrl+1", KEY_1, ctrl, std::nullopt},
    {"nothing for Alt+;", KEY_SEMICOLON, alt, std::nullopt},
    {"nothing for Ctrl+Up", 72, ctrl, std::nullopt},
    {"nothing for scan code 0", 0, plain, std::nullopt},
    {"nothing for an unknown scan code", 200, plain, std::nullopt},
};

// The table fixes an order among modifiers: Alt wins over Ctrl, and Ctrl over Shift. Ctrl+Shift+R
// thus gives 18 as Ctrl+R does, yet still records Shift as held. Function keys with a modifier
// move to runs of ten codes: F1 to F10 end at 93 with Shift, which starts at 84, and at 113 with
// Alt, which starts at 104.
TEST(PcKeystroke, GivesWhatTheBiosStores) {
    for (const KeystrokeCase& row : keystroke_cases) {
        EXPECT_EQ(describe(pc_keystroke(row.scan, row.modifiers)), describe(row.expected)) << row.name;
    }
}

TEST(PcKeystroke, CtrlLetterIsItsPlaceInTheAlphabet) {
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        const auto key = key_for_char(letter);
        // Must stop the test here, since the key is dereferenced below.
        ASSERT_TRUE(key) << letter;
        const auto typed = pc_keystroke(key->scan, ctrl);
        ASSERT_TRUE(typed) << letter;
        // 'a' gives 1 and 'z' gives 26, so Ctrl+M is 13, the same character as Enter; the scan
        // code checked next is what tells such keys apart.
        EXPECT_EQ(typed->ch, letter - 'a' + 1) << letter;
        EXPECT_EQ(typed->scan, key->scan) << letter;
    }
}

// Every printable character goes to a key and back to itself, so scripts and the window agree.
TEST(KeyForChar, TypesEveryPrintableCharacter) {
    // Counts in int from 32 to 126, 95 characters, so failures print the number and the result
    // compares without a char's sign getting in the way.
    for (int ch = ' '; ch <= '~'; ++ch) {
        const auto key = key_for_char(static_cast<char>(ch));
        ASSERT_TRUE(key) << "character " << ch;
        // Passes on the Shift state that key_for_char asked for. For '!' that is the 1 key with
        // Shift; without it the key would give '1'.
        const auto typed = pc_keystroke(key->scan, KeyModifiers{key->shift, false, false});
        ASSERT_TRUE(typed) << "character " << ch;
        EXPECT_EQ(typed->ch, ch) << "character " << ch;
    }
}

TEST(KeyForChar, KnowsTheMainKeysAndNothingOutsidePrintableAscii) {
    // An empty scan means that no key types the character; shift is then not compared.
    struct Case {
        char ch = 0;
        std::optional<std::uint8_t> scan;
        bool shift = false;
    };
    const Case cases[] = {
        {'a', KEY_A, false},
        {'A', KEY_A, true},
        {'0', KEY_0, false},
        {')', KEY_0, true},
        {'-', KEY_MINUS, false},
        {'+', KEY_EQUAL, true},
        {'*', KEY_8, true},
        {' ', KEY_SPACE, false},
        {'\\', KEY_BACKSLASH, false},
        {'~', KEY_GRAVE, true},
        {'\t', std::nullopt, false},
        {'\r', std::nullopt, false},
        {'\x7f', std::nullopt, false},
        {static_cast<char>(0xEA), std::nullopt, false},
    };
    for (const Case& row : cases) {
        const auto key = key_for_char(row.ch);
        // Both sides must agree on whether there is a key before either is dereferenced. The
        // character is printed as a number because some of these are control characters.
        ASSERT_EQ(key.has_value(), row.scan.has_value()) << "character " << int(row.ch);
        if (key) {
            EXPECT_EQ(key->scan, *row.scan) << "character " << row.ch;
            EXPECT_EQ(key->shift, row.shift) << "character " << row.ch;
        }
    }
}

// Several names may lead to one key: "Prior" and "PgUp" both give 73. A single character names the
// key that types it, so "?" gives the slash key, and the Shift it needs is not part of the result.
// "F0" and "F11" mark the limits on either side of F1 to F10, and a tab character is refused
// although the name "Tab" is known.
TEST(ScanCodeOfKeyName, KnowsScriptAndXdotoolNamesInAnyCase) {
    struct Case {
        const char* name = "";
        std::optional<std::uint8_t> scan;
    };
    const Case cases[] = {
        {"F1", KEY_F1},
        {"f10", KEY_F10},
        {"Esc", KEY_ESC},
        {"Escape", KEY_ESC},
        {"ESCAPE", KEY_ESC},
        {"Enter", KEY_ENTER},
        {"Return", KEY_ENTER},
        {"Tab", KEY_TAB},
        {"BackSpace", KEY_BACKSPACE},
        {"backspace", KEY_BACKSPACE},
        {"space", KEY_SPACE},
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
        {"minus", KEY_MINUS},
        {"equal", KEY_EQUAL},
        {"bracketleft", KEY_LEFTBRACE},
        {"bracketright", KEY_RIGHTBRACE},
        {"semicolon", KEY_SEMICOLON},
        {"apostrophe", KEY_APOSTROPHE},
        {"grave", KEY_GRAVE},
        {"backslash", KEY_BACKSLASH},
        {"comma", KEY_COMMA},
        {"period", KEY_DOT},
        {"slash", KEY_SLASH},
        {"a", KEY_A},
        {"Q", KEY_Q},
        {"5", KEY_5},
        {"?", KEY_SLASH},
        {"=", KEY_EQUAL},
        {"F11", std::nullopt},
        {"F0", std::nullopt},
        {"", std::nullopt},
        {"Spacebar", std::nullopt},
        {"Shift", std::nullopt},
        {"\t", std::nullopt},
    };
    for (const Case& row : cases) {
        // Compares optionals whole, so an unknown name passes when both are empty. The quotes make
        // the empty name visible in a failure.
        EXPECT_EQ(scan_code_of_key_name(row.name), row.scan) << '"' << row.name << '"';
    }
}

}  // namespace
}  // namespace quib::test
