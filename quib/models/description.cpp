// The description language's scanner: numbers, prefixes, units, comments and the sweep mark.
#include "models/description.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <system_error>

#include "core/complex.h"
#include "core/program_state.h"

namespace quib {

namespace {

constexpr int description_start = 3;

bool is_digit(char ch) {
    return ch >= '0' && ch <= '9';
}

bool continues_number(char ch) {
    return is_digit(ch) || ch == ',' || ch == '-' || ch == '.' || ch == '?';
}

bool starts_number(char ch) {
    return continues_number(ch) || ch == '+';
}

bool one_of(char ch, std::string_view set) {
    return set.find(ch) != std::string_view::npos;
}

bool is_si_prefix(char ch) {
    return one_of(ch, "EPTGMkmnpfa") || ch == micro_sign;
}

// The letters after which an "m" means milli rather than metre.
bool follows_milli(char ch) {
    return one_of(ch, "HSYZhmsyz") || ch == ohm_sign || ch == degree_sign;
}

// 1-based character access on a text of any length.
char char_at(std::string_view text, int position) {
    return text[static_cast<std::size_t>(position - 1)];
}

int last_non_blank(std::string_view text) {
    int last = static_cast<int>(text.size());
    while (last >= 1 && char_at(text, last) == ' ') {
        --last;
    }
    return last;
}

int skip_blanks(std::string_view text, int p, int last) {
    while (p <= last && char_at(text, p) == ' ') {
        ++p;
    }
    return p;
}

// Where the comment opened at `open` ends: the first ")" after it, or the end of the text.
// Taking the first ")" of the whole text instead would send the scan back before the "("
// when a ")" stands earlier, and the scan would never end.
int comment_end(std::string_view text, int open) {
    const std::size_t close = text.find(')', static_cast<std::size_t>(open));
    return close == std::string_view::npos ? static_cast<int>(text.size()) : static_cast<int>(close) + 1;
}

// Position (from 1) of the first character of the n-th number token, 0 when there is none.
int number_position(std::string_view text, int n) {
    const int length = static_cast<int>(text.size());
    int count = 0;
    int i = 1;
    while (i <= length) {
        const char ch = char_at(text, i);
        if (ch == '(') {
            i = comment_end(text, i) + 1;
        } else if (starts_number(ch)) {
            ++count;
            if (count == n) {
                return i;
            }
            ++i;
            while (i <= length && continues_number(char_at(text, i))) {
                ++i;
            }
        } else {
            ++i;
        }
    }
    return 0;
}

// The characters of a plain number from its first one: digits, "-" and "." (for ",").
std::string plain_digits(std::string_view text, int p) {
    std::string digits;
    for (; p <= static_cast<int>(text.size()); ++p) {
        const char ch = char_at(text, p);
        if (ch == '?' || !continues_number(ch)) {
            break;
        }
        digits.push_back(ch == ',' ? '.' : ch);
    }
    return digits;
}

void fail_number(ProgramState& state, PartEntry& field, std::string_view message) {
    fail_lines(state, 2, {message});
    state.current_field = &field;
}

}  // namespace

// The collected characters are only digits, "-" and ".", so no "inf", "nan" or hex form can
// reach the conversion; all of the text must be consumed for it to be a number.
bool convert_decimal(std::string_view digits, double& value) {
    if (digits.empty()) {
        return false;
    }
    const char* end = digits.data() + digits.size();
    const std::from_chars_result result = std::from_chars(digits.data(), end, value, std::chars_format::fixed);
    return result.ec == std::errc() && result.ptr == end && std::isfinite(value);
}

int find_number(MessageState& state, std::string_view text, int n) {
    const int position = number_position(text, n);
    if (position == 0) {
        fail_lines(state, 2, {"Number is missing"});
    }
    return position;
}

ScannedValue read_value(ProgramState& state, PartEntry& row, int n) {
    ScannedValue scanned;
    const FieldText copy = row.text;
    const std::string_view text = copy.view();
    const int last = last_non_blank(text);
    int p = find_number(state, text, n);
    if (p == 0) {
        state.current_field = &row;
        return scanned;
    }

    // A "+" is dropped where the token starts; further on it begins the next token, as the
    // token count sees it, so "50+20" never reads as 5020.
    std::string digits;
    const int start = p;
    for (; p <= last; ++p) {
        const char ch = char_at(text, p);
        if (ch == '?') {
            scanned.swept = true;
        } else if (ch == '+' && p == start) {
            continue;
        } else if (ch == ',') {
            digits.push_back('.');
        } else if (continues_number(ch)) {
            digits.push_back(ch);
        } else {
            break;
        }
    }
    if (!convert_decimal(digits, scanned.value)) {
        if (!scanned.swept) {
            fail_number(state, row, "Invalid number");
            return scanned;
        }
        scanned.value = 1.0;
        digits = "1.0";
    }
    scanned.text.assign(digits);

    p = skip_blanks(text, p, last);
    if (p <= last && p >= description_start && is_si_prefix(char_at(text, p))) {
        const char letter = char_at(text, p);
        if (letter == 'm') {
            const int next = skip_blanks(text, p + 1, last);
            if (next <= last && follows_milli(char_at(text, next))) {
                scanned.prefix = letter;
                scanned.value *= si_prefix_factor(letter);
                p = next;
            }
        } else {
            scanned.prefix = letter;
            scanned.value *= si_prefix_factor(letter);
            ++p;
        }
    }

    p = skip_blanks(text, p, last);
    scanned.unit = p <= last ? char_at(text, p) : '?';
    if (scanned.unit == 'm') {
        scanned.value *= 1000.0;
    }
    return scanned;
}

double read_plain_number(ProgramState& state, PartEntry& field, int n) {
    const FieldText copy = field.text;
    const std::string_view text = copy.view();
    const int p = find_number(state, text, n);
    if (p == 0) {
        state.current_field = &field;
        return 0.0;
    }
    double value = 0.0;
    if (!convert_decimal(plain_digits(text, p), value)) {
        fail_number(state, field, "Invalid number");
        return 0.0;
    }
    return value;
}

std::optional<double> plain_number(std::string_view text, int n) {
    const int p = number_position(text, n);
    double value = 0.0;
    if (p == 0 || !convert_decimal(plain_digits(text, p), value)) {
        return std::nullopt;
    }
    return value;
}

bool drawn_manhattan(const Board& board, const PartEntry& row) {
    if (board.manhattan) {
        return true;
    }
    const std::string_view text = row.text.view();
    const int last = last_non_blank(text);
    if (last >= 1 && char_at(text, last) == 'M') {
        return true;
    }
    const char kind = part_kind(row);
    return (kind == 't' || kind == 'c') && text.find('?') != std::string_view::npos;
}

bool full_model(const PartEntry& row) {
    const char kind = part_kind(row);
    return (kind == 't' || kind == 'c') && row.text.view().find('!') != std::string_view::npos;
}

void fail_row(ProgramState& state, PartEntry& row, MessageTexts lines) {
    fail_lines(state, 1, lines);
    state.current_field = &row;
}

}  // namespace quib
