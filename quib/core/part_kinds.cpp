#include "core/part_kinds.h"

namespace quib {

void PartKindTable::add(char letter, PartKind kind) {
    if (letter >= 'a' && letter <= 'z') {
        kinds_[letter - 'a'] = kind;
    }
}

const PartKind* PartKindTable::find(char letter) const {
    if (letter < 'a' || letter > 'z') {
        return nullptr;
    }
    const PartKind& kind = kinds_[letter - 'a'];
    return kind.parse != nullptr ? &kind : nullptr;
}

}  // namespace quib
