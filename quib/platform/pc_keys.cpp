// The BIOS's key translation table, and the key names of scripts and xdotool.
#include "platform/pc_keys.h"

#include <cctype>
#include <string>

namespace quib {
namespace {

// What the BIOS stores for one key and modifier: a character code (0 for an extended key)
// and a scan code, which is the key's own one unless given.
struct Code {
    // Wider than a byte so that -1 stays apart from 0, which is a real stored code.
    int ch = -1;  // -1: the BIOS stores nothing
    // 0 stands for the row's own scan code: Alt+1 is {0, 120} and stores 120, while Alt+Q is {0}
    // and stores 16.
    std::uint8_t scan = 0;
};
constexpr Code none{};

// One key of the BIOS translation table. Alt is looked at first, then Ctrl, then Shift.
struct KeyRow {
    // Must be unique in the table, since find_row stops at the first match.
    std::uint8_t scan = 0;
    // key_for_char searches this column and the shifted one as well, so a change here also changes
    // which key types a character.
    Code plain;
    Code shifted;
    Code ctrl;
    Code alt;
};

// The keypad's *, − and + come last, so key_for_char finds the main keys first.
constexpr KeyRow key_rows[] = {
    {1, {27}, {27}, {27}, {27}},
    {2, {'1'}, {'!'}, none, {0, 120}},
    {3, {'2'}, {'@'}, {0}, {0, 121}},  // Ctrl+2 types NUL
    {4, {'3'}, {'#'}, none, {0, 122}},
    {5, {'4'}, {'$'}, none, {0, 123}},
    {6, {'5'}, {'%'}, none, {0, 124}},
    {7, {'6'}, {'^'}, {30}, {0, 125}},
    {8, {'7'}, {'&'}, none, {0, 126}},
    {9, {'8'}, {'*'}, none, {0, 127}},
    {10, {'9'}, {'('}, none, {0, 128}},
    {11, {'0'}, {')'}, none, {0, 129}},
    {12, {'-'}, {'_'}, {31}, {0, 130}},
    {13, {'='}, {'+'}, none, {0, 131}},
    {14, {8}, {8}, {127}, none},
    {15, {9}, {0}, none, none},
    {16, {'q'}, {'Q'}, {17}, {0}},
    {17, {'w'}, {'W'}, {23}, {0}},
    {18, {'e'}, {'E'}, {5}, {0}},
    {19, {'r'}, {'R'}, {18}, {0}},
    {20, {'t'}, {'T'}, {20}, {0}},
    {21, {'y'}, {'Y'}, {25}, {0}},
    {22, {'u'}, {'U'}, {21}, {0}},
    {23, {'i'}, {'I'}, {9}, {0}},
    {24, {'o'}, {'O'}, {15}, {0}},
    {25, {'p'}, {'P'}, {16}, {0}},
    {26, {'['}, {'{'}, {27}, none},
    {27, {']'}, {'}'}, {29}, none},
    {28, {13}, {13}, {10}, none},
    {30, {'a'}, {'A'}, {1}, {0}},
    {31, {'s'}, {'S'}, {19}, {0}},
    {32, {'d'}, {'D'}, {4}, {0}},
    {33, {'f'}, {'F'}, {6}, {0}},
    {34, {'g'}, {'G'}, {7}, {0}},
    {35, {'h'}, {'H'}, {8}, {0}},
    {36, {'j'}, {'J'}, {10}, {0}},
    {37, {'k'}, {'K'}, {11}, {0}},
    {38, {'l'}, {'L'}, {12}, {0}},
    {39, {';'}, {':'}, none, none},
    {40, {'\''}, {'"'}, none, none},
    {41, {'`'}, {'~'}, none, none},
    {43, {'\\'}, {'|'}, {28}, none},
    {44, {'z'}, {'Z'}, {26}, {0}},
    {45, {'x'}, {'X'}, {24}, {0}},
    {46, {'c'}, {'C'}, {3}, {0}},
    {47, {'v'}, {'V'}, {22}, {0}},
    {48, {'b'}, {'B'}, {2}, {0}},
    {49, {'n'}, {'N'}, {14}, {0}},
    {50, {'m'}, {'M'}, {13}, {0}},
    {51, {','}, {'<'}, none, none},
    {52, {'.'}, {'>'}, none, none},
    {53, {'/'}, {'?'}, none, none},
    {57, {' '}, {' '}, {' '}, {' '}},
    {59, {0}, {0, 84}, {0, 94}, {0, 104}},
    {60, {0}, {0, 85}, {0, 95}, {0, 105}},
    {61, {0}, {0, 86}, {0, 96}, {0, 106}},
    {62, {0}, {0, 87}, {0, 97}, {0, 107}},
    {63, {0}, {0, 88}, {0, 98}, {0, 108}},
    {64, {0}, {0, 89}, {0, 99}, {0, 109}},
    {65, {0}, {0, 90}, {0, 100}, {0, 110}},
    {66, {0}, {0, 91}, {0, 101}, {0, 111}},
    {67, {0}, {0, 92}, {0, 102}, {0, 112}},
    {68, {0}, {0, 93}, {0, 103}, {0, 113}},
    // Shift leaves the grey cursor keys as they are.
    {71, {0}, {0}, {0, 119}, none},
    {72, {0}, {0}, none, none},
    {73, {0}, {0}, {0, 132}, none},
    {75, {0}, {0}, {0, 115}, none},
    {77, {0}, {0}, {0, 116}, none},
    {79, {0}, {0}, {0, 117}, none},
    {80, {0}, {0}, none, none},
    {81, {0}, {0}, {0, 118}, none},
    {82, {0}, {0}, none, none},
    {83, {0}, {0}, none, none},
    {55, {'*'}, {'*'}, none, none},
    {74, {'-'}, {'-'}, none, none},
    {78, {'+'}, {'+'}, none, none},
};

// The rows are not sorted, as the keypad's come last, so the search is linear. Keys without a row,
// such as scan code 42, give null.
const KeyRow* find_row(std::uint8_t scan_code) {
    for (const KeyRow& row : key_rows) {
        if (row.scan == scan_code) {
            return &row;
        }
    }
    return nullptr;
}

struct KeyName {
    // Has to be lower case, because the name looked up is lowered before it is compared and this
    // one is not.
    std::string_view name;
    std::uint8_t scan = 0;
};

// Names of keys that type no character, and xdotool's names of the punctuation keys.
constexpr KeyName key_names[] = {
    {"esc", scan::esc},
    {"escape", scan::esc},
    {"enter", scan::enter},
    {"return", scan::enter},
    {"tab", scan::tab},
    {"backspace", scan::backspace},
    {"space", scan::space},
    {"up", scan::up},
    {"down", scan::down},
    {"left", scan::left},
    {"right", scan::right},
    {"home", scan::home},
    {"end", scan::end},
    {"prior", scan::page_up},
    {"pgup", scan::page_up},
    {"pageup", scan::page_up},
    {"next", scan::page_down},
    {"pgdn", scan::page_down},
    {"pagedown", scan::page_down},
    {"insert", scan::insert},
    {"ins", scan::insert},
    {"delete", scan::del},
    {"del", scan::del},
    {"f1", 59},
    {"f2", 60},
    {"f3", 61},
    {"f4", 62},
    {"f5", 63},
    {"f6", 64},
    {"f7", 65},
    {"f8", 66},
    {"f9", 67},
    {"f10", 68},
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
};

std::string lower_case(std::string_view text) {
    std::string lower(text);
    for (char& ch : lower) {
        // std::tolower is undefined for negative values other than EOF, which a plain char above
        // 127 can be, hence the cast to unsigned char.
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    return lower;
}

}  // namespace

std::optional<Keystroke> pc_keystroke(std::uint8_t scan_code, KeyModifiers modifiers) {
    const KeyRow* row = find_row(scan_code);
    if (row == nullptr) {
        return std::nullopt;
    }
    // One column is chosen and the other modifiers have no say in the code: Ctrl+Shift+Left reads
    // the ctrl column and stores 0 and 115.
    const Code& code = modifiers.alt     ? row->alt
                       : modifiers.ctrl  ? row->ctrl
                       : modifiers.shift ? row->shifted
                                         : row->plain;
    // An empty entry does not fall back to the plain column, so Ctrl+1 types nothing rather than
    // '1'.
    if (code.ch < 0) {
        return std::nullopt;
    }
    // The Shift state is passed on even when Alt or Ctrl chose the column. Shift+F1 gives {0, 84,
    // true}, and Alt+Shift+A gives {0, 30, true}.
    return Keystroke{static_cast<std::uint8_t>(code.ch), code.scan != 0 ? code.scan : scan_code, modifiers.shift};
}

std::optional<std::uint8_t> scan_code_of_key_name(std::string_view name) {
    // A single character is looked up by what it types, and the need for Shift is lost: "a" and
    // "A" both give 30, and "!" gives 2 just as "1" does.
    if (name.size() == 1) {
        if (const auto key = key_for_char(name.front())) {
            return key->scan;
        }
        return std::nullopt;
    }
    // An empty name also comes this way and matches no entry, so it gives no scan code.
    const std::string lower = lower_case(name);
    for (const KeyName& key : key_names) {
        if (key.name == lower) {
            return key.scan;
        }
    }
    return std::nullopt;
}

std::optional<KeyForChar> key_for_char(char ch) {
    // Without this bound, control characters would match the table, 27 finding the Esc row and 13
    // the Enter row. Bytes above 127 are turned away whether char is signed or not.
    if (ch < ' ' || ch > '~') {
        return std::nullopt;
    }
    // The first row that matches wins, so '*' gives key 8 with Shift (scan 9) and not the keypad's
    // 55, and '-' gives 12 and not 74.
    for (const KeyRow& row : key_rows) {
        // The plain column is tried first, so a key that types the same either way, such as the
        // space bar, is reported as needing no Shift.
        if (row.plain.ch == ch) {
            return KeyForChar{row.scan, false};
        }
        if (row.shifted.ch == ch) {
            return KeyForChar{row.scan, true};
        }
    }
    // The table now has a key for each character from space to '~', so this is reached only if a
    // row is removed or changed.
    return std::nullopt;
}

}  // namespace quib
