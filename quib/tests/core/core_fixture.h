// A program state over the test platform with its arena obtained, for the core's tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "core/arena.h"
#include "core/program_state.h"
#include "tests/support/test_platform.h"

namespace quib::test {

// A program state over the test platform with its arena obtained.
class CoreTest : public ::testing::Test {
protected:
    explicit CoreTest(std::size_t arena_bytes = 1u << 20) {
        PlatformOptions options = TestPlatform::small_options();
        options.arena_bytes = arena_bytes;
        test_platform = std::make_unique<TestPlatform>(options);
        state = std::make_unique<ProgramState>(test_platform->platform);
        arena_init(*state);
    }

    // Declared before the state so that it is destroyed after it.
    std::unique_ptr<TestPlatform> test_platform;
    std::unique_ptr<ProgramState> state;
};

}  // namespace quib::test
