// The three message lines every check reports through, and the one family of operations on them.
#pragma once

#include <array>
#include <initializer_list>
#include <string_view>

#include "core/short_string.h"

namespace quib {

// The three message lines every check reports through.
class MessageLines {
public:
    // Lines are numbered 1 to 3.
    std::string_view line(int k) const { return lines_[k - 1].view(); }
    void set(int k, std::string_view text) { lines_[k - 1].assign(text); }
    void clear() {
        for (MessageText& text : lines_) {
            text.clear();
        }
    }
    bool all_empty() const { return lines_[0].empty() && lines_[1].empty() && lines_[2].empty(); }

private:
    std::array<MessageText, 3> lines_{};
};

// The message box in text cells, inclusive.
struct MessageArea {
    int left = 32;
    int top = 11;
    int right = 49;
    int bottom = 13;
};

// Column at which a line of the given length is centred in the area.
// (A line too long for the screen starts at column 1.)
inline int centred_column(const MessageArea& area, int length) {
    const int column = (area.left + area.right - length) / 2;
    return column < 1 ? 1 : column;
}

// The message lines and where they are shown: the part of the state every check reports to.
struct MessageState {
    MessageLines messages;
    MessageArea message_area;
    int message_colour = 12;
    bool error_flag = false;
};

struct ProgramState;

// Up to three lines, first to last; lines not given are empty.
using MessageTexts = std::initializer_list<std::string_view>;

// The one way to report: every window, check and model uses these.
// The lines replace the three message lines; nothing is shown yet.
void set_message(MessageState& state, MessageTexts lines);
// The lines replace message lines first, first + 1, …; the others keep what they held, for a
// check that names its own lines within a message already there.
void set_message_lines(MessageState& state, int first, MessageTexts lines);
// The message lines shown in the message area now (through the shell's hook, if any).
void show_message(ProgramState& state);
// The message lines emptied and the message area cleared.
void clear_message(ProgramState& state);
// The message lines shown for round(seconds·1000) ms, then cleared.
void show_message_for(ProgramState& state, double seconds);
// set_message, then show_message.
void show_lines(ProgramState& state, MessageTexts lines);
// A failed check: set_message and error_flag; the window shows the lines after the key.
void fail(MessageState& state, MessageTexts lines);
// A failed check that writes only its own lines: set_message_lines and error_flag.
void fail_lines(MessageState& state, int first, MessageTexts lines);

}  // namespace quib
