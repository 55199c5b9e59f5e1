#pragma once

#include <cstdio>
#include <string>

namespace quib {

// A real with 17 significant digits, enough to read back the same double.
inline std::string real_text(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

}  // namespace quib
