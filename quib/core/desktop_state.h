// What the active window does with the desktop's mouse, clipboard and files, and the title.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace quib {

struct ProgramState;

// What the active window does with the desktop's input beyond keys; it fills these in when it
// is entered. Any may be empty: the input then does nothing (a copy or a paste beeps).
struct WindowDesktopActions {
    // A click at a pixel of the window's area that hits none of its fields.
    std::function<void(ProgramState&, int x_px, int y_px)> click;
    // Ctrl+Shift+C: the text to copy, in code page 437; empty when there is nothing to copy.
    std::function<std::string(ProgramState&)> copy_text;
    // Whether the window's current field takes a character typed into it (Ctrl+Shift+V).
    std::function<bool(std::uint8_t)> takes;
    // The wheel steps as these keys do (0: the wheel does nothing here).
    std::uint8_t wheel_up_scan = 0;
    std::uint8_t wheel_down_scan = 0;
    // A dropped file is read here, as Ctrl+R reads one.
    bool reads_files = false;
};

struct DesktopState {
    WindowDesktopActions actions;
    // The design's name for the title; empty: the title is the program's name alone.
    std::function<std::string(const ProgramState&)> design_name;
    // The board fields, parts rows and layout as last saved, read or erased.
    std::string saved_design;
    std::string title;  // as last set, UTF-8
    // A dropped file waiting for Ctrl+R's question, which takes it as the answer.
    std::string dropped_file;
    // Esc came from the window's close button.
    bool close_asked = false;
    // A question reads the next key: the desktop's events wait.
    bool asking = false;
};

// The board fields, parts rows and layout are what they were when last saved, read or erased.
void mark_design_saved(ProgramState& state);
bool design_unsaved(const ProgramState& state);
// "QUIB — NAME", marked while the design has changes not saved; in UTF-8.
std::string window_title(const ProgramState& state);

}  // namespace quib
