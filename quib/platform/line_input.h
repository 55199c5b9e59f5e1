// Reading one line at the console cursor with the console's line editing.
#pragma once

#include <cstddef>
#include <string>

#include "platform/console.h"
#include "platform/keyboard.h"

namespace quib {

// Reads one line at the console cursor with the console's line editing: characters are
// echoed, Backspace removes the last one, Esc clears the line, Enter ends it (a line end
// is echoed). At most max_length characters are taken; extended keys are ignored.
std::string read_line(Console& console, Keyboard& keyboard, std::size_t max_length);

}  // namespace quib
