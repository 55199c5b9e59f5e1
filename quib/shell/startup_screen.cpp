// The text-mode start-up screen: frame, system report, block cursor, one key.
#include "shell/startup_screen.h"

#include <cmath>
#include <string>
#include <string_view>

#include "core/fatal.h"
#include "core/key_codes.h"
#include "core/program_state.h"

namespace quib {
namespace {

// Paints the report with direct console calls and turns the one key that is read into a choice
// between going on and ending the program. show_startup_screen runs from top to bottom: clear,
// frame, report, cursor, key. Its two refusals, an old DOS and Esc, go through leave_text_screen,
// which does not return, so the code after each check can rely on it having passed. Positions are
// given as column, then row.
constexpr int frame_colour = 14;
constexpr int report_colour = 7;
constexpr int startup_message_colour = 15;
// The block cursor: black on light grey, blue ink.
constexpr std::uint8_t cursor_char = 219;
// 113 is 7 * 16 + 1: background 7, light grey, in the high half and foreground 1, blue, in the low
// half.
constexpr std::uint8_t cursor_attribute = 113;

void write_text(Console& console, int column, int row, std::string_view text) {
    console.go_to(column, row);
    console.write(text);
}

void draw_double_frame(Console& console) {
    console.set_text_colour(frame_colour);
    for (int row = 2; row <= 23; ++row) {
        console.put_char(2, row, 186);
        console.put_char(79, row, 186);
    }
    for (int column = 3; column <= 78; ++column) {
        console.put_char(column, 2, 205);
        console.put_char(column, 24, 205);
    }
    // The side loop starts at row 2 and has already put 186 at both top corners, so the corners
    // must be drawn after it.
    console.put_char(2, 2, 201);
    console.put_char(79, 2, 187);
    console.put_char(2, 24, 200);
    console.put_char(79, 24, 188);
    // The prompt's 47 characters replace the bottom edge from column 17 to 63, so it has to follow
    // the loop that draws the edge.
    write_text(console, 17, 24, " Press Esc to abort, any other key to run Quib ");
}

[[noreturn]] void leave_text_screen(ProgramState& state, std::string_view farewell) {
    Console& console = state.platform.console;
    // The farewell comes last, since clearing the screen would wipe it.
    console.set_text_mode(state.saved_text_mode);
    console.clear_screen();
    console.write(farewell);
    state.platform.end_program(exit_wrong_dos_or_aborted);
}

}  // namespace

const char* adapter_name(int driver) {
    switch (driver) {
    case ega_driver: return "EGA";
    case vga_driver: return "VGA";
    default: return "unknown";
    }
}

void show_startup_screen(ProgramState& state, std::size_t free_bytes) {
    Platform& platform = state.platform;
    Console& console = platform.console;
    console.clear_screen();
    draw_double_frame(console);

    console.set_text_colour(report_colour);
    write_text(console, 15, 17, "System Detected:            Operating Parameters:");
    const DosVersion dos = platform.dos.version();
    if (dos.major < 2) {
        leave_text_screen(state, "Incorrect DOS version\r\n");
    }
    write_text(console, 15, 19, "DOS version:  " + std::to_string(dos.major) + "." + std::to_string(dos.minor));
    // Rounds to the nearest whole k, halves upwards: 1536 bytes are 1.5 and show as 2k.
    const long kib = std::lround(static_cast<double>(free_bytes) / 1024.0);
    write_text(console, 43, 19, "Working memory:   " + std::to_string(kib) + "k");

    state.message_colour = startup_message_colour;
    console.set_text_colour(startup_message_colour);
    int driver = detect_driver;
    int mode = 0;
    platform.graphics.detect(driver, mode);
    write_text(console, 15, 20, std::string("Graphics:     ") + adapter_name(driver));
    write_text(console, 43, 20, "Protected mode");

    platform.screen.cell(64, 22) = TextCell{cursor_char, cursor_attribute};
    console.go_to(64, 22);
    Keyboard& keyboard = platform.keyboard;
    const std::uint8_t key = keyboard.read_key();
    // A function or arrow key arrives as 0 and then a second code. Reading that code here keeps it
    // from being taken for the next key; key stays 0, so such a key continues.
    if (key == 0) {
        keyboard.read_key();
    }
    if (key == key_code::esc) {
        leave_text_screen(state, "");
    }
}

}  // namespace quib
