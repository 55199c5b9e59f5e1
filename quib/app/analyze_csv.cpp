// The CSV result of an analysis: a header line and one line per point.
#include "app/analyze_csv.h"

#include <utility>

#include "app/analyze_number_text.h"

namespace quib {

CsvFormat::CsvFormat(std::string x_name, std::vector<std::string> names)
    : x_name_(std::move(x_name)), names_(std::move(names)) {}

void CsvFormat::append_header(std::string& text) const {
    text += x_name_;
    for (const std::string& name : names_) {
        text += ",Re " + name + ",Im " + name;
    }
    text += '\n';
}

// Values must come in the order and number of names_, as nothing here checks it; one parameter
// gives three columns, x included.
void CsvFormat::append_point(std::string& text, double x, std::span<const Complex> values) const {
    append_real(text, x);
    for (const Complex& value : values) {
        text += ',';
        append_real(text, value.re);
        text += ',';
        append_real(text, value.im);
    }
    text += '\n';
}

}  // namespace quib
