// The part-kind table: each kind letter's parse and evaluate, the analysis's way to the models.
#pragma once

#include <array>

namespace quib {

struct ProgramState;
struct PartEntry;

// The kind letter of a parts row: the first non-blank character of the description (from
// character 3, after the row letter and its blank), A to Z lower-cased; blank for an empty row.
char part_kind(const PartEntry& row);

// The two operations every part model offers: parse a changed description into the row's
// model fields, and build the row's part matrix at the current analysis frequency. Both
// report failure through the message lines and error_flag.
using PartParseFn = void (*)(ProgramState& state, PartEntry& row);
using PartEvaluateFn = void (*)(ProgramState& state, PartEntry& row);

struct PartKind {
    PartParseFn parse = nullptr;
    PartEvaluateFn evaluate = nullptr;
};

// The part models by kind letter a to z, filled in by the models layer; the analysis reaches
// the models only through it. A letter without an entry is an unknown part.
class PartKindTable {
public:
    void add(char letter, PartKind kind);
    // Null for a letter that has no model.
    const PartKind* find(char letter) const;

private:
    std::array<PartKind, 26> kinds_{};
};

}  // namespace quib
