// `get_key`: a key read in a window from the demonstration input or the keyboard.
#include "screen/key_input.h"

#include <charconv>
#include <istream>
#include <optional>
#include <string>
#include <system_error>

#include "core/program_state.h"
#include "screen/field_cursor.h"
#include "screen/message_area.h"

namespace quib {
namespace {

// The number at the start of a demonstration line (blanks before it allowed; whatever
// follows it is ignored); none when the line does not start with one or it is too large
// to be any key.
std::optional<long long> leading_number(const std::string& line) {
    const char* first = line.data();
    const char* last = first + line.size();
    while (first != last && (*first == ' ' || *first == '\t')) {
        ++first;
    }
    if (last - first >= 2 && first[0] == '+' && first[1] >= '0' && first[1] <= '9') {
        ++first;
    }
    long long value = 0;
    const auto [end, status] = std::from_chars(first, last, value);
    if (status != std::errc{} || end == first) {
        return std::nullopt;
    }
    return value;
}

void read_demonstration_key(ProgramState& state) {
    std::string line;
    while (state.demo_input != nullptr && std::getline(*state.demo_input, line)) {
        if (const std::optional<long long> number = leading_number(line)) {
            state.last_key = static_cast<std::uint8_t>(*number & 0xFF);
            return;
        }
    }
    end_demonstration(state);
}

}  // namespace

std::uint8_t read_translated_key(ProgramState& state) {
    Keyboard& keyboard = state.platform.keyboard;
    std::uint8_t code = keyboard.read_key();
    const bool extended = code == 0;
    if (extended) {
        code = keyboard.read_key();
    }
    return translate_key(state.current_window, code, extended, keyboard.last_scan_code(), keyboard.shift_held());
}

void get_key(ProgramState& state) {
    if (state.demonstration) {
        read_demonstration_key(state);
    } else {
        wait_with_field_cursor(state);
        state.last_key = read_translated_key(state);
    }
}

}  // namespace quib
