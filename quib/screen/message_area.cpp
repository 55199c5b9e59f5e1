// The message area drawn and cleared, `ask`, the beep and the demonstration's pauses.
#include "screen/message_area.h"

#include <algorithm>
#include <cmath>
#include <istream>

#include "core/fatal.h"
#include "core/program_state.h"
#include "platform/line_input.h"
#include "screen/colours.h"
#include "screen/text_cells.h"

namespace quib {
namespace {

// Draws and clears the message area, asks questions in it, beeps, and paces or stops a
// demonstration. The lines wait in state.messages and the area's corners in state.message_area;
// draw_message only reads both, while erase_message blanks the cells and empties the lines.
// Question answers come from the demonstration input or the keyboard, and ask erases the area
// before and after. install_message_hooks hands these functions to the core.
constexpr std::size_t answer_capacity = 127;

}  // namespace

void draw_message(ProgramState& state) {
    const MessageArea& area = state.message_area;
    // A line longer than the area (a long file name) shows its end, centred inside the area:
    // written whole it would run across the windows beside it and stay there once the area
    // is cleared.
    const auto widest = static_cast<std::size_t>(std::max(area.right - area.left, 1));
    // In an area from column 2 to 23, widest is 21: a text of 22 characters is written whole, one
    // of 23 or more keeps its last 21. Nothing is cleared here, so earlier text stays wherever the
    // new lines do not cover it.
    for (int k = 1; k <= 3; ++k) {
        std::string_view text = state.messages.line(k);
        if (text.size() > widest + 1) {
            text.remove_prefix(text.size() - widest);
        }
        if (!text.empty()) {
            write_at(state, centred_column(area, static_cast<int>(text.size())), area.top + k - 1, state.message_colour,
                     text);
        }
    }
    if (!state.messages.all_empty() && state.live_input) {
        beep(state);
    }
    if (state.demonstration) {
        demo_pause(state, 50);
    }
}

void erase_message(ProgramState& state) {
    const MessageArea& area = state.message_area;
    clear_cells(state, area.left, area.top, area.right, area.bottom);
    state.messages.clear();
}

std::string ask(ProgramState& state, std::string_view line1, std::string_view line2) {
    erase_message(state);
    const MessageArea& area = state.message_area;
    Console& console = state.platform.console;
    // This narrows the text window to the area; the closing erase_message widens it again through
    // clear_cells.
    console.set_window(area.left, area.top, area.right, area.bottom);
    console.set_text_colour(text_colour(state, 14));
    console.write(line1);
    console.write("\r\n");
    console.write(line2);
    console.write("\r\n");
    console.write("?");
    std::string answer;
    if (state.demonstration) {
        // When no line is left the answer stays empty. A carriage return at the end is dropped
        // because getline removes only the newline.
        if (state.demo_input != nullptr && std::getline(*state.demo_input, answer)) {
            if (!answer.empty() && answer.back() == '\r') {
                answer.pop_back();
            }
            answer.resize(std::min(answer.size(), answer_capacity));
        }
    } else {
        answer = read_line(console, state.platform.keyboard, answer_capacity);
    }
    erase_message(state);
    return answer;
}

void beep(ProgramState& state) {
    state.platform.sound.sound(250);
    state.platform.clock.delay_ms(50);
    state.platform.sound.no_sound();
}

void end_demonstration(ProgramState& state) {
    Platform& platform = state.platform;
    platform.graphics.close();
    platform.console.set_text_mode(text_mode_colour_80x25);
    platform.end_program(exit_demo_stopped);
}

void demo_pause(ProgramState& state, int steps) {
    Platform& platform = state.platform;
    for (int k = 0; k < steps; ++k) {
        // A key replaces its 10 ms step by 2 s, so 50 steps with one key last about 2.5 s.
        if (!platform.keyboard.key_waiting()) {
            platform.clock.delay_ms(10);
            continue;
        }
        const std::uint8_t key = platform.keyboard.read_key();
        if (key == 0) {
            // It must be taken out here: the scan code of Del is 83, the code of 'S', and would
            // end the demonstration if read as a key.
            platform.keyboard.read_key();  // the scan code of an extended key
        }
        if (key == 'S') {
            beep(state);
            end_demonstration(state);
        }
        platform.clock.delay_ms(2000);
    }
}

void install_message_hooks(ProgramState& state) {
    state.hooks.show_message = draw_message;
    state.hooks.clear_message = erase_message;
    state.hooks.ask = ask;
    state.hooks.beep = beep;
    state.hooks.write_text = write_at;
}

}  // namespace quib
