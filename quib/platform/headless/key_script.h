// Key scripts: the steps of keys and screenshots a headless run follows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/desktop_input.h"
#include "platform/keystroke.h"

namespace quib {

// One step of a key script: a keystroke to type, a desktop event (a click, the wheel, the
// clipboard's keys, a dropped file), a screenshot of the screen as it is when the program asks
// for the next key, or text put on the clipboard then (the format is described in README.md).
struct ScriptStep {
    enum class Kind { key, screenshot, event, clipboard };
    Kind kind = Kind::key;
    Keystroke key{};
    std::string screenshot_path;
    // A key typed while the program is still busy: a check that does not wait (the sweep's
    // look for h) takes it. Other keys wait until the program waits for one.
    bool typed_ahead = false;
    DesktopEvent event{};
    std::string clipboard_text{};  // UTF-8
    friend bool operator==(const ScriptStep&, const ScriptStep&) = default;
};

struct KeyScript {
    std::vector<ScriptStep> steps;
    // Empty when the script is good; otherwise names the line and the token, and steps is empty.
    std::string error;
};

KeyScript parse_key_script(std::string_view text);

// Reads a key script file; false with a message naming the file when it cannot be read.
bool load_key_script(const std::string& path, std::string& text, std::string& error);

}  // namespace quib
