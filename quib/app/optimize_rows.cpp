// Finding, reading and rewriting the numbers of parts rows that the optimiser varies.
#include "app/optimize_rows.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "core/cp437_signs.h"
#include "core/program_state.h"
#include "models/description.h"

namespace quib {
namespace {

constexpr int max_significant_digits = 10;
// This caps the decimals of small values: anything that rounds to zero at 12 decimals is written
// as "0".
constexpr int max_decimals = 12;

// Characters a number token carries on with, as the description language reads them.
bool continues_token(char ch) {
    // "+" is left out, so it ends a token: "50+20" is two numbers, while "50-20" would run on as
    // one token.
    return ch == ',' || ch == '-' || ch == '.' || ch == '?' || (ch >= '0' && ch <= '9');
}

// One past the last character of the token that starts at `start` (both from 1).
int token_end(std::string_view text, int start) {
    int p = start;
    // A "+" belongs to the token only as its first character. In "50+20" a start of 3 gives 6, and
    // a start of 1 stops at the "+" and gives 3.
    if (p <= static_cast<int>(text.size()) && text[static_cast<std::size_t>(p - 1)] == '+') {
        ++p;
    }
    while (p <= static_cast<int>(text.size()) && continues_token(text[static_cast<std::size_t>(p - 1)])) {
        ++p;
    }
    return p;
}

// Where the n-th number of the text starts (from 1); 0 when there is none. The description
// language's own search, whose message for a missing number is not wanted here.
int number_start(MessageState& state, std::string_view text, int n) {
    // The flag and the messages are copied before the search and put back after it, so a missing
    // number shows only as the returned 0.
    const bool error_before = state.error_flag;
    const MessageLines lines_before = state.messages;
    const int position = find_number(state, text, n);
    state.error_flag = error_before;
    state.messages = lines_before;
    return position;
}

std::string without_trailing_zeros(std::string text) {
    // Without a point the zeros are part of the value, so "100" stays as it is, while "2.500"
    // becomes "2.5" and "3.000" becomes "3".
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') {
            text.pop_back();
        }
        if (text.back() == '.') {
            text.pop_back();
        }
    }
    // A tiny negative value rounded to "-0.00" has been cut down to "-0" by now and loses its
    // sign.
    return text == "-0" ? "0" : text;
}

}  // namespace

std::optional<RowNumber> read_row_number(ProgramState& state, const RowNumberRef& ref, std::string& why) {
    // The row index is used unchecked, so the caller must pass one that lies within the parts.
    PartEntry& row = state.parts[static_cast<std::size_t>(ref.row)];
    const std::string name = std::string(1, parts_row_letters[ref.row]) + std::to_string(ref.position);
    if (part_kind(row) == ' ') {
        why = name + ": row " + std::string(1, parts_row_letters[ref.row]) + " holds no part";
        return std::nullopt;
    }
    if (number_start(state, row.text.view(), ref.position) == 0) {
        why = name + ": row " + std::string(1, parts_row_letters[ref.row]) + " holds fewer than " +
              std::to_string(ref.position) + " numbers";
        return std::nullopt;
    }
    const bool error_before = state.error_flag;
    const MessageLines lines_before = state.messages;
    PartEntry* const current_before = state.current_field;
    const ScannedValue scanned = read_value(state, row, ref.position);
    // The outcome has to be taken before the flag is put back, or a failed read would look like a
    // good one.
    const bool failed = state.error_flag;
    state.error_flag = error_before;
    state.messages = lines_before;
    state.current_field = current_before;
    // The swept case is tested before the failure case, so that it gets its own message whatever
    // the flag says.
    if (scanned.swept) {
        why = name + " is the swept quantity (?) of its row, which the optimiser cannot vary";
        return std::nullopt;
    }
    RowNumber number;
    if (failed || !convert_decimal(scanned.text.view(), number.value)) {
        why = name + " is no number the row can read";
        return std::nullopt;
    }
    // A blank prefix and a unit of '?' both stand for none and add nothing; prefix 'n' and unit
    // 'H' give "nH".
    if (scanned.prefix != ' ') {
        number.suffix.push_back(scanned.prefix);
    }
    if (scanned.unit != '?') {
        number.suffix.push_back(scanned.unit);
    }
    return number;
}

