// The program's state in a fresh working folder with the setup file and every part model.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "core/program_state.h"
#include "files/circuit_file.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_platform.h"

namespace quib::test {

// The program's state over the test platform in a fresh working folder whose data folder
// holds the shipped setup file, with every part model and the message hooks (recording what
// they show); the arena is
// left for start-up to obtain.
class ShellTest : public ::testing::Test {
protected:
    ShellTest();
    ~ShellTest() override;

    // A new platform, program state and circuit file; the platform's general heap has the
    // given free bytes.
    void use_free_memory(std::size_t heap_free_bytes);

    // Writes a file into the working folder.
    void write_file(const std::string& name, std::string_view text) const;
    // Queues the keys of a key script.
    void queue_keys(std::string_view keys);
    const Screen& screen() const { return test_platform->platform.screen; }
    std::string text_row(int row) const { return test_platform->text_row(row); }

    TempFolder folder;
    std::filesystem::path previous_folder;
    std::unique_ptr<TestPlatform> test_platform;
    std::unique_ptr<ProgramState> state;
    CircuitFile file;
    // Every set of message lines shown, "line 1|line 2|line 3" a line.
    std::string shown;
};

}  // namespace quib::test
