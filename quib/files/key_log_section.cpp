// The recorded layout keys read and written; `append_key` records one.
#include <string>
#include <string_view>

#include "core/key_codes.h"
#include "core/layout_keys.h"
#include "core/number_format.h"
#include "core/program_state.h"
#include "files/sections.h"

namespace quib {
namespace {

// The name only helps a person reading the file: the reader takes the two numbers before it and
// ignores the rest of the line.
std::string key_name(std::uint8_t key) {
    switch (key) {
    case key_code::ctrl_n: return "  Ctrl-n";
    case '!': return "  shift-1";
    case '@': return "  shift-2";
    case '#': return "  shift-3";
    case '$': return "  shift-4";
    case '+': return "  shift-=";
    case key_code::shift_down: return "  shift-down";
    case key_code::shift_left: return "  shift-left";
    case key_code::shift_right: return "  shift-right";
    case key_code::shift_up: return "  shift-up";
    case key_code::up: return "  up";
    case key_code::left: return "  left";
    case key_code::right: return "  right";
    case key_code::down: return "  down";
    default: return std::string("  ") + static_cast<char>(key);
    }
}

}  // namespace

// Entries are numbered from 1: the count is raised first and is then the index of the new entry.
// The key itself comes from state.last_key, which the caller must have set.
void append_key(ProgramState& state, std::int16_t ordinal) {
    ++state.key_log_count;
    // On a full log the count is pulled back to the capacity, so the write below stays in range
    // and replaces the last entry.
    if (state.key_log_count >= key_log_capacity + 1) {
        state.key_log_count = key_log_capacity;
        show_lines(state, {"Circuit is too", "complex for", "redraw"});
    }
    state.key_log[static_cast<std::size_t>(state.key_log_count)] = KeyLogEntry{state.last_key, ordinal};
}

KeyLogRead read_key_log_section(ProgramState& state, LineReader& lines) {
    state.circuit_pending = true;
    state.key_log_count = 0;
    bool overflowed = false;
    std::string_view line;
    // The line is only peeked at, so the marker that ends this section is still there for the
    // dispatcher.
    while (lines.peek(line) && !(line.size() > 0 && line[0] == '\\')) {
        lines.next(line);
        if (is_blank(line)) {
            continue;
        }
        // Reading starts at the second character. Blank lines were passed over above, so the line
        // has at least one character and this start lies within it or at its end.
        std::size_t at = 1;
        long key = 0;
        long ordinal = 0;
        // An unreadable line ends the section at once, and the keys taken before it stay in the
        // log. The ordinal needs no check of its own, since read_file_integer keeps it within 16
        // bits.
        if (!read_file_integer(line, at, key) || !read_file_integer(line, at, ordinal) || key < 0 || key > 255) {
            return KeyLogRead::unreadable_line;
        }
        // A key that names no layout command (Ctrl+E, Esc, a window key, a code no command
        // uses) would stop, restart or leave the replay: it is passed over. Older files may
        // hold refused keys that were recorded all the same.
        if (layout_key(static_cast<std::uint8_t>(key)).command == LayoutCommand::none) {
            continue;
        }
        // Tested before the append, which pulls the count back and would hide the overflow. A file
        // with exactly key_log_capacity usable keys is still complete.
        overflowed = overflowed || state.key_log_count == key_log_capacity;
        // append_key records state.last_key, so the key has to be placed there first.
        state.last_key = static_cast<std::uint8_t>(key);
        append_key(state, static_cast<std::int16_t>(ordinal));
    }
    return overflowed ? KeyLogRead::overflowed : KeyLogRead::complete;
}

void write_key_log_section(const LayoutState& state, std::string& out) {
    put_line(out, "\\c{ircuit}");
    // Runs from 1 through the count itself, matching the numbering append_key uses.
    for (int k = 1; k <= state.key_log_count; ++k) {
        const KeyLogEntry& entry = state.key_log[static_cast<std::size_t>(k)];
        put_line(out, format_integer(entry.key, 4) + format_integer(entry.node_ordinal, 4) + key_name(entry.key));
    }
}

}  // namespace quib
