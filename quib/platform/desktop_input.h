// What a desktop window gives beside keys: clicks, the wheel, the clipboard, a dropped file.
#pragma once

#include <deque>
#include <string>
#include <variant>

#include "platform/keystroke.h"

namespace quib {

// One input of the desktop that no PC keyboard gives. Points are in pixels of the program's
// own screen (640×480 or 640×350), whatever the window's size.
struct DesktopEvent {
    enum class Kind {
        click,  // the left button at (x_px, y_px)
        wheel,  // steps notches, positive away from the user
        copy,   // Ctrl+Shift+C: the program puts its text on the clipboard
        paste,  // Ctrl+Shift+V: text holds the clipboard (UTF-8)
        drop,   // text holds the path of a file dropped on the window
        close,  // the window's close button
    };
    Kind kind = Kind::click;
    int x_px = 0;
    int y_px = 0;
    int steps = 0;
    std::string text{};
    // A drop the program has already passed on to the window that reads files.
    bool passed_on = false;
    friend bool operator==(const DesktopEvent&, const DesktopEvent&) = default;
};

// Keys and desktop events in the order they came.
using Input = std::variant<Keystroke, DesktopEvent>;
using InputQueue = std::deque<Input>;

}  // namespace quib
