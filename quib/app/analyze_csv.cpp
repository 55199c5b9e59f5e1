#include "app/analyze_csv.h"

#include "app/analyze_number_text.h"

namespace quib {

std::string csv_text(const SweepTable& table) {
    std::string text = table.x_name;
    for (const std::string& name : table.names) {
        text += ",Re " + name + ",Im " + name;
    }
    text += '\n';
    for (std::size_t k = 0; k < table.x.size(); ++k) {
        append_real(text, table.x[k]);
        for (const std::vector<Complex>& values : table.values) {
            text += ',';
            append_real(text, values[k].re);
            text += ',';
            append_real(text, values[k].im);
        }
        text += '\n';
    }
    return text;
}

}  // namespace quib
