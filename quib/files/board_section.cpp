#include <array>
#include <cctype>
#include <cmath>
#include <string>
#include <string_view>

#include "core/complex.h"
#include "core/number_format.h"
#include "files/sections.h"

namespace quib {
namespace {

// A hand-edited board line may separate its key, value and unit by tabs as well as blanks.
constexpr std::string_view blanks = " \t";

enum class Range { positive, non_negative };

struct UnitParam {
    BoardParam param;
    BoardKey key;
    char default_prefix;
    Range range;
};

constexpr std::array<UnitParam, 9> unit_params{{
    {BoardParam::zd, BoardKey::zd, ' ', Range::positive},
    {BoardParam::fd, BoardKey::fd, 'G', Range::positive},
    {BoardParam::h, BoardKey::h, 'm', Range::positive},
    {BoardParam::s, BoardKey::s, 'm', Range::positive},
    {BoardParam::c, BoardKey::c, 'm', Range::non_negative},
    {BoardParam::r, BoardKey::r, 'm', Range::positive},
    {BoardParam::a, BoardKey::a, 'm', Range::non_negative},
    {BoardParam::mt, BoardKey::mt, 'm', Range::non_negative},
    {BoardParam::sr, BoardKey::sr, micro_sign, Range::non_negative},
}};

const UnitParam& unit_param(BoardParam param) {
    for (const UnitParam& entry : unit_params) {
        if (entry.param == param) {
            return entry;
        }
    }
    return unit_params[0];
}

bool in_range(double value, Range range) { return range == Range::positive ? value > 0.0 : value >= 0.0; }

// The value text of a number as written: F7.3, or E8 when it is not 0 and outside 0.001 to 1000.
std::string value_text(double written) {
    const double size = std::fabs(written);
    if (written != 0.0 && (size < 0.001 || size > 1000.0)) {
        return format_scientific(written, 8);
    }
    return format_fixed(written, 7, 3);
}

BoardValueText& texts_of(Board& board, BoardParam param) { return board.texts[static_cast<int>(param)]; }

void set_texts(Board& board, BoardParam param, std::string_view value, char prefix) {
    BoardValueText& texts = texts_of(board, param);
    texts.value.assign(value);
    texts.prefix.assign(std::string_view(&prefix, 1));
}

void reset_defaulted_params(Board& board) {
    set_texts(board, BoardParam::mt, "  0.000", 'm');
    set_texts(board, BoardParam::sr, "  0.000", micro_sign);
    set_texts(board, BoardParam::lt, "  0.000", ' ');
    set_texts(board, BoardParam::cd, "  5.8E+7", ' ');
    board.value(BoardParam::mt) = 0.0;
    board.value(BoardParam::sr) = 0.0;
    board.value(BoardParam::lt) = 0.0;
    board.value(BoardParam::cd) = 5.8e7;
    for (const BoardKey key : {BoardKey::mt, BoardKey::sr, BoardKey::lt, BoardKey::cd}) {
        board.set_valid(key, true);
    }
    board.artwork_format = ArtworkFormat::dot_matrix;
}

// A value line whose number cannot be read makes the key invalid and changes nothing else.
void read_unit_line(Board& board, BoardParam param, std::string_view line, std::size_t position) {
    const UnitParam& entry = unit_param(param);
    double written = 0.0;
    if (!read_file_number(line, position, written)) {
        board.set_valid(entry.key, false);
        return;
    }
    const std::optional<char> given = prefix_of_unit(line.substr(position, 7));
    double value = written;
    char prefix = entry.default_prefix;
    if (param == BoardParam::fd) {
        prefix = given.value_or('G');
        board.fd_prefix = prefix;
    } else if (given) {
        prefix = *given;
        value = written * si_prefix_factor(prefix) / si_prefix_factor(entry.default_prefix);
    }
    board.value(param) = value;
    BoardValueText& texts = texts_of(board, param);
    texts.prefix.assign(std::string_view(&prefix, 1));
    const bool valid = std::isfinite(value) && in_range(value, entry.range);
    board.set_valid(entry.key, valid);
    if (valid) {
        texts.value.assign(value_text(written));
    }
}

void read_plain_line(Board& board, BoardParam param, BoardKey key, Range range, bool scientific,
                     std::string_view line, std::size_t position) {
    double value = 0.0;
    if (!read_file_number(line, position, value)) {
        board.set_valid(key, false);
        return;
    }
    board.value(param) = value;
    const bool valid = in_range(value, range);
    board.set_valid(key, valid);
    if (valid) {
        set_texts(board, param, scientific ? format_scientific(value, 8) : format_fixed(value, 7, 3), ' ');
    }
}

// The number of a line rounded to a whole number; false when there is none.
bool read_rounded(std::string_view line, std::size_t position, long& value) {
    double number = 0.0;
    if (!read_file_number(line, position, number) || std::fabs(number) > 1e6) {
        return false;
    }
    value = round_half_even(number);
    return true;
}

void read_type_line(Board& board, std::string_view line, std::size_t position) {
    long type = 0;
    if (!read_rounded(line, position, type)) {
        board.set_valid(BoardKey::t, false);
        return;
    }
    board.manhattan = type == 2;
    board.homogeneous = type != 0;
    board.set_valid(BoardKey::t, type >= 0 && type <= 2);
}

void read_display_line(Board& board, bool at_startup, std::string_view line, std::size_t position) {
    long display = 0;
    if (!read_rounded(line, position, display)) {
        board.set_valid(BoardKey::d, false);
        return;
    }
    if (!at_startup) {
        board.set_valid(BoardKey::d, true);
        return;
    }
    board.display = static_cast<int>(display);
    board.set_valid(BoardKey::d, display == 0 || display == 1);
}

char upper(char ch) { return static_cast<char>(std::toupper(static_cast<unsigned char>(ch))); }

// One value line; false for a key that no board has.
bool read_board_line(Board& board, BoardRead& read, bool at_startup, std::string_view line) {
    const std::size_t key_start = line.find_first_not_of(blanks);
    std::size_t key_end = line.find_first_of(blanks, key_start);
    if (key_end == std::string_view::npos) {
        key_end = line.size();
    }
    const char k1 = upper(line[key_start]);
    const char k2 = key_end - key_start > 1 ? upper(line[key_start + 1]) : ' ';
    const std::size_t at = key_end;
    switch (k1) {
    case 'Z': read_unit_line(board, BoardParam::zd, line, at); break;
    case 'F': read_unit_line(board, BoardParam::fd, line, at); break;
    case 'H': read_unit_line(board, BoardParam::h, line, at); break;
    case 'A': read_unit_line(board, BoardParam::a, line, at); break;
    case 'R':
        read_unit_line(board, BoardParam::r, line, at);
        read.r_read = true;
        break;
    case 'S': read_unit_line(board, k2 == 'R' ? BoardParam::sr : BoardParam::s, line, at); break;
    case 'C':
        if (k2 == 'D') {
            read_plain_line(board, BoardParam::cd, BoardKey::cd, Range::positive, true, line, at);
        } else {
            read_unit_line(board, BoardParam::c, line, at);
        }
        break;
    case 'E': read_plain_line(board, BoardParam::er, BoardKey::er, Range::positive, false, line, at); break;
    case 'L': read_plain_line(board, BoardParam::lt, BoardKey::lt, Range::non_negative, true, line, at); break;
    case 'M':
        if (k2 == 'T') {
            read_unit_line(board, BoardParam::mt, line, at);
        } else {
            double m = 0.0;
            std::size_t position = at;
            const bool number = read_file_number(line, position, m);
            if (number) {
                board.m = m;
            }
            board.set_valid(BoardKey::m, number && m >= 0.0 && m < 1.0);
        }
        break;
    case 'P': {
        double p = 0.0;
        std::size_t position = at;
        if (!read_file_number(line, position, p)) {
            board.set_valid(BoardKey::p, false);
            break;
        }
        board.p = p;
        if (p > 0.0) {
            read.p_read = true;
            board.set_valid(BoardKey::p, true);
        }
        break;
    }
    case 'D': read_display_line(board, at_startup, line, at); break;
    case 'O': {
        long format = 0;
        if (read_rounded(line, at, format)) {
            board.artwork_format = static_cast<ArtworkFormat>(format);
        }
        break;
    }
    case 'T': read_type_line(board, line, at); break;
    default: return false;
    }
    return true;
}

std::string unit_line(const Board& board, std::string_view key, BoardParam param, std::string_view unit,
                      std::string_view comment) {
    const BoardValueText& texts = board.texts[static_cast<int>(param)];
    std::string line(key);
    line.append(texts.value.view());
    line.push_back(' ');
    line.append(to_file_letters(texts.prefix.view()));
    line.append(unit);
    line.append(comment);
    return line;
}

std::string plain_line(const Board& board, std::string_view key, BoardParam param, std::string_view gap,
                       std::string_view comment) {
    std::string line(key);
    line.append(board.texts[static_cast<int>(param)].value.view());
    line.append(gap);
    line.append(comment);
    return line;
}

}  // namespace

std::optional<char> prefix_of_unit(std::string_view unit_text) {
    const std::size_t first = unit_text.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    const char ch = unit_text[first];
    const char next = first + 1 < unit_text.size() ? unit_text[first + 1] : ' ';
    if (ch == 'm') {
        return next == 'H' || next == 'O' || next == 'm' ? 'm' : ' ';
    }
    if (std::string_view("EGMPTafknp").find(ch) != std::string_view::npos || ch == micro_sign) {
        return ch;
    }
    if (ch == 'U') {
        return micro_sign;
    }
    if (ch == 'H' || ch == 'O') {
        return ' ';
    }
    return std::nullopt;
}

BoardRead read_board_lines(LineReader& lines, Board& board, bool at_startup) {
    BoardRead read;
    reset_defaulted_params(board);
    std::string_view line;
    while (lines.peek(line) && !is_marker(line)) {
        lines.next(line);
        if (line.find_first_not_of(blanks) == std::string_view::npos) {
            continue;
        }
        if (!read_board_line(board, read, at_startup, line)) {
            read.unknown_key = true;
            return read;
        }
    }
    return read;
}

void write_board_section(const Board& board, std::string& out) {
    put_line(out, "\\b{oard} {.qib file for QUIB, version 2.1d}");
    put_line(out, "d " + format_integer(board.display, 6) + "     {display: 0 VGA or QUIB chooses, 1 EGA}");
    put_line(out, "o " + format_integer(static_cast<long>(board.artwork_format), 6) +
                      "     {artwork output format: 0 dot-matrix, 1 LaserJet, 2 HPGL file}");
    put_line(out, "t " + format_integer(static_cast<long>(board.type()), 6) +
                      "     {type: 0 for microstrip, 1 for stripline, 2 for Manhattan}");
    put_line(out, unit_line(board, "zd  ", BoardParam::zd, "Ohms ", "{normalizing impedance. 0<zd}"));
    put_line(out, unit_line(board, "fd  ", BoardParam::fd, "Hz   ", "{design frequency. 0<fd}"));
    put_line(out, plain_line(board, "er  ", BoardParam::er, "       ", "{dielectric constant. er>0}"));
    put_line(out, unit_line(board, "h   ", BoardParam::h, "m    ", "{dielectric thickness. h>0}"));
    put_line(out, unit_line(board, "s   ", BoardParam::s, "m    ", "{circuit-board side length. s>0}"));
    put_line(out, unit_line(board, "c   ", BoardParam::c, "m    ", "{connector separation. c>=0}"));
    put_line(out, unit_line(board, "r   ", BoardParam::r, "m    ", "{circuit resolution, r>0, use Um for micrometers}"));
    put_line(out, unit_line(board, "a   ", BoardParam::a, "m    ", "{artwork width correction.}"));
    put_line(out, unit_line(board, "mt  ", BoardParam::mt, "m    ", "{metal thickness, use Um for micrometers.}"));
    put_line(out, unit_line(board, "sr  ", BoardParam::sr, "m    ", "{metal surface roughness, use Um for micrometers.}"));
    put_line(out, plain_line(board, "lt   ", BoardParam::lt, "   ", "{dielectric loss tangent.}"));
    put_line(out, plain_line(board, "cd   ", BoardParam::cd, "   ", "{conductivity of metal in mhos/meter.}"));
    put_line(out, "p   " + format_fixed(board.p, 7, 3) + "       {photographic reduction ratio. p<=203.2mm/s}");
    put_line(out, "m   " + format_fixed(board.m, 7, 3) + "       {mitering fraction.  0<=m<1}");
}

}  // namespace quib
