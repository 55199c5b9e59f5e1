// `read_circuit_file`: the sections dispatched, the setup file's board, the follow-ups.
#include <string>
#include <string_view>

#include "core/board_keys.h"
#include "core/fatal.h"
#include "core/key_codes.h"
#include "core/network.h"
#include "core/sweep_registry.h"
#include "files/circuit_file.h"
#include "files/sections.h"
#include "models/line_physics.h"
#include "platform/text_files.h"

namespace quib {
namespace {

// open_for_reading cuts longer names to this length before the path is built.
constexpr std::size_t name_capacity = 127;

// The first invalid one of the twelve required keys, as the messages name it.
std::string first_bad_key(const Board& board) {
    // Rows without a key, and keys numbered from board_text_param_count up, are passed over
    // because they are not among the required ones. The result is empty when all the required keys
    // are valid.
    for (const BoardKeyRow& row : board_key_rows) {
        if (row.key && static_cast<int>(*row.key) < board_text_param_count && !board.valid(*row.key)) {
            return std::string(row.letters) + " in .qib file";
        }
    }
    return {};
}

void board_follow_up(ProgramState& state, CircuitFile& file, bool at_startup, CircuitFileChanges& changes) {
    if (at_startup && !file.graphics_started) {
        call_hook(file.hooks.start_graphics, state);
        call_hook(file.hooks.allocate_circuit_memory, state);
        file.graphics_started = true;
    }
    board_setup(state);
    call_hook(file.hooks.erase_layout, state);
    changes.board_taken = true;
}

void take_board(BoardState& state, const Board& board, const BoardRead& read) {
    state.board = board;
    if (read.r_read) {
        rebuild_resolution_label(state);
    }
    if (read.p_read) {
        rebuild_artwork_dot_pitches(state);
    }
}

enum class BoardOutcome { taken, rejected, stop };

// A board section: at start-up the board is read in place (the setup file mends a bad one);
// later only a complete and valid board replaces the current one.
BoardOutcome read_board(ProgramState& state, CircuitFile& file, LineReader& lines, bool at_startup) {
    // The section is read into a copy that starts from the current board: a rejected section after
    // start-up leaves state.board untouched.
    Board board = state.board;
    const BoardRead read = read_board_lines(lines, board, at_startup);
    if (read.unknown_key) {
        if (at_startup) {
            fatal_error(state, "Unknown board", "parameter in .qib");
        }
        show_lines(state, {"", "Unknown board", "parameter in .qib"});
        return BoardOutcome::stop;
    }
    if (at_startup) {
        // The board is stored before it is checked: if the setup file cannot mend it either,
        // report_bad_board looks up the bad key in state.board.
        take_board(state, board, read);
        file.board_ok = board_ok(board);
        return file.board_ok ? BoardOutcome::taken : BoardOutcome::rejected;
    }
    if (!board_ok(board)) {
        // The key is looked up in the local copy, since state.board still holds the old board
        // here.
        show_lines(state, {"", "Bad or invalid", first_bad_key(board)});
        return BoardOutcome::stop;
    }
    take_board(state, board, read);
    file.board_ok = true;
    return BoardOutcome::taken;
}

// The first reason the file was not read as written is the one named.
void note_incomplete(CircuitFile& file, std::string_view reason) {
    if (file.incomplete.empty()) {
        file.incomplete.assign(reason);
    }
}

// "Improper", "Quib file": the file was not read as written from here on.
void report_improper(ProgramState& state, CircuitFile& file, std::string_view reason) {
    show_lines(state, {"Improper", "Quib file"});
    note_incomplete(file, reason);
}

// Notes or a letter hold no line that starts a section: such a file is no circuit file.
bool holds_section_line(std::string_view text) {
    LineReader lines(text);
    std::string_view line;
    while (lines.next(line)) {
        if (is_marker(line)) {
            return true;
        }
    }
    return false;
}

// The sections of the file; false when a read after start-up had to stop at once.
bool dispatch_sections(ProgramState& state, CircuitFile& file, std::string_view text, bool at_startup,
                       CircuitFileChanges& changes) {
    LineReader lines(text);
    std::string_view line;
    while (lines.next(line)) {
        if (!is_marker(line)) {
            continue;
        }
        const std::size_t slash = line.find('\\');
        const char letter = slash + 1 < line.size() ? line[slash + 1] : ' ';
        switch (letter) {
        case 'b':
        case 'B':
            switch (read_board(state, file, lines, at_startup)) {
            case BoardOutcome::taken: board_follow_up(state, file, at_startup, changes); break;
            case BoardOutcome::rejected: break;
            case BoardOutcome::stop: return false;
            }
            break;
        case 'k':
        case 'K':
            read_plot_section(lines, file);
            rebuild_plot_field_texts(state, file);
            changes.plot_texts_read = true;
            break;
        case 'p':
        case 'P':
            if (const std::optional<char> row = read_parts_section(state, lines)) {
                show_lines(state, {std::string("Part ") + *row + " is longer", "than 20 characters"});
                note_incomplete(file, std::string("part ") + *row + " is longer than a row holds");
            }
            break;
        case 's':
        case 'S':
            if (!read_sdata_section(state, lines)) {
                report_improper(state, file, "an S-parameter line cannot be read");
            }
            break;
        case 'c':
        case 'C':
            switch (read_key_log_section(state, lines)) {
            case KeyLogRead::complete: break;
            case KeyLogRead::unreadable_line:
                report_improper(state, file, "a circuit (key log) line cannot be read");
                break;
            case KeyLogRead::overflowed:
                // The log keeps its first keys and the last one: the layout it rebuilds is not
                // the one the file holds.
                note_incomplete(
                    file, "the circuit holds more keys than the log keeps (" + std::to_string(key_log_capacity) + ")");
                break;
            }
            break;
        default:
            // A board read completely before the marker stays the file's board: the setup
            // file's must not stand in for it under the file's own name.
            report_improper(state, file, "a section marker that no section has");
            return at_startup;
        }
    }
    return true;
}

void after_read(ProgramState& state, CircuitFile& file, std::string_view name) {
    file.current_file_name.assign(name);
    show_file_name(state, file, name);
    state.current_field = &state.parts[0];
    clear_sweep(state);
    state.reparse_mode = true;
    evaluate_parts(state);
    state.last_key = key_code::f3;
}

}  // namespace

char freq_unit(const Board& board) {
    return board.fd_prefix;
}

// Gives the text of the file, or nothing when the name is empty or the file cannot be read. With
// report set, a failed read also shows a message for one second; an empty name stays silent in
// either case.
std::optional<std::string> open_for_reading(ProgramState& state, const CircuitFile& file, bool report,
                                            std::string_view name) {
    name = name.substr(0, name_capacity);
    if (name.empty()) {
        return std::nullopt;
    }
    // One byte more than a circuit file may hold tells a longer file from one that fits.
    std::optional<std::string> text = read_text_file(host_path(name), file.max_file_bytes + 1);
    if (!text && report) {
        set_message_lines(state, 2, {"File not found", name});
        show_message_for(state, 1.0);
    }
    return text;
}

bool find_setup_file(ProgramState& state, CircuitFile& file, std::string& name) {
    set_message_lines(state, 2, {name});
    bool found = false;
    if (name != "setup.qib") {
        name = "setup.qib";
        // The file is read here only to learn whether it can be opened; the caller reads it again
        // for its contents.
        found = open_for_reading(state, file, false, name).has_value();
    }
    if (!found) {
        name = file.data_folder + "/setup.qib";
        found = open_for_reading(state, file, false, name).has_value();
    }
    if (!found) {
        return false;
    }
    set_message(state, {"Missing board#", "Try", name});
    show_message_for(state, 2.0);
    return true;
}

namespace {

// The setup file's board, read as a start-up board only at start-up, so that it cannot end
// the program later.
void read_setup_board_in(ProgramState& state, CircuitFile& file, std::string& name, bool at_startup) {
    if (!find_setup_file(state, file, name)) {
        return;
    }
    const std::optional<std::string> text = open_for_reading(state, file, false, name);
    if (!text) {
        return;
    }
    LineReader lines(*text);
    std::string_view line;
    while (lines.next(line)) {
        // The backslash must stand in the first column here, while is_marker also allows blanks
        // before it. Only the first board section counts.
        if (line.size() >= 2 && line[0] == '\\' && (line[1] == 'b' || line[1] == 'B')) {
            // The outcome is not needed: read_board sets file.board_ok when the board is good, and
            // the callers look at that.
            read_board(state, file, lines, at_startup);
            return;
        }
    }
}

}  // namespace

void read_setup_board(ProgramState& state, CircuitFile& file, std::string& name) {
    read_setup_board_in(state, file, name, true);
}

void report_bad_board(ProgramState& state) {
    clear_message(state);
    fatal_error(state, "Bad or invalid", first_bad_key(state.board));
}

CircuitReadResult read_circuit_file(ProgramState& state, CircuitFile& file, std::string name, bool at_startup) {
    CircuitReadResult result;
    if (!name.empty()) {
        add_extension_when_none(name, ".qib");
    }
    file.incomplete.clear();
    std::optional<std::string> text = open_for_reading(state, file, true, name);
    // Nothing of such a file is taken, its name included, so that no save can write over it;
    // the start-up read takes the setup file instead, as for a file that cannot be opened.
    if (text && !holds_section_line(*text)) {
        set_message(state, {"Improper", "Quib file"});
        note_incomplete(file, "no line starts a section: it is not a circuit file");
        if (at_startup) {
            show_message_for(state, 1.0);
        } else {
            show_message(state);
        }
        result.outcome = CircuitRead::not_circuit_file;
        return result;
    }
    state.plot_shown = false;
    state.sdata_present = false;
    file.board_ok = at_startup ? false : board_ok(state.board);
    if (text && text->size() > file.max_file_bytes) {
        text->resize(file.max_file_bytes);
        report_improper(state, file, "the file is longer than a circuit file can be");
    }
    if (text && !dispatch_sections(state, file, *text, at_startup, result.changes)) {
        return result;
    }
    bool read = text.has_value();
    if (!file.board_ok && (text || at_startup)) {
        std::string setup_name = name;
        const Board before = state.board;
        read_setup_board_in(state, file, setup_name, at_startup);
        if (!file.board_ok) {
            if (at_startup) {
                report_bad_board(state);
            }
            state.board = before;
            show_lines(state, {"", "Bad or invalid", first_bad_key(state.board)});
            return result;
        }
        board_follow_up(state, file, at_startup, result.changes);
        read = true;
    }
    if (read) {
        after_read(state, file, name);
        result.changes.file_taken = true;
    }
    return result;
}

}  // namespace quib
