// The test platform: a fake backend with keys, a virtual clock, tones, and exits watched.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"
#include "platform/platform.h"

namespace quib::test {

// Thrown by the test platform's exit hook, so a test can watch the program end.
struct ProgramExit {
    int code = 0;
};

// Runs the action and returns the exit code it ended the program with (−1: it did not).
template <typename Action>
int exit_code_of(Action action) {
    try {
        action();
    } catch (const ProgramExit& exit) {
        return exit.code;
    }
    return -1;
}

// A backend with keys given up front, a virtual clock and a record of the tones played.
class FakeBackend : public Backend {
public:
    void present(const Screen& screen) override {
        ++presents;
        last_presented = screen;
        if (watch) {
            watch(screen);
        }
    }
    bool poll_keys(KeyQueue& queue, int wait_ms) override;
    // The pending input first (one a poll that waits: keys and desktop events in order), then
    // the pending keys.
    bool poll_input(InputQueue& queue, int wait_ms) override;
    void set_clipboard(std::string_view utf8) override { clipboard = std::string(utf8); }
    void set_title(std::string_view utf8) override { titles.emplace_back(utf8); }
    std::uint64_t now_ms() override { return clock_ms; }
    void sleep_ms(int ms) override { clock_ms += static_cast<std::uint64_t>(ms); }
    void tone_on(int hz) override { tones.push_back(hz); }
    void tone_off() override {}
    void shut_down(const Screen&) override { shut_down_called = true; }

    KeyQueue pending_keys;
    InputQueue pending_input;
    std::string clipboard;
    std::vector<std::string> titles;
    // Keys are typed only while the program waits for one, never during a look that does not
    // wait (such as the sweep's halt check), as from a user who waits for each result.
    bool keys_only_while_waiting = false;
    std::uint64_t clock_ms = 0;
    std::vector<int> tones;
    int presents = 0;
    Screen last_presented;
    // Sees every screen presented, for a test that looks at one shown only for a while.
    std::function<void(const Screen&)> watch;
    bool shut_down_called = false;
};

// A platform over the fake backend whose end_program throws ProgramExit.
struct TestPlatform {
    explicit TestPlatform(PlatformOptions options = small_options());
    static PlatformOptions small_options();

    // Queues characters as typed keys (US layout scan codes are not needed by the callers).
    void type_text(const std::string& text);
    // The text screen's row, trailing blanks cut.
    std::string text_row(int row) const;

    FakeBackend backend;
    Platform platform;
};

}  // namespace quib::test
