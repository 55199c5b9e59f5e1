// What the term scanner collects from a lumped-element row.
#pragma once

namespace quib {

struct ProgramState;
struct PartEntry;

// What the term scanner collects from a lumped-element row (kind l), in the row's unit: the
// plain term (resistance, or conductance in admittance form), the reactive sums valued at fd
// (growing with frequency, and falling as 1/frequency), the capacitance and inductance terms,
// the drawn length of an m term and the row's unit ('?' until a term gives one).
struct LumpedScan {
    double plain = 0.0;
    double growing = 0.0;
    double falling = 0.0;
    double capacitance_f = 0.0;
    double inductance_h = 0.0;
    double length_mm = 0.0;
    char unit = '?';
    // The swept term's type letter (F, H, j or blank), prefix letter (blank when none) and
    // sign (−1 after a minus).
    char swept_type = ' ';
    char swept_prefix = ' ';
    double swept_sign = 1.0;
    bool swept = false;
    bool parallel = false;
    // A plain term of 0 was typed: in ohms, a parallel row's branch that shorts the element.
    bool zero_plain = false;
};

// Up to four terms of the row combined into its sums; every malformed row fails with "Error
// in", "lumped element", "description" (error_flag set, the row the current field).
LumpedScan scan_lumped(ProgramState& state, PartEntry& row);

}  // namespace quib
