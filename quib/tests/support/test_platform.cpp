// The fake backend's key polls and the test platform's helpers.
#include "tests/support/test_platform.h"

namespace quib::test {

// Feeds the program from queues filled beforehand, handing over at most one pending entry a call,
// and keeps time by a counter instead of real waiting. Input events go out before plain keys on
// polls that wait.
bool FakeBackend::poll_keys(KeyQueue& queue, int wait_ms) {
    if (keys_only_while_waiting && wait_ms == 0 && !pending_keys.empty()) {
        return true;
    }
    if (pending_keys.empty()) {
        // With no key left the whole wait passes at once: a wait of 50 moves the clock on by 50
        // ms.
        clock_ms += static_cast<std::uint64_t>(wait_ms);
        return false;
    }
    queue.push_back(pending_keys.front());
    pending_keys.pop_front();
    return true;
}

bool FakeBackend::poll_input(InputQueue& queue, int wait_ms) {
    if (!pending_input.empty() && wait_ms > 0) {
        queue.push_back(pending_input.front());
        pending_input.pop_front();
        return true;
    }
    // A poll with no wait comes here even while input is pending.
    return Backend::poll_input(queue, wait_ms);
}

PlatformOptions TestPlatform::small_options() {
    PlatformOptions options;
    options.arena_bytes = 4u << 20;
    return options;
}

TestPlatform::TestPlatform(PlatformOptions options) : platform(backend, std::move(options)) {
    // Throwing unwinds out of the program's code, so exit_code_of can catch the code.
    platform.exit_hook = [](int code) { throw ProgramExit{code}; };
}

void TestPlatform::type_text(const std::string& text) {
    for (const char ch : text) {
        backend.pending_keys.push_back(Keystroke{static_cast<std::uint8_t>(ch), 0, false});
    }
}

std::string TestPlatform::text_row(int row) const {
    std::string text;
    for (int column = 1; column <= text_columns; ++column) {
        text.push_back(static_cast<char>(platform.screen.cell(column, row).ch));
    }
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

}  // namespace quib::test
