// The PC keystrokes one SDL event stands for.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/keystroke.h"
#include "platform/pc_keys.h"

namespace quib {

// What the translation remembers between events: printable characters arrive as text
// events after the key-down that typed them and take its scan code and modifiers.
struct KeyTranslationState {
    KeyModifiers modifiers{};    // as of the latest key event
    std::uint8_t text_scan = 0;  // PC scan code of the latest key-down that will type text
};

// The PC keystrokes one SDL event stands for. Keys that type no text (F-keys, arrows, Esc,
// Enter, any key with Ctrl or Alt) give their keystroke at key-down; printable characters
// come from text events only, so a key never counts twice. Closing the window gives Esc,
// for the program to ask before it ends.
std::vector<Keystroke> translate_event(const SDL_Event& event, KeyTranslationState& state);

}  // namespace quib
