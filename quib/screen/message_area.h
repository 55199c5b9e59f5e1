// The message area: the three lines shown, a question asked, the beep, demonstration pauses.
#pragma once

#include <string>
#include <string_view>

namespace quib {

struct ProgramState;

// Writes the three message lines centred in the message area; beeps when a line has text and
// the user is at the keyboard; pauses in demonstration mode.
void draw_message(ProgramState& state);
// Clears the message area to black and empties the lines.
void erase_message(ProgramState& state);
// Prompts with two lines and "?" in the message area and reads one line of up to 127
// characters; in demonstration mode the answer is the next line of the demonstration input.
std::string ask(ProgramState& state, std::string_view line1, std::string_view line2);
// 250 Hz for 50 ms.
void beep(ProgramState& state);
// n steps of 10 ms; a key typed meanwhile waits 2 s, except S, which ends the demonstration
// with exit code 1.
void demo_pause(ProgramState& state, int steps);
// Graphics closed, text mode 3, exit code 1: the end of a demonstration.
[[noreturn]] void end_demonstration(ProgramState& state);

// Puts draw_message, erase_message, ask, beep and write_at where the core reaches them, so
// that show_message and clear_message of core/messages.h show on this screen.
void install_message_hooks(ProgramState& state);

}  // namespace quib
