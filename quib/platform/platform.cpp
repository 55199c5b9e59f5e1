#include "platform/platform.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "platform/font.h"

namespace quib {
namespace {

void append_utf8(std::string& out, char32_t ch) {
    if (ch < 0x80) {
        out.push_back(static_cast<char>(ch));
    } else if (ch < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (ch >> 6)));
        out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
    } else if (ch < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (ch >> 12)));
        out.push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (ch >> 18)));
        out.push_back(static_cast<char>(0x80 | ((ch >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
    }
}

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
