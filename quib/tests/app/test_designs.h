// The app tests' designs and the texts the program wrote, read back.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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

// The lines of a text, their line ends taken off.
inline std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

}  // namespace quib::test
