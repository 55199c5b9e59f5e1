// The run without a window: keys handed out from the script, the virtual clock, screenshots.
#include "platform/headless/headless_backend.h"

#include <cstdio>
#include <utility>
#include <variant>

#include "platform/headless/png_file.h"
#include "platform/text_files.h"

namespace quib {

std::unique_ptr<HeadlessBackend> HeadlessBackend::create(HeadlessOptions options, std::string& error) {
    KeyScript script = parse_key_script(options.key_script);
    if (!script.error.empty()) {
        error = "key script " + script.error;
        return nullptr;
    }
    return std::unique_ptr<HeadlessBackend>(new HeadlessBackend(std::move(script.steps), std::move(options)));
}

HeadlessBackend::HeadlessBackend(std::vector<ScriptStep> steps, HeadlessOptions options)
    : steps_(std::move(steps)),
      final_screenshot_path_(std::move(options.final_screenshot_path)),
      clipboard_path_(std::move(options.clipboard_path)) {}

namespace {

// Steps that give the program nothing to read: they are carried out before the next input.
bool gives_no_input(const ScriptStep& step) {
    return step.kind == ScriptStep::Kind::screenshot || step.kind == ScriptStep::Kind::clipboard;
}

}  // namespace

void HeadlessBackend::present(const Screen& screen) {
    presented_ = &screen;
}

// The script's user types a key when the program waits for one: in a poll that waits, or
// after a delay. A poll that does not wait, such as the sweep's look for h between two
// points, takes only a key typed ahead; the others stay for the next wait, as they would
// for a user who watches the screen. A screenshot step is taken when the key after it is
// handed out, so it shows what the program made of the keys before.
bool HeadlessBackend::poll_keys(KeyQueue& queue, int wait_ms) {
    InputQueue input;
    const bool more = poll_input(input, wait_ms);
    for (const Input& item : input) {
        if (const Keystroke* key = std::get_if<Keystroke>(&item)) {
            queue.push_back(*key);
        }
    }
    return more;
}

bool HeadlessBackend::poll_input(InputQueue& queue, int wait_ms) {
    static const Screen nothing_presented;
    const Screen& screen = presented_ != nullptr ? *presented_ : nothing_presented;
    const bool waiting = wait_ms > 0 || paused_;
    std::size_t key_step = next_step_;
    while (key_step < steps_.size() && gives_no_input(steps_[key_step])) {
        ++key_step;
    }
    if (key_step < steps_.size()) {
        if (!waiting && !steps_[key_step].typed_ahead) {
            return true;
        }
        take_screenshots(screen);
        ScriptStep& step = steps_[next_step_];
        if (step.kind == ScriptStep::Kind::key) {
            queue.push_back(step.key);
        } else {
            if (step.event.kind == DesktopEvent::Kind::paste) {
                step.event.text = clipboard_;
            }
            queue.push_back(step.event);
        }
        ++next_step_;
        paused_ = false;
        return true;
    }
    if (waiting) {
        take_screenshots(screen);
    }
    if (wait_ms > 0) {
        clock_ms_ += static_cast<std::uint64_t>(wait_ms);
    }
    return false;
}

std::uint64_t HeadlessBackend::now_ms() {
    return clock_ms_;
}

void HeadlessBackend::sleep_ms(int ms) {
    if (ms > 0) {
        clock_ms_ += static_cast<std::uint64_t>(ms);
        // The beep of a message is no pause to type in: the artwork beeps "Press h to halt"
        // just before its bands, which would take the script's next key as a halt key.
        paused_ = paused_ || tone_hz_ == 0;
    }
}

void HeadlessBackend::set_clipboard(std::string_view utf8) {
    clipboard_ = std::string(utf8);
    if (clipboard_path_.empty()) {
        return;
    }
    if (replace_file(clipboard_path_, clipboard_, wait_for_real) != ReplaceResult::written) {
        std::fprintf(stderr, "quib: cannot write the clipboard file %s\n", clipboard_path_.c_str());
    }
}

void HeadlessBackend::set_title(std::string_view utf8) {
    title_ = std::string(utf8);
}

const std::string& HeadlessBackend::clipboard() const {
    return clipboard_;
}

const std::string& HeadlessBackend::title() const {
    return title_;
}

void HeadlessBackend::tone_on(int hz) {
    tone_hz_ = hz;
}

void HeadlessBackend::tone_off() {
    tone_hz_ = 0;
}

void HeadlessBackend::shut_down(const Screen& screen) {
    // Screenshots after the last key the program read show the screen it ended with.
    for (; next_step_ < steps_.size(); ++next_step_) {
        if (steps_[next_step_].kind == ScriptStep::Kind::screenshot) {
            save(screen, steps_[next_step_].screenshot_path);
        }
    }
    if (!final_screenshot_path_.empty()) {
        save(screen, final_screenshot_path_);
    }
    presented_ = nullptr;
}

int HeadlessBackend::tone_hz() const {
    return tone_hz_;
}

const std::vector<std::string>& HeadlessBackend::screenshot_errors() const {
    return screenshot_errors_;
}

void HeadlessBackend::take_screenshots(const Screen& screen) {
    for (; next_step_ < steps_.size() && gives_no_input(steps_[next_step_]); ++next_step_) {
        if (steps_[next_step_].kind == ScriptStep::Kind::screenshot) {
            save(screen, steps_[next_step_].screenshot_path);
        } else {
            clipboard_ = steps_[next_step_].clipboard_text;
        }
    }
}

void HeadlessBackend::save(const Screen& screen, const std::string& path) {
    std::string error;
    if (!write_png(render_screen(screen), path, error)) {
        std::fprintf(stderr, "quib: %s\n", error.c_str());
        screenshot_errors_.push_back(std::move(error));
    }
}

}  // namespace quib
