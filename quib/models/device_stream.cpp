// A device file as a stream: comments, words, numbers and line numbers.
#include "models/device_stream.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace quib {

// Walks a text with one moving position that both readers share. read_number hunts for the next
// numeric run, passes over whatever lies before it and gives the token to convert_number;
// next_word takes whatever stands between separators and leaves its meaning to the caller.
// words_left_on_line runs next_word on a copy, so looking ahead costs the stream nothing. The
// words and lines handed out are views into the text, so they hold only while that text lives.
bool opens_comment(char ch) {
    return ch == '!' || ch == '#' || ch == '{';
}

bool number_character(char ch) {
    return (ch >= '0' && ch <= '9') || ch == '+' || ch == ',' || ch == '-' || ch == '.' || ch == 'E' || ch == 'e';
}

std::size_t number_run_end(std::string_view text, std::size_t start) {
    std::size_t end = start;
    while (end < text.size() && number_character(text[end])) {
        ++end;
    }
    return end;
}

std::optional<double> convert_number(std::string_view token) {
    // std::from_chars accepts a leading minus but no leading plus.
    if (!token.empty() && token.front() == '+') {
        token.remove_prefix(1);
    }
    if (token.empty()) {
        return std::nullopt;
    }
    double value = 0.0;
    const char* last = token.data() + token.size();
    const std::from_chars_result result = std::from_chars(token.data(), last, value, std::chars_format::general);
    // The whole token must be used up: "1,5" stops at the comma and "1-2" at the second sign, so
    // both give nothing. An overflow such as 1e999 is refused as well.
    if (result.ec != std::errc() || result.ptr != last || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

namespace {

bool line_end(char ch) {
    return ch == '\r' || ch == '\n';
}

// Blanks, line ends and every other control character, such as the end-of-file mark of old
// DOS files, part words.
bool separates_words(char ch) {
    // Where char is signed, bytes from 0x80 up are negative; without the cast, UTF-8 letters would
    // count as separators.
    return static_cast<unsigned char>(ch) <= ' ' || ch == '\x7F';
}

}  // namespace

void DeviceStream::skip_byte_order_mark() {
    constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
    if (position_ == 0 && text_.starts_with(byte_order_mark)) {
        position_ = byte_order_mark.size();
    }
}

std::string_view DeviceStream::rest_of_line() {
    const std::size_t start = position_;
    while (position_ < text_.size() && text_[position_] != '\r' && text_[position_] != '\n') {
        ++position_;
    }
    const std::string_view line = text_.substr(start, position_ - start);
    // CR and LF are tested one after the other, so CR LF goes as one end, while LF LF leaves the
    // second for the next call, which returns an empty line.
    if (position_ < text_.size() && text_[position_] == '\r') {
        ++position_;
    }
    if (position_ < text_.size() && text_[position_] == '\n') {
        ++position_;
    }
    return line;
}

std::optional<double> DeviceStream::read_number() {
    while (!at_end()) {
        const char ch = peek();
        // The letters E and e start a run too, so "Freq" stops at its e and gives nothing.
        if (number_character(ch) || ch == '\\') {
            break;
        }
        if (opens_comment(ch)) {
            rest_of_line();
        } else {
            ++position_;
        }
    }
    if (at_end()) {
        return std::nullopt;
    }
    const bool backslash = take() == '\\';
    const std::size_t start = backslash ? position_ : position_ - 1;
    position_ = number_run_end(text_, position_);
    const std::string_view token = text_.substr(start, position_ - start);
    // A comment opener stays in place so that the next read skips the comment: in "1.5!2" the 2
    // must not become data.
    if (!at_end() && !opens_comment(peek())) {
        ++position_;
    }
    // The run after the backslash is already taken, so a further read goes on behind it.
    if (backslash) {
        return std::nullopt;
    }
    return convert_number(token);
}

DeviceStream::Word DeviceStream::next_word() {
    Word word;
    word.starts_line = position_ == 0 || line_end(text_[position_ - 1]);
    while (!at_end()) {
        const char ch = peek();
        if (ch == '!' || ch == '#' || ch == '{') {
            rest_of_line();
            word.starts_line = true;
        } else if (separates_words(ch)) {
            word.starts_line = word.starts_line || line_end(ch);
            ++position_;
        } else {
            break;
        }
    }
    word.position = position_;
    while (!at_end() && !separates_words(peek()) && peek() != '!') {
        ++position_;
    }
    word.text = text_.substr(word.position, position_ - word.position);
    return word;
}

int DeviceStream::words_left_on_line() const {
    // Counting ends at the first word that starts a line. With "1 2 3" the result is 2 once the 1
    // is taken, but 0 at the very start of the line.
    DeviceStream probe = *this;
    int count = 0;
    for (Word word = probe.next_word(); !word.text.empty() && !word.starts_line; word = probe.next_word()) {
        ++count;
    }
    return count;
}

int DeviceStream::line_number(std::size_t position) const {
    int line = 1;
    for (std::size_t k = 0; k < position && k < text_.size(); ++k) {
        // The CR of a CR LF pair is not counted, since its LF will be; each pair thus adds one
        // line.
        const bool lone_cr = text_[k] == '\r' && (k + 1 == text_.size() || text_[k + 1] != '\n');
        if (text_[k] == '\n' || lone_cr) {
            ++line;
        }
    }
    return line;
}

}  // namespace quib
