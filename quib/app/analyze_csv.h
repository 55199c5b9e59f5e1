// The CSV format of `--analyze`: x, then the real and imaginary part of each parameter.
#pragma once

#include <string>
#include <vector>

#include "app/analyze_format.h"

namespace quib {

// A header line naming the x column and the real and imaginary part of each parameter, then
// one line per point; every number with 17 significant digits.
class CsvFormat final : public ResultFormat {
public:
    CsvFormat(std::string x_name, std::vector<std::string> names);
    void append_header(std::string& text) const override;
    void append_point(std::string& text, double x, std::span<const Complex> values) const override;

private:
    std::string x_name_;              // with its unit, "f [GHz]"
    std::vector<std::string> names_;  // "S21", in the order asked for
};

}  // namespace quib
