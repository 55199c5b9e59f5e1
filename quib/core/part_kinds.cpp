// A row's kind letter, and the part-kind table filled and searched.
#include "core/part_kinds.h"

#include <string_view>

#include "core/records.h"

namespace quib {

char part_kind(const PartEntry& row) {
    constexpr std::size_t description_start = 2;  // 0-based, after the letter and its blank
    const std::string_view text = row.text.view();
    for (std::size_t i = description_start; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch != ' ') {
            return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
        }
    }
    return ' ';
}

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
    // A null parse marks an empty slot, so an entry added with evaluate alone is not found.
    return kind.parse != nullptr ? &kind : nullptr;
}

}  // namespace quib
