// The Touchstone 1.1 format of `--analyze`.
#pragma once

#include <string>

#include "app/analyze_format.h"

namespace quib {

struct TouchstoneHeader {
    char freq_unit = 'G';  // the prefix letter in which the sweep's frequencies are given
    double zd_ohm = 50.0;
    int ports = 2;
    std::string source;  // named in the comment line
};

// A Touchstone 1.1 file: "# <unit>HZ S RI R <zd>", then per frequency every Sij in the
// format's order (for two ports S11 S21 S12 S22, otherwise row by row, four pairs a line),
// 17 significant digits. The values of a point are the ports² parameters row by row (S11,
// S12, …). A frequency unit the format cannot name is written as GHz, the frequencies scaled
// to it.
class TouchstoneFormat final : public ResultFormat {
public:
    explicit TouchstoneFormat(TouchstoneHeader header);
    void append_header(std::string& text) const override;
    void append_point(std::string& text, double x, std::span<const Complex> values) const override;

private:
    TouchstoneHeader header_;
};

}  // namespace quib
