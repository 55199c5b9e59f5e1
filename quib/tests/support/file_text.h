// The whole of a file a test reads back, byte for byte.
#pragma once

#include <fstream>
#include <iterator>
#include <string>

namespace quib::test {

// The file's bytes; empty when it cannot be read.
inline std::string file_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace quib::test
