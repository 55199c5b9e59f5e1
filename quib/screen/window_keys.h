// Esc, F5 and F10, the help lines and the window labels that every window shares.
#pragma once

#include <functional>
#include <span>
#include <string_view>

#include "screen/key_input.h"

namespace quib {

struct ProgramState;

// What a window draws for the help toggle, and how it reads a key (the layout window's keys
// may come from the key log).
struct WindowViews {
    std::function<void(ProgramState&)> draw_help;
    std::function<void(ProgramState&)> draw_fields;
    std::function<void(ProgramState&)> read_key = get_key;
};

// One line of a window's help text: the key in colour 15, what it does in colour 7.
struct HelpLine {
    std::string_view key;
    std::string_view text;
};
// The help lines over the plot fields' area: the first seven on the VGA screen, all nine on
// EGA.
void draw_help_lines(ProgramState& state, std::span<const HelpLine> lines);

// Esc: asks for a second Esc, read with read_key; on any other key last_key becomes 0 and the
// window goes on.
void confirm_exit(ProgramState& state, const std::function<void(ProgramState&)>& read_key = get_key);
// Esc, F5 and F10, which every window carries out alike; false for any other key.
bool shared_window_key(ProgramState& state, const WindowViews& views);
// F10: the window's help in place of its fields, or its fields again; flips help_shown.
void toggle_help(ProgramState& state, const WindowViews& views);
// F5: the background colour between black and colour 1.
void toggle_background(ProgramState& state);

// Writes "F" and the window number in colour 15 over the label (the active window), or the
// label's first three characters in the window's colour again.
void highlight_window_label(ProgramState& state, int window);
void unhighlight_window_label(ProgramState& state, int window);

}  // namespace quib
