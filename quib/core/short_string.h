// Fixed-capacity texts that cut what would pass their capacity, copyable as bytes.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quib {

// A length-prefixed text of at most Capacity characters (code page 437 bytes). Whatever
// would pass the capacity is cut off, as the program's fixed-size strings always did.
// Trivially copyable, so records holding it can be copied as bytes.
template <std::size_t Capacity>
class ShortString {
    static_assert(Capacity <= 255, "the length is one byte");

public:
    ShortString() = default;
    ShortString(std::string_view text) { assign(text); }  // NOLINT: converting on purpose

    static constexpr std::size_t capacity() { return Capacity; }
    std::size_t size() const { return length_; }
    bool empty() const { return length_ == 0; }
    std::string_view view() const { return {chars_.data(), length_}; }
    std::string str() const { return std::string(view()); }
    operator std::string_view() const { return view(); }  // NOLINT: reads like a string

    // 1-based access, as positions in the program's texts count from 1.
    char at(std::size_t position) const { return chars_[position - 1]; }
    char& at(std::size_t position) { return chars_[position - 1]; }

    void assign(std::string_view text) {
        length_ = static_cast<std::uint8_t>(std::min(text.size(), Capacity));
        std::copy_n(text.data(), length_, chars_.begin());
    }
    void append(std::string_view text) {
        const std::size_t room = Capacity - length_;
        const std::size_t n = std::min(text.size(), room);
        std::copy_n(text.data(), n, chars_.begin() + length_);
        length_ = static_cast<std::uint8_t>(length_ + n);
    }
    void push_back(char ch) { append(std::string_view(&ch, 1)); }
    // Inserts before the 1-based position; characters pushed past the capacity are lost.
    void insert(std::size_t position, char ch) {
        std::string text = str();
        text.insert(std::min(position - 1, text.size()), 1, ch);
        assign(text);
    }
    // Removes count characters from the 1-based position.
    void erase(std::size_t position, std::size_t count = 1) {
        std::string text = str();
        if (position >= 1 && position <= text.size()) {
            text.erase(position - 1, count);
        }
        assign(text);
    }
    void clear() { length_ = 0; }

    friend bool operator==(const ShortString& a, std::string_view b) { return a.view() == b; }

private:
    std::uint8_t length_ = 0;
    std::array<char, Capacity> chars_{};
};

using FieldText = ShortString<22>;
using MessageText = ShortString<127>;
using FileNameText = ShortString<127>;

}  // namespace quib
