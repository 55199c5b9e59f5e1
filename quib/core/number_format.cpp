// Numbers in fixed, scientific, integer and engineering form, rounded as a reader expects.
#include "core/number_format.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/cp437_signs.h"

namespace quib {
namespace {

std::string pad_left(std::string text, int width) {
    // Compared as int, so a zero or negative width pads nothing; as an unsigned value a negative
    // width would become huge.
    if (static_cast<int>(text.size()) < width) {
        text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    }
    return text;
}

// The shortest decimal digits that read back as |value|, and the power of ten of the first.
struct Decimal {
    std::string digits;  // no leading zeros, at least one digit
    int exponent = 0;    // value = 0.d1d2d3… × 10^(exponent + 1)
};

// Without a precision argument to_chars gives the shortest digits that round-trip: 50.0625 becomes
// "5.00625e+01", hence digits "500625" and exponent 1. The value must be finite, since the text of
// an infinity or NaN has no exponent to find; the callers filter those out.
Decimal shortest_decimal(double magnitude) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
    const std::string text(buffer, result.ptr);
    const std::size_t e = text.find('e');
    Decimal decimal;
    for (std::size_t k = 0; k < e; ++k) {
        if (text[k] != '.') {
            decimal.digits.push_back(text[k]);
        }
    }
    decimal.exponent = std::atoi(text.c_str() + e + 1);
    return decimal;
}

// Rounds the digit string to keep digits, half away from zero; returns true when the carry
// grew the number by one digit ("999" → "1000").
bool round_digits(std::string& digits, std::size_t keep) {
    if (digits.size() <= keep) {
        digits.append(keep - digits.size(), '0');
        return false;
    }
    // The first dropped digit alone settles the rounding, because a half goes up whatever follows
    // it.
    const bool up = digits[keep] >= '5';
    digits.resize(keep);
    if (!up) {
        return false;
    }
    // The carry runs left through nines: "1996" kept to 3 digits becomes "199", then "200".
    for (std::size_t k = keep; k-- > 0;) {
        if (digits[k] != '9') {
            ++digits[k];
            return false;
        }
        digits[k] = '0';
    }
    // Only nines were kept, so the result is one digit longer than keep: "9996" kept to 3 gives
    // "1000".
    digits.insert(digits.begin(), '1');
    return true;
}

std::string non_finite_text(double value) {
    if (std::isnan(value)) {
        return "NAN";
    }
    return value < 0 ? "-INF" : "INF";
}

}  // namespace

std::string format_fixed(double value, int width, int decimals) {
    if (!std::isfinite(value)) {
        return pad_left(non_finite_text(value), width);
    }
    const bool negative = std::signbit(value) && value != 0.0;
    std::string integer_part = "0";
    std::string fraction(static_cast<std::size_t>(decimals), '0');
    if (value != 0.0) {
        Decimal d = shortest_decimal(std::fabs(value));
        // Digits from the units place on: position of the units digit in d.digits is exponent.
        std::string all = d.digits;
        int units_index = d.exponent;  // index of the units digit within all
        // Below one, zeros are put in front until the units digit exists: 0.0625 has digits "625"
        // and exponent -2, giving "00625", which at three decimals rounds to 0.063.
        if (units_index < 0) {
            all.insert(0, static_cast<std::size_t>(-units_index), '0');
            units_index = 0;
        }
        const auto keep = static_cast<std::size_t>(units_index + 1 + decimals);
        if (round_digits(all, keep)) {
            // The extra digit moves the units place right: 9.996 at two decimals turns "9996" into
            // "1000", split as "10" and "00".
            ++units_index;
        }
        integer_part = all.substr(0, static_cast<std::size_t>(units_index) + 1);
        fraction = all.substr(static_cast<std::size_t>(units_index) + 1);
        const std::size_t first_nonzero = integer_part.find_first_not_of('0');
        integer_part = first_nonzero == std::string::npos ? "0" : integer_part.substr(first_nonzero);
    }
    // A value that rounds to nothing loses its minus: -0.0004 at three decimals prints as 0.000.
    const bool all_zero = integer_part == "0" && fraction.find_first_not_of('0') == std::string::npos;
    std::string text = (negative && !all_zero ? "-" : "") + integer_part;
    if (decimals > 0) {
        text += "." + fraction;
    }
    return pad_left(text, width);
}

std::string format_scientific(double value, int width) {
    if (!std::isfinite(value)) {
        return pad_left(non_finite_text(value), width);
    }
    // Nine characters are fixed: sign, leading digit, point, E, exponent sign and four exponent
    // digits.
    const int decimals = width - 9 > 1 ? width - 9 : 1;
    std::string digits(static_cast<std::size_t>(decimals) + 1, '0');
    int exponent = 0;
    if (value != 0.0) {
        Decimal d = shortest_decimal(std::fabs(value));
        digits = d.digits;
        exponent = d.exponent;
        if (round_digits(digits, static_cast<std::size_t>(decimals) + 1)) {
            // After a carry the last digit is a surplus zero: 9.96 in width 8 goes from "996" to
            // "100", then "10" with exponent 1, printed as 1.0E+0001.
            digits.pop_back();
            ++exponent;
        }
    }
    std::string exponent_digits = std::to_string(std::abs(exponent));
    exponent_digits.insert(0, exponent_digits.size() < 4 ? 4 - exponent_digits.size() : 0, '0');
    std::string text = std::signbit(value) && value != 0.0 ? "-" : " ";
    text += digits.substr(0, 1) + "." + digits.substr(1) + "E" + (exponent < 0 ? "-" : "+") + exponent_digits;
    return pad_left(text, width);
}

std::string format_integer(long value, int width) {
    return pad_left(std::to_string(value), width);
}

long round_half_even(double x) {
    // lrint follows the current rounding mode, so this depends on the default one: 2.5 gives 2 and
    // 3.5 gives 4.
    return std::lrint(x);
}

std::string engineering_metres(double value_mm) {
    // A blank stands for no prefix; millimetres start at m.
    static constexpr std::string_view prefixes = "EPTGMk m" QUIB_MICRO_SIGN "npfa";
    constexpr std::size_t milli = 7;
    double value = value_mm;
    std::size_t prefix = milli;
    while (std::fabs(value) > 1000.0 && prefix > 0) {
        value /= 1000.0;
        --prefix;
    }
    while (std::fabs(value) < 0.01 && value != 0.0 && prefix + 1 < prefixes.size()) {
        value *= 1000.0;
        ++prefix;
    }
    std::string text = format_fixed(value, 7, 3);
    if (prefixes[prefix] != ' ') {
        text.push_back(prefixes[prefix]);
    }
    text.push_back('m');
    return text;
}

}  // namespace quib
