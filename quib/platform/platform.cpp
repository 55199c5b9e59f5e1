// The platform's end of the program: the text screen left on the console and the exit.
#include "platform/platform.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "platform/font.h"

namespace quib {
namespace {

bool is_blank(std::uint8_t ch) {
    return ch == ' ' || ch == 0;
}

// The text screen as DOS leaves it on the console: trailing blanks and empty rows dropped.
std::string text_screen_as_utf8(const Screen& screen) {
    std::string text;
    std::size_t kept_length = 0;
    for (int row = 1; row <= text_rows; ++row) {
        int last_column = text_columns;
        while (last_column >= 1 && is_blank(screen.cell(last_column, row).ch)) {
            --last_column;
        }
        for (int column = 1; column <= last_column; ++column) {
            const std::uint8_t ch = screen.cell(column, row).ch;
            append_utf8(text, ch == 0 ? U' ' : cp437_to_unicode(ch));
        }
        text.push_back('\n');
        if (last_column >= 1) {
            kept_length = text.size();
        }
    }
    text.resize(kept_length);
    return text;
}

}  // namespace

Platform::Platform(Backend& backend_in, PlatformOptions options)
    : backend(backend_in),
      graphics(screen),
      console(screen),
      keyboard(backend_in, screen,
               [this] {
                   // A normal end, as after a confirmed Esc; the screen is left as it was, so
                   // that the final screenshot shows what the program showed last.
                   end_program(0);
               }),
      clock(backend_in, screen),
      sound(backend_in),
      dos(options.arena_bytes, options.heap_free_bytes),
      printer(std::move(options.printer_path)),
      exit_hook([](int code) { std::exit(code); }) {}

void Platform::end_program(int exit_code) {
    backend.shut_down(screen);
    if (!screen.graphics_active) {
        const std::string text = text_screen_as_utf8(screen);
        std::fwrite(text.data(), 1, text.size(), stdout);
    }
    std::fflush(stdout);
    exit_hook(exit_code);
    std::_Exit(exit_code);
}

}  // namespace quib
