// Reals written with 17 significant digits, enough to read back the same double.
#pragma once

#include <charconv>
#include <string>

namespace quib {

// Appends a real with 17 significant digits, enough to read back the same double: the digits
// of printf's %.17g (not the shortest form, which would change the files), without its cost.
inline void append_real(std::string& text, double value) {
    char digits[32];
    const std::to_chars_result end =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 17);
    text.append(digits, end.ptr);
}

}  // namespace quib
