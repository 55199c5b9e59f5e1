// The platform without a window: scripted keys, a virtual clock, silence, PNG screenshots.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/headless/key_script.h"

namespace quib {

struct HeadlessOptions {
    std::string key_script;             // the text of a key script (README.md)
    std::string final_screenshot_path;  // PNG of the last screen at shut-down; empty: none
    std::string clipboard_path{};       // what the program copies is written here; empty: kept
};

// The platform without a window: keys from a script, a virtual clock, silence, and PNG
// screenshots of exactly what the window would show.
class HeadlessBackend : public Backend {
public:
    // Null, with the script's error, when the key script is bad: refused before anything runs.
    static std::unique_ptr<HeadlessBackend> create(HeadlessOptions options, std::string& error);

    // The screen must stay alive while keys are polled: screenshots are taken from it.
    void present(const Screen& screen) override;
    // Keys only: the script's desktop events are passed over.
    bool poll_keys(KeyQueue& queue, int wait_ms) override;
    bool poll_input(InputQueue& queue, int wait_ms) override;
    // Kept for the script's pastes, and written to the clipboard file when there is one.
    void set_clipboard(std::string_view utf8) override;
    void set_title(std::string_view utf8) override;
    std::uint64_t now_ms() override;
    void sleep_ms(int ms) override;
    void tone_on(int hz) override;
    void tone_off() override;
    // Takes the screenshots the program did not wait for and the final one.
    void shut_down(const Screen& screen) override;

    // The clipboard (UTF-8) and the title the program set last.
    const std::string& clipboard() const;
    const std::string& title() const;
    // Frequency of the tone playing, 0 when silent.
    int tone_hz() const;
    // Messages of the screenshots that could not be written (each also went to stderr).
    const std::vector<std::string>& screenshot_errors() const;

private:
    HeadlessBackend(std::vector<ScriptStep> steps, HeadlessOptions options);
    // The screenshots and clipboard texts before the next input, carried out.
    void take_screenshots(const Screen& screen);
    void save(const Screen& screen, const std::string& path);

    std::vector<ScriptStep> steps_;
    std::size_t next_step_ = 0;
    std::string final_screenshot_path_;
    std::string clipboard_path_;
    std::string clipboard_;
    std::string title_;
    const Screen* presented_ = nullptr;
    std::uint64_t clock_ms_ = 0;
    // The program delayed since the last key it was given: a key may come in now.
    bool paused_ = false;
    int tone_hz_ = 0;
    std::vector<std::string> screenshot_errors_;
};

}  // namespace quib
