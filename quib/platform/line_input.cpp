// One line read at the console cursor with echo, Backspace, Esc and Enter.
#include "platform/line_input.h"

namespace quib {
namespace {

constexpr std::uint8_t backspace_key = 8;
constexpr std::uint8_t enter_key = 13;
constexpr std::uint8_t esc_key = 27;
constexpr std::uint8_t delete_char = 127;

// Codes from 128 to 255 count as typed characters too.
bool is_typed_character(std::uint8_t ch) {
    return ch >= ' ' && ch != delete_char;
}

// The line must not be empty. The console steps back, overwrites the character with a space and
// steps back again.
void erase_last(Console& console, std::string& line) {
    line.pop_back();
    console.write("\b \b");
}

}  // namespace

std::string read_line(Console& console, Keyboard& keyboard, std::size_t max_length) {
    std::string line;
    for (;;) {
        const std::uint8_t ch = keyboard.read_key();
        if (ch == 0) {
            // Without this second read the scan code would be taken for a character: F1 has 59,
            // which is ';'.
            keyboard.read_key();  // the scan code of an extended key, which has no use here
        } else if (ch == enter_key) {
            console.write("\r\n");
            return line;
        } else if (ch == backspace_key) {
            if (!line.empty()) {
                erase_last(console, line);
            }
        } else if (ch == esc_key) {
            while (!line.empty()) {
                erase_last(console, line);
            }
        } else if (is_typed_character(ch) && line.size() < max_length) {
            line.push_back(static_cast<char>(ch));
            console.write_char(ch);
        }
    }
}

}  // namespace quib
