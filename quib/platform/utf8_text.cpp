// UTF-8 decoded and written, and code page 437 text carried to and from it.
#include "platform/utf8_text.h"

#include <cstddef>

#include "platform/font.h"

namespace quib {
namespace {

// Converts text between UTF-8 and code page 437, one character at a time. The lead byte sets a
// sequence's length, its first bits and the smallest value that length may carry; take_code_point
// adds six bits from each following byte and checks the result. cp437_from_utf8 repeats this until
// its view is empty, which is certain to come because each call removes at least one byte.
// Newline, carriage return and tab bypass the code page lookup in both directions.
struct Utf8Lead {
    std::size_t length = 0;
    char32_t bits = 0;
    char32_t smallest = 0;  // below this the sequence is an overlong form
};

std::optional<Utf8Lead> utf8_lead(unsigned char lead) {
    if (lead < 0x80) {
        return Utf8Lead{1, lead, 0};
    }
    // 0xC0 and 0xC1 could only begin overlong forms of values below 0x80, so they are refused
    // along with stray continuation bytes.
    if (lead >= 0xC2 && lead < 0xE0) {
        return Utf8Lead{2, lead & 0x1Fu, 0x80};
    }
    if (lead >= 0xE0 && lead < 0xF0) {
        return Utf8Lead{3, lead & 0x0Fu, 0x800};
    }
    if (lead >= 0xF0 && lead < 0xF5) {
        return Utf8Lead{4, lead & 0x07u, 0x10000};
    }
    return std::nullopt;
}

bool is_text_control(char ch) {
    return ch == '\n' || ch == '\r' || ch == '\t';
}

}  // namespace

// The text must not be empty, since its front byte is read unchecked.
std::optional<char32_t> take_code_point(std::string_view& text) {
    const auto lead = utf8_lead(static_cast<unsigned char>(text.front()));
    if (!lead) {
        text.remove_prefix(1);
        return std::nullopt;
    }
    char32_t value = lead->bits;
    std::size_t used = 1;
    for (; used < lead->length && used < text.size(); ++used) {
        const auto next = static_cast<unsigned char>(text[used]);
        if ((next & 0xC0) != 0x80) {
            // The byte that breaks the sequence stays in text: E2 41 gives nothing, and the next
            // call gives 'A'.
            break;
        }
        // For CE A9, 0x0E shifted by six and joined with 0x29 gives 0x3A9, Ω.
        value = (value << 6) | (next & 0x3Fu);
    }
    text.remove_prefix(used);
    const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
    if (used != lead->length || value < lead->smallest || value > 0x10FFFF || surrogate) {
        return std::nullopt;
    }
    return value;
}

std::string utf8_from_cp437(std::string_view cp437) {
    std::string out;
    for (const char ch : cp437) {
        // Line ends and tabs stay what they are; the code page's pictures of them are not meant.
        if (is_text_control(ch)) {
            out.push_back(ch);
        } else {
            append_utf8(out, cp437_to_unicode(static_cast<std::uint8_t>(ch)));
        }
    }
    return out;
}

std::string cp437_from_utf8(std::string_view utf8) {
    std::string out;
    while (!utf8.empty()) {
        const auto code_point = take_code_point(utf8);
        // Without the 0x80 bound the cast could turn U+010A into a newline.
        if (code_point && *code_point < 0x80 && is_text_control(static_cast<char>(*code_point))) {
            out.push_back(static_cast<char>(*code_point));
            continue;
        }
        const int code = code_point ? unicode_to_cp437(*code_point) : -1;
        out.push_back(code < 0 ? '\0' : static_cast<char>(code));
    }
    return out;
}

}  // namespace quib
