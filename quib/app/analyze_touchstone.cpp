#include "app/analyze_touchstone.h"

#include <string_view>

#include "app/analyze_number_text.h"

namespace quib {
namespace {

struct TouchstoneUnit {
    std::string_view name;
    double scale = 1.0;  // what the table's frequencies are multiplied by
};

TouchstoneUnit unit_for(char prefix) {
    switch (prefix) {
    case ' ': return {"HZ"};
    case 'k': return {"KHZ"};
    case 'M': return {"MHZ"};
    case 'G': return {"GHZ"};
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

std::string touchstone_text(const SweepTable& table, const TouchstoneHeader& header) {
    const TouchstoneUnit unit = unit_for(header.freq_unit);
    const auto n = static_cast<std::size_t>(header.ports);
    std::string text = "! S-parameters of " + header.source + "\n";
    text += "# " + std::string(unit.name) + " S RI R ";
    append_real(text, header.zd_ohm);
    text += '\n';
    for (std::size_t k = 0; k < table.x.size(); ++k) {
        append_real(text, table.x[k] * unit.scale);
        const auto value = [&](std::size_t i, std::size_t j) -> const Complex& { return table.values[i * n + j][k]; };
        if (n == 2) {
            // Two-port data is the one form written column by column.
            for (std::size_t j = 0; j < n; ++j) {
                for (std::size_t i = 0; i < n; ++i) {
                    append_pair(text, value(i, j));
                }
            }
            text += '\n';
            continue;
        }
        for (std::size_t i = 0; i < n; ++i) {
            for (std::size_t j = 0; j < n; ++j) {
                if (j > 0 && j % 4 == 0) {
                    text += '\n';
                }
                append_pair(text, value(i, j));
            }
            text += '\n';
        }
    }
    return text;
}

}  // namespace quib
