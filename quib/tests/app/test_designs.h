// The app tests' designs and the texts the program wrote, read back.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace quib::test {

// A design of the tests' data folder.
inline std::string design(const std::string& name) {
    return std::string(QUIB_ANALYZE_TEST_DATA) + "/" + name;
}

// The whole file, or nothing when it cannot be read.
inline std::string text_of(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace quib::test
