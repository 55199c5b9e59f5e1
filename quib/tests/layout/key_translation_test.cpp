// `translate_key`: the program's code for every key in every window.
#include <gtest/gtest.h>

#include <cstdint>

#include "core/program_state.h"
#include "screen/key_input.h"

namespace quib::test {
namespace {

// One key as the keyboard hands it over: the character (0 for an extended key, whose scan
// code follows) and the scan code with the Shift state.
struct Case {
    const char* name;
    int window;
    std::uint8_t code;
    bool extended;
    std::uint8_t scan_code;
    bool shift;
    std::uint8_t expected;
};

constexpr Case cases[] = {
    // The number row with Shift: fixed codes in the layout window, the keyboard's own elsewhere.
    {"Shift+3 (US #) in layout", window_layout, '#', false, 4, true, 35},
    {"Shift+3 (pound sign) in layout", window_layout, 156, false, 4, true, 35},
    {"Shift+3 (pound sign) in parts", window_parts, 156, false, 4, true, 156},
    {"Shift+2 (double quote) in layout", window_layout, '"', false, 3, true, 64},
    {"Shift+2 (double quote) in board", window_board, '"', false, 3, true, '"'},
    {"Shift+1 in layout", window_layout, '!', false, 2, true, 33},
    {"Shift+4 in layout", window_layout, '$', false, 5, true, 36},
    {"Shift+5 in layout keeps its character", window_layout, '%', false, 6, true, '%'},
    {"3 without Shift in layout", window_layout, '3', false, 4, false, '3'},
    // Extended keys: scan code + 128, nothing above 127.
    {"F1", window_parts, 0, true, 59, false, 187},
    {"F10", window_layout, 0, true, 68, false, 196},
    {"Del", window_board, 0, true, 83, false, 211},
    {"scan code 127", window_parts, 0, true, 127, false, 255},
    {"scan code 128", window_parts, 0, true, 128, false, 0},
    {"scan code 130 (Alt+minus)", window_layout, 0, true, 130, false, 0},
    // The signs typed with Alt.
    {"Alt+O", window_parts, 0, true, 24, false, 234},
    {"Alt+D", window_board, 0, true, 32, false, 248},
    {"Alt+P", window_parts, 0, true, 25, false, 186},
    {"Alt+M in parts", window_parts, 0, true, 50, false, 230},
    {"Alt+M in board", window_board, 0, true, 50, false, 230},
    {"Alt+M in layout", window_layout, 0, true, 50, false, 230},
    {"Alt+M in plot", window_plot, 0, true, 50, false, 178},
    {"Alt+S in plot", window_plot, 0, true, 31, false, 230},
    {"Alt+S in parts", window_parts, 0, true, 31, false, 159},
    {"Shift+Alt+M in layout is the micro sign, not Shift+Down", window_layout, 0, true, 50, true, 230},
    // Shift with the arrows.
    {"Shift+Right", window_layout, 0, true, 77, true, 182},
    {"Shift+Left", window_layout, 0, true, 75, true, 180},
    {"Shift+Up", window_layout, 0, true, 72, true, 184},
    {"Shift+Down in layout", window_layout, 0, true, 80, true, 178},
    {"Shift+Down in plot", window_plot, 0, true, 80, true, 178},
    {"Right", window_layout, 0, true, 77, false, 205},
    {"Down", window_layout, 0, true, 80, false, 208},
    // Ordinary and control characters stay.
    {"Ctrl+E", window_layout, 5, false, 18, false, 5},
    {"Esc", window_plot, 27, false, 1, false, 27},
    {"ohm sign typed directly", window_parts, 234, false, 0, false, 234},
};

TEST(KeyTranslation, GivesTheProgramsCodeForEveryKey) {
    for (const Case& c : cases) {
        EXPECT_EQ(int{translate_key(c.window, c.code, c.extended, c.scan_code, c.shift)}, int{c.expected}) << c.name;
    }
}

}  // namespace
}  // namespace quib::test
