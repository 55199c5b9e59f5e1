// The app tests' designs, in their data folder.
#pragma once

#include <string>

namespace quib::test {

// A design of the tests' data folder.
inline std::string design(const std::string& name) {
    return std::string(QUIB_ANALYZE_TEST_DATA) + "/" + name;
}

}  // namespace quib::test