std::optional<std::string> row_number_text(double value, std::size_t room) {
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    const double magnitude = std::fabs(value);
    // 123.4 has a logarithm of about 2.09, hence 3 whole digits and 7 decimals.
    const int whole_digits = magnitude >= 1.0 ? static_cast<int>(std::floor(std::log10(magnitude))) + 1 : 1;
    int decimals = std::clamp(max_significant_digits - whole_digits, 0, max_decimals);
    // Below 1 the leading zeros after the point are no significant digits.
    if (magnitude > 0.0 && magnitude < 1.0) {
        // For 0.05 the logarithm rounds down to -2, which gives 10 - 1 + 2 = 11 decimals; for
        // 0.00123 the result is 12, just at the cap.
        decimals =
            std::min(max_decimals, max_significant_digits - 1 - static_cast<int>(std::floor(std::log10(magnitude))));
    }
    // Each pass gives up one decimal and rounds the value afresh until the text fits: 3.14159265
    // in a room of 4 ends as "3.14". Whole digits are never given up, so 12345 in a room of 4
    // gives none.
    for (; decimals >= 0; --decimals) {
        char buffer[64];
        const auto [end, failure] =
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
        if (failure != std::errc{}) {
            return std::nullopt;
        }
        const std::string text = without_trailing_zeros(std::string(buffer, end));
        if (text.size() <= room) {
            return text;
        }
    }
    return std::nullopt;
}

bool write_row_number(MessageState& state, PartEntry& row, int position, double value) {
    const std::string text = row.text.str();
    const int start = number_start(state, text, position);
    if (start == 0) {
        return false;
    }
    const int end = token_end(text, start);
    // This is the length of everything but the old token: a text of 8 characters with a token of 4
    // keeps 4. The check below also keeps the subtraction for the room from wrapping round.
    const std::size_t kept = text.size() - static_cast<std::size_t>(end - start);
    if (kept >= FieldText::capacity()) {
        return false;
    }
    std::optional<std::string> number = row_number_text(value, FieldText::capacity() - kept);
    if (!number) {
        return false;
    }
    // A "+" that starts the token parts it from a number right before it ("50+20"): it stays
    // before a value that has no sign, and a minus there would join the two numbers.
    const std::size_t first = static_cast<std::size_t>(start - 1);
    // In "50+20" a new second number of 30 gives "50+30". A value of -30 goes to the other branch,
    // where the "0" before the token makes the write fail, since "50-30" would be one token.
    if (text[first] == '+' && number->front() != '-') {
        // The room was worked out without the "+", so a number that fills it completely leaves no
        // place for the sign.
        if (kept + 1 + number->size() > FieldText::capacity()) {
            return false;
        }
        number->insert(number->begin(), '+');
    } else if (first > 0 && continues_token(text[first - 1])) {
        return false;
    }
    // The row changes only here, so each failure above leaves it as it was. Since `end` counts
    // from 1, end - 1 is the index of the first character after the token.
    row.text.assign(text.substr(0, first) + *number + text.substr(static_cast<std::size_t>(end - 1)));
    return true;
}

std::string row_suffix_of(const std::string& typed) {
    std::string suffix;
    for (std::size_t k = 0; k < typed.size(); ++k) {
        const std::string_view rest = std::string_view(typed).substr(k);
        if (rest.starts_with("\xCE\xA9") || rest.starts_with("\xE2\x84\xA6")) {  // Ω (Greek or ohm sign)
            suffix.push_back(ohm_sign);
            // The loop adds 1 to k itself, so only the remaining bytes of the sign are skipped
            // here: one for the Greek letter, two for the ohm sign.
            k += rest.starts_with("\xCE\xA9") ? 1 : 2;
        } else if (rest.starts_with("\xC2\xB0")) {
            suffix.push_back(degree_sign);
            ++k;
        } else if (rest.starts_with("\xC2\xB5") || rest.starts_with("\xCE\xBC")) {
            suffix.push_back(micro_sign);
            ++k;
        } else if (typed[k] == 'O') {
            suffix.push_back(ohm_sign);
        } else if (typed[k] == 'D') {
            suffix.push_back(degree_sign);
        } else if (typed[k] == 'U') {
            suffix.push_back(micro_sign);
        } else {
            suffix.push_back(typed[k]);
        }
    }
    // Only the "B" goes, which leaves "d". A capital "D" has already become a degree sign, so "DB"
    // does not match.
    if (suffix.ends_with("dB")) {
        suffix.pop_back();
    }
    return suffix;
}

}  // namespace quib
