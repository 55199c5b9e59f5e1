// A window's key, with the desktop's clicks, wheel, clipboard and dropped files carried out.
#pragma once

#include <optional>

#include "core/records.h"

namespace quib {

struct ProgramState;

// Sets last_key as get_key does; while the window waits, the desktop's events act: a click on
// another window's area gives that window's F-key, a click on a field of this one moves the
// field cursor there as the arrows do, any other click goes to the window's actions; the wheel
// types the window's wheel keys; Ctrl+Shift+C copies the window's text, Ctrl+Shift+V types
// the clipboard into the current field (what it cannot take is dropped, with the beep); a
// dropped .qib file is read by the parts window as Ctrl+R reads one (another window is left
// for it with F3 first); the close button gives Esc. The title follows the design.
// field_cursor: the current field's text cursor blinks while waiting (not in the layout).
void get_window_key(ProgramState& state, bool field_cursor = true);

// The window (1 layout … 4 board) whose area holds a pixel of the screen; none elsewhere.
int window_at(const ProgramState& state, int x_px, int y_px);
// The field of the current window's list under a pixel; null when none is.
PartEntry* field_at(const ProgramState& state, int x_px, int y_px);

}  // namespace quib
