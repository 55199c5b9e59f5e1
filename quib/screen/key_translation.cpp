// `translate_key`: the keyboard's codes to the program's, by window.
#include "core/complex.h"
#include "core/key_codes.h"
#include "core/program_state.h"
#include "models/description.h"
#include "screen/key_input.h"

namespace quib {
namespace {

constexpr std::uint8_t extended_offset = 128;

constexpr std::uint8_t code_of(char sign) {
    return static_cast<std::uint8_t>(sign);
}

// Scan codes 2 to 5 are the number-row keys 1 to 4; with Shift the layout window takes
// them as !, @, # and $ whatever character the keyboard layout puts on them.
constexpr std::uint8_t first_number_scan = 2;
constexpr std::uint8_t last_number_scan = 5;
constexpr std::uint8_t shifted_numbers[] = {33, 64, 35, 36};

struct Translation {
    std::uint8_t from = 0;
    std::uint8_t to = 0;
};

constexpr Translation shifted_arrows[] = {{key_code::right, key_code::shift_right},
                                          {key_code::left, key_code::shift_left},
                                          {key_code::up, key_code::shift_up},
                                          {key_code::down, key_code::shift_down}};

std::uint8_t extended_code(std::uint8_t scan_code) {
    return scan_code > 127 ? 0 : static_cast<std::uint8_t>(scan_code + extended_offset);
}

}  // namespace

std::uint8_t translate_key(int window, std::uint8_t code, bool extended, std::uint8_t scan_code, bool shift) {
    std::uint8_t key = extended ? extended_code(scan_code) : code;
    if (window == window_layout && shift && scan_code >= first_number_scan && scan_code <= last_number_scan) {
        key = shifted_numbers[scan_code - first_number_scan];
    }
    if (key == key_code::alt_o) {
        key = code_of(ohm_sign);
    } else if (key == key_code::alt_d) {
        key = code_of(degree_sign);
    }
    // The micro sign is Alt+S in the plot window, whose Alt+M is taken, and Alt+M elsewhere.
    if (window == window_plot ? key == key_code::alt_s_extended : key == key_code::alt_m) {
        key = code_of(micro_sign);
    }
    if (key == key_code::alt_p) {
        key = code_of(parallel_sign);
    }
    if (shift) {
        for (const Translation& arrow : shifted_arrows) {
            if (key == arrow.from) {
                key = arrow.to;
                break;
            }
        }
    }
    return key;
}

}  // namespace quib
