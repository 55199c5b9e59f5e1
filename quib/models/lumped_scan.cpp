// The term scanner of a lumped-element row: up to four terms combined into the row's sums.
#include "models/lumped_scan.h"

#include <cmath>
#include <string>
#include <string_view>

#include "core/complex.h"
#include "core/lumped_terms.h"
#include "core/model_constants.h"
#include "core/program_state.h"
#include "models/description.h"
#include "models/line_physics.h"

namespace quib {
namespace {

constexpr int max_terms = 4;

bool one_of(char ch, std::string_view set) {
    return set.find(ch) != std::string_view::npos;
}
bool is_digit(char ch) {
    return ch >= '0' && ch <= '9';
}
bool starts_term(char ch) {
    return is_digit(ch) || one_of(ch, "+,-.?j");
}
bool is_prefix(char ch) {
    return one_of(ch, "EPTGMkmnpfa") || ch == micro_sign;
}
bool is_unit(char ch) {
    return one_of(ch, "SYZsyz") || ch == ohm_sign;
}
bool impedance_unit(char unit) {
    return unit == ohm_sign || unit == 'z' || unit == 'Z';
}

// The row text from the blank after the row letter to its last non-blank character. Skipping
// a character moves past it and past the blanks after it.
class TermReader {
public:
    explicit TermReader(std::string_view text) : text_(text), last_(static_cast<int>(text.size())) {
        while (last_ >= 1 && text_[static_cast<std::size_t>(last_ - 1)] == ' ') {
            --last_;
        }
    }
    bool within() const { return p_ <= last_; }
    bool at_last() const { return p_ == last_; }
    // The character at the reader, NUL beyond the last one.
    char peek() const { return within() ? text_[static_cast<std::size_t>(p_ - 1)] : '\0'; }
    void advance() { ++p_; }
    void skip() {
        ++p_;
        while (within() && peek() == ' ') {
            ++p_;
        }
    }

private:
    std::string_view text_;
    int last_ = 0;
    int p_ = 2;
};

// The scan so far, with which sums a term has already given.
struct Scan {
    LumpedScan result;
    bool plain_set = false;
    bool growing_set = false;
    bool falling_set = false;
    bool capacitance_set = false;
    bool inductance_set = false;
};

// A sum that a term gives at most once.
bool set_once(bool& set, double& slot, double value) {
    if (set) {
        return false;
    }
    set = true;
    slot = value;
    return true;
}

// A capacitance or inductance of 0 would divide by zero in the combination: it is taken as
// one over the program's "infinity" instead.
bool store_term(Scan& scan, char type, double value) {
    LumpedScan& result = scan.result;
    const double nonzero = value == 0.0 ? 1.0 / model_constant::infinity : value;
    switch (type) {
    case 'F': return set_once(scan.capacitance_set, result.capacitance_f, nonzero);
    case 'H': return set_once(scan.inductance_set, result.inductance_h, nonzero);
    case 'j':
        return value > 0.0 ? set_once(scan.growing_set, result.growing, value)
                           : set_once(scan.falling_set, result.falling, value);
    case 'm': result.length_mm = value * 1000.0; return true;
    default: result.zero_plain = value == 0.0; return set_once(scan.plain_set, result.plain, value);
    }
}

// One term from the reader's position (a sign, j, "?", digits, a prefix, a type letter and a
// unit, each where it may stand); false when it is malformed.
bool read_term(TermReader& reader, Scan& scan) {
    LumpedScan& result = scan.result;
    double sign = 1.0;
    char type = ' ';
    if (reader.peek() == '+') {
        reader.skip();
    }
    if (reader.peek() == '-') {
        reader.skip();
        sign = -1.0;
    }
    if (reader.peek() == 'j') {
        reader.skip();
        type = 'j';
    }
    bool swept_here = false;
    if (reader.peek() == '?') {
        if (result.swept) {
            return false;
        }
        result.swept = true;
        swept_here = true;
        reader.skip();
    }
    std::string digits;
    while (reader.within() && (is_digit(reader.peek()) || reader.peek() == '.' || reader.peek() == ',')) {
        digits.push_back(reader.peek() == ',' ? '.' : reader.peek());
        reader.advance();
    }
    if (reader.peek() == ' ') {
        reader.skip();
    }
    // The last character of the row is never a prefix: "5m" there is five metres.
    char prefix = ' ';
    if (reader.within() && !reader.at_last() && is_prefix(reader.peek())) {
        prefix = reader.peek();
        reader.skip();
    }
    if (reader.within() && one_of(reader.peek(), "FHjm")) {
        type = reader.peek();
        reader.skip();
    }
    if (reader.within() && is_unit(reader.peek())) {
        result.unit = reader.peek();
        reader.skip();
    }
    double number = 0.0;
    if (!convert_decimal(digits, number)) {
        if (!result.swept || type == 'm') {
            return false;
        }
        number = 1.0;
    }
    // A length is drawn, never swept: a "?" on it would leave the sweep a quantity it cannot set.
    if (swept_here) {
        if (type == 'm') {
            return false;
        }
        result.swept_type = type;
        result.swept_prefix = prefix;
        result.swept_sign = sign;
    }
    return store_term(scan, type, sign * number * si_prefix_factor(prefix));
}

// The conductance of a parallel row's resistance. A 0 Ω branch shorts the element: it is held
// as the program's infinity, as a 0 F or 0 H term is held as one over it.
double parallel_conductance(const LumpedScan& scan) {
    if (scan.plain != 0.0) {
        return 1.0 / scan.plain;
    }
    return scan.zero_plain ? model_constant::infinity : 0.0;
}

void add_reactive(LumpedScan& scan, char type, double value, double omega, double zd_ohm) {
    if (scan.unit == '?') {
        if (scan.parallel) {
            scan.unit = 'S';
            scan.plain = parallel_conductance(scan);
        } else {
            scan.unit = ohm_sign;
        }
    }
    const LumpedTerm term = reactive_lumped_term(type, scan.unit, omega, value, zd_ohm);
    (term.slot == LumpedSlot::growing ? scan.growing : scan.falling) += term.value;
}

// A parallel row in impedance units becomes an admittance row, branch by branch. A slot with
// no branch stays empty: a single reactance term in parallel with nothing is that term alone
// (j10Ω ║ is the series element j10Ω), not a mixture of a reactance and a susceptance.
void turn_into_admittance(LumpedScan& scan) {
    scan.plain = parallel_conductance(scan);
    const double old_growing = scan.growing;
    scan.growing = scan.falling != 0.0 ? -1.0 / scan.falling : 0.0;
    scan.falling = old_growing != 0.0 ? -1.0 / old_growing : 0.0;
    scan.unit = scan.unit == ohm_sign ? 'S' : 'y';
}

bool combine(BoardState& state, LumpedScan& scan) {
    if (impedance_unit(scan.unit) && scan.parallel) {
        turn_into_admittance(scan);
    }
    const double omega = model_constant::pi * 2.0 * fd_hz(state);
    const double zd = state.board.value(BoardParam::zd);
    if (scan.capacitance_f != 0.0) {
        add_reactive(scan, 'F', scan.capacitance_f, omega, zd);
    }
    if (scan.inductance_h != 0.0) {
        add_reactive(scan, 'H', scan.inductance_h, omega, zd);
    }
    // Sums that overflowed would turn the part matrix into NaN.
    return scan.unit != '?' && std::isfinite(scan.plain) && std::isfinite(scan.growing) && std::isfinite(scan.falling);
}

}  // namespace

LumpedScan scan_lumped(ProgramState& state, PartEntry& row) {
    Scan scan;
    const std::string_view text = row.text.view();
    scan.result.parallel = text.find(parallel_sign) != std::string_view::npos;
    TermReader reader(text);
    bool ok = true;
    for (int k = 0; k < max_terms && ok; ++k) {
        while (reader.within() && !starts_term(reader.peek())) {
            reader.advance();
        }
        if (!reader.within()) {
            break;
        }
        ok = read_term(reader, scan);
    }
    if (!ok || !combine(state, scan.result)) {
        fail_row(state, row, {"Error in", "lumped element", "description"});
    }
    return scan.result;
}

}  // namespace quib
