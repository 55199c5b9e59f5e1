// The board section read and written: each key's line, its value, unit and validity.
#include <cmath>
#include <string>
#include <string_view>

#include "core/board_keys.h"
#include "core/complex.h"
#include "core/number_format.h"
#include "files/sections.h"

namespace quib {
namespace {

// A hand-edited board line may separate its key, value and unit by tabs as well as blanks.
constexpr std::string_view blanks = " \t";

// The value text of a number as written: F7.3, or E8 when it is not 0 and outside 0.001 to 1000.
std::string value_text(double written) {
    const double size = std::fabs(written);
    // Both limits stay in fixed form: 0.001 and 1000 keep three decimals, while 0.0005, which
    // three decimals cannot show, goes scientific. Zero is excepted because its size would
    // otherwise count as too small.
    if (written != 0.0 && (size < 0.001 || size > 1000.0)) {
        return format_scientific(written, 8);
    }
    return format_fixed(written, 7, 3);
}

BoardValueText& texts_of(Board& board, BoardParam param) {
    return board.texts[static_cast<int>(param)];
}

// Replaces the value text and the one-character prefix text together, so the two keep describing
// the same number. A parameter without a prefix passes a blank.
void set_texts(Board& board, BoardParam param, std::string_view value, char prefix) {
    BoardValueText& texts = texts_of(board, param);
    texts.value.assign(value);
    texts.prefix.assign(std::string_view(&prefix, 1));
}

// Runs before any line is read, so a key missing from the section ends up with its default and
// counts as valid. Rows without a default text are passed over and keep the value and validity the
// board already had.
void reset_defaulted_params(Board& board) {
    for (const BoardKeyRow& row : board_key_rows) {
        if (!row.default_text) {
            continue;
        }
        set_texts(board, *row.param, *row.default_text, row.default_prefix);
        board.value(*row.param) = row.default_value;
        board.set_valid(*row.key, true);
    }
    board.artwork_format = ArtworkFormat::dot_matrix;
}

// A value line whose number cannot be read makes the key invalid and changes nothing else.
void read_unit_line(Board& board, const BoardKeyRow& row, std::string_view line, std::size_t position) {
    const BoardParam param = *row.param;
    double written = 0.0;
    if (!read_file_number(line, position, written)) {
        board.set_valid(*row.key, false);
        return;
    }
    const std::optional<char> given = prefix_of_unit(line.substr(position, 7));
    double value = written;
    char prefix = row.default_prefix;
    // fd keeps the number as written and records its prefix in fd_prefix, so the two must be
    // multiplied to get hertz. Every other parameter is converted to the default prefix of its
    // row: with default m, a written 25 with prefix µ is stored as 25 * 1e-6 / 1e-3 = 0.025.
    if (param == BoardParam::fd) {
        prefix = given.value_or(row.default_prefix);
        board.fd_prefix = prefix;
    } else if (given) {
        prefix = *given;
        value = written * si_prefix_factor(prefix) / si_prefix_factor(row.default_prefix);
    }
    board.value(param) = value;
    BoardValueText& texts = texts_of(board, param);
    texts.prefix.assign(std::string_view(&prefix, 1));
    // The range applies to the converted value, not to the number on the line. A number outside it
    // is still stored, but the key is marked invalid and the value text stays as it was.
    const bool valid = std::isfinite(value) && board_value_in_range(value, row.range);
    board.set_valid(*row.key, valid);
    if (valid) {
        // The text takes the number as written, not the converted one, because the prefix text
        // beside it is the one from the line.
        texts.value.assign(value_text(written));
    }
}

// An unreadable number leaves value and texts alone; one out of range replaces the value but not
// the texts. Either way the key becomes invalid.
void read_plain_line(Board& board, const BoardKeyRow& row, std::string_view line, std::size_t position) {
    const BoardParam param = *row.param;
    double value = 0.0;
    if (!read_file_number(line, position, value)) {
        board.set_valid(*row.key, false);
        return;
    }
    board.value(param) = value;
    const bool valid = board_value_in_range(value, row.range);
    board.set_valid(*row.key, valid);
    if (valid) {
        // Here the kind of the row picks the form, whatever the size of the number, unlike the
        // unit lines, where the size decides.
        const bool scientific = row.kind == BoardLineKind::scientific;
        set_texts(board, param, scientific ? format_scientific(value, 8) : format_fixed(value, 7, 3), ' ');
    }
}

// The number of a line rounded to a whole number; false when there is none.
bool read_rounded(std::string_view line, std::size_t position, long& value) {
    double number = 0.0;
    // The bound is tested before rounding, so the result fits a long on any platform. On failure
    // the caller's value is untouched.
    if (!read_file_number(line, position, number) || std::fabs(number) > 1e6) {
        return false;
    }
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    value = round_half_even(number);
    return true;
}

void read_type_line(Board& board, const BoardKeyRow& row, std::string_view line, std::size_t position) {
    long type = 0;
    if (!read_rounded(line, position, type)) {
        board.set_valid(*row.key, false);
        return;
    }
    // One number sets two flags: 0 clears both, 2 sets both, and any other number sets only
    // homogeneous. They are set before the range check, so a number out of range changes them too.
    board.manhattan = type == 2;
    board.homogeneous = type != 0;
    board.set_valid(*row.key, board_value_in_range(static_cast<double>(type), row.range));
}

void read_display_line(Board& board, const BoardKeyRow& row, bool at_startup, std::string_view line,
                       std::size_t position) {
    long display = 0;
    if (!read_rounded(line, position, display)) {
        board.set_valid(*row.key, false);
        return;
    }
    // Outside start-up the number only has to be readable: it is dropped, the display in use
    // stays, and the key counts as valid.
    if (!at_startup) {
        board.set_valid(*row.key, true);
        return;
    }
    board.display = static_cast<int>(display);
    board.set_valid(*row.key, board_value_in_range(static_cast<double>(display), row.range));
}

void read_reduction_line(Board& board, BoardRead& read, const BoardKeyRow& row, std::string_view line,
                         std::size_t position) {
    double p = 0.0;
    if (!read_file_number(line, position, p)) {
        board.set_valid(*row.key, false);
        return;
    }
    // p is stored before the range test, while p_read is raised only for a number within the
    // range.
    board.p = p;
    if (board_value_in_range(p, row.range)) {
        read.p_read = true;
        board.set_valid(*row.key, true);
    }
}

void read_mitering_line(Board& board, const BoardKeyRow& row, std::string_view line, std::size_t position) {
    double m = 0.0;
    const bool number = read_file_number(line, position, m);
    // A readable number is kept even when it is out of range; validity alone tells the two cases
    // apart.
    if (number) {
        board.m = m;
    }
    board.set_valid(*row.key, number && board_value_in_range(m, row.range));
}

// One value line; false for a key that no board has.
bool read_board_line(Board& board, BoardRead& read, bool at_startup, std::string_view line) {
    // The line must hold something other than blanks, or the substr below would throw;
    // read_board_lines skips blank lines for this reason.
    const std::size_t key_start = line.find_first_not_of(blanks);
    std::size_t key_end = line.find_first_of(blanks, key_start);
    if (key_end == std::string_view::npos) {
        // A key standing alone ends with the line, so its reader starts at the end and has no
        // value text before it.
        key_end = line.size();
    }
    const BoardKeyRow* row = find_board_key(line.substr(key_start, key_end - key_start));
    if (row == nullptr) {
        return false;
    }
    const std::size_t at = key_end;
    switch (row->kind) {
    case BoardLineKind::unit:
        read_unit_line(board, *row, line, at);
        if (row->param == BoardParam::r) {
            // Tells that a line for r was met, whether or not its number was readable or in range.
            read.r_read = true;
        }
        break;
    case BoardLineKind::plain:
    case BoardLineKind::scientific: read_plain_line(board, *row, line, at); break;
    case BoardLineKind::display: read_display_line(board, *row, at_startup, line, at); break;
    case BoardLineKind::artwork: {
        long format = 0;
        // Without a readable number the format stays at the dot_matrix set by the reset.
        if (read_rounded(line, at, format)) {
            board.artwork_format = static_cast<ArtworkFormat>(format);
        }
        break;
    }
    case BoardLineKind::type: read_type_line(board, *row, line, at); break;
    case BoardLineKind::reduction: read_reduction_line(board, read, *row, line, at); break;
    case BoardLineKind::mitering: read_mitering_line(board, *row, line, at); break;
    }
    // A known key counts as handled even when its value was bad; that shows in the key's validity,
    // not here.
    return true;
}

// The value of a key as written, before its unit text.
std::string written_value(const Board& board, const BoardKeyRow& row) {
    switch (row.kind) {
    case BoardLineKind::unit: {
        // Units are written from the kept texts rather than the stored number, so a value
        // converted on reading goes back out in the unit it was given in.
        const BoardValueText& texts = board.texts[static_cast<int>(*row.param)];
        return texts.value.str() + " " + to_file_letters(texts.prefix.view());
    }
    case BoardLineKind::plain:
    case BoardLineKind::scientific: return board.texts[static_cast<int>(*row.param)].value.str();
    case BoardLineKind::display: return format_integer(board.display, 6);
    case BoardLineKind::artwork: return format_integer(static_cast<long>(board.artwork_format), 6);
    case BoardLineKind::type: return format_integer(static_cast<long>(board.type()), 6);
    case BoardLineKind::reduction: return format_fixed(board.p, 7, 3);
    case BoardLineKind::mitering: return format_fixed(board.m, 7, 3);
    }
    return {};
}

}  // namespace

BoardRead read_board_lines(LineReader& lines, Board& board, bool at_startup) {
    BoardRead read;
    reset_defaulted_params(board);
    std::string_view line;
    // The line is peeked at before it is taken, so the marker that ends the section stays in the
    // reader for whoever reads next.
    while (lines.peek(line) && !is_marker(line)) {
        lines.next(line);
        if (line.find_first_not_of(blanks) == std::string_view::npos) {
            continue;
        }
        if (!read_board_line(board, read, at_startup, line)) {
            // Reading stops at the first unknown key. That line is already consumed, the lines
            // after it are not, and the values read so far stay in the board.
            read.unknown_key = true;
            return read;
        }
    }
    return read;
}

void write_board_section(const Board& board, std::string& out) {
    put_line(out, "\\b{oard} {.qib file for QUIB, version 2.1d}");
    for (const BoardKeyRow& row : board_key_rows) {
        std::string line(row.letters);
        // Pads the key with blanks to its column width so that the value starts there; letters
        // longer than the width would be cut.
        line.resize(static_cast<std::size_t>(row.key_columns), ' ');
        line.append(written_value(board, row));
        line.append(row.unit_text);
        line.append(row.comment);
        put_line(out, line);
    }
}

}  // namespace quib
