// A whole platform over the headless backend, as tests and batch runs use it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/headless/headless_backend.h"
#include "platform/platform.h"

namespace quib::test {

// Thrown by the exit hook of a HeadlessRun, so a test sees the program end.
struct HeadlessExit {
    int code = 0;
};

// The headless backend over a good script; a bad one fails the test and runs no keys.
inline std::unique_ptr<HeadlessBackend> headless_backend(const std::string& script,
                                                         const std::string& final_screenshot_path = "") {
    std::string error;
    auto backend = HeadlessBackend::create(HeadlessOptions{script, final_screenshot_path}, error);
    EXPECT_TRUE(backend) << error;
    return backend ? std::move(backend) : HeadlessBackend::create(HeadlessOptions{}, error);
}

// A whole platform over the headless backend, as the program runs in tests and batch modes.
struct HeadlessRun {
    explicit HeadlessRun(const std::string& script, const std::string& final_screenshot_path = "")
        : backend(headless_backend(script, final_screenshot_path)), platform(*backend, small_options()) {
        platform.exit_hook = [](int code) { throw HeadlessExit{code}; };
    }

    static PlatformOptions small_options() {
        PlatformOptions options;
        options.arena_bytes = 1u << 20;
        return options;
    }

    // The text screen's row, trailing blanks cut.
    std::string text_row(int row) const {
        std::string text;
        for (int column = 1; column <= text_columns; ++column) {
            text.push_back(static_cast<char>(platform.screen.cell(column, row).ch));
        }
        text.erase(text.find_last_not_of(' ') + 1);
        return text;
    }

    std::unique_ptr<HeadlessBackend> backend;
    Platform platform;
};

}  // namespace quib::test
