// The shell fixture's free memory, files and queued keys.
#include "tests/shell/shell_fixture.h"

#include <fstream>

#include "models/part_models.h"
#include "platform/headless/key_script.h"
#include "screen/message_area.h"

namespace quib::test {

// Gives each test a temporary working folder and a program state over a headless platform. The
// constructor enters the folder, copies in the setup file and calls use_free_memory, which a test
// may call again for another heap size. That call replaces the platform, state and circuit file
// and clears the recorded messages, so keys must be queued after it.
ShellTest::ShellTest() {
    previous_folder = std::filesystem::current_path();
    std::filesystem::current_path(folder.file(""));
    std::filesystem::create_directory(folder.file("data"));
    std::filesystem::copy_file(QUIB_SHIPPED_SETUP, folder.file("data/setup.qib"));
    use_free_memory(4u << 20);
}

void ShellTest::use_free_memory(std::size_t heap_free_bytes) {
    PlatformOptions options = TestPlatform::small_options();
    options.heap_free_bytes = heap_free_bytes;
    // The old state goes first, because it was built on the platform that the next line destroys.
    state.reset();
    test_platform = std::make_unique<TestPlatform>(options);
    state = std::make_unique<ProgramState>(test_platform->platform);
    install_message_hooks(*state);
    // Set after install_message_hooks so that this recording version is the one in force; it still
    // draws the message.
    state->hooks.show_message = [this](ProgramState& s) {
        if (!s.messages.all_empty()) {
            shown += std::string(s.messages.line(1)) + "|" + std::string(s.messages.line(2)) + "|" +
                     std::string(s.messages.line(3)) + "\n";
        }
        draw_message(s);
    };
    add_part_kinds(state->part_kinds);
    shown.clear();
    file = CircuitFile{};
    file.data_folder = folder.file("data");
}

ShellTest::~ShellTest() {
    std::filesystem::current_path(previous_folder);
}

void ShellTest::write_file(const std::string& name, std::string_view text) const {
    std::ofstream(folder.file(name), std::ios::binary) << text;
}

void ShellTest::queue_keys(std::string_view keys) {
    const KeyScript script = parse_key_script(keys);
    ASSERT_TRUE(script.error.empty()) << script.error;
    for (const ScriptStep& step : script.steps) {
        test_platform->backend.pending_keys.push_back(step.key);
    }
}

}  // namespace quib::test
