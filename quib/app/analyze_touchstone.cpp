// The Touchstone result: its option line and each frequency's pairs, in the format's order.
#include "app/analyze_touchstone.h"

#include <string_view>
#include <utility>

#include "app/analyze_number_text.h"

namespace quib {
namespace {

// Appends S-parameter results to the caller's text in Touchstone form: append_header the comment
// and option line, append_point one frequency with its pairs. Both take their unit from unit_for,
// so the name in the header and the factor on the frequencies agree.
struct TouchstoneUnit {
    std::string_view name;
    double scale = 1.0;  // what the sweep's frequencies are multiplied by
};

TouchstoneUnit unit_for(char prefix) {
    switch (prefix) {
    case ' ': return {"HZ"};
    case 'k': return {"KHZ"};
    case 'M': return {"MHZ"};
    case 'G': return {"GHZ"};
    // The frequencies are brought to GHz here: a prefix with the factor 1e12 gives the scale 1000,
    // so 1.5 is written as 1500.
    default: return {"GHZ", si_prefix_factor(prefix) / 1e9};
    }
}

void append_pair(std::string& text, const Complex& value) {
    text += ' ';
    append_real(text, value.re);
    text += ' ';
    append_real(text, value.im);
}

}  // namespace

TouchstoneFormat::TouchstoneFormat(TouchstoneHeader header) : header_(std::move(header)) {}

void TouchstoneFormat::append_header(std::string& text) const {
    text += "! S-parameters of " + header_.source + "\n";
    text += "# " + std::string(unit_for(header_.freq_unit).name) + " S RI R ";
    append_real(text, header_.zd_ohm);
    text += '\n';
}

void TouchstoneFormat::append_point(std::string& text, double x, std::span<const Complex> values) const {
    const auto n = static_cast<std::size_t>(header_.ports);
    append_real(text, x * unit_for(header_.freq_unit).scale);
    const auto value = [&](std::size_t i, std::size_t j) -> const Complex& { return values[i * n + j]; };
    if (n == 2) {
        // Two-port data is the one form written column by column.
        for (std::size_t j = 0; j < n; ++j) {
            // The row index runs fastest, so the values are taken in the order 0, 2, 1, 3.
            for (std::size_t i = 0; i < n; ++i) {
                append_pair(text, value(i, j));
            }
        }
        text += '\n';
        return;
    }
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) {
            // With five ports a row breaks after its fourth pair; j > 0 keeps the first pair on
            // the frequency's line.
            if (j > 0 && j % 4 == 0) {
                text += '\n';
            }
            append_pair(text, value(i, j));
        }
        text += '\n';
    }
}

}  // namespace quib
