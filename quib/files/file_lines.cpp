// Lines read from a file's text, section markers, and the file's number readers.
#include "files/file_lines.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "models/description.h"

namespace quib {
namespace {

// Tells which characters belong to a number's run, not whether they form a number: "1-2" is one
// run, which the conversion then refuses because it stops after the 1.
bool number_character(char ch) {
    return (ch >= '0' && ch <= '9') || ch == '+' || ch == '-' || ch == '.' || ch == 'E' || ch == 'e';
}

}  // namespace

// Returns where the line's text ends and sets following to where the next line starts. In "a\r\nb"
// they are 1 and 3; a last line without an end gives the text's size for both.
std::size_t LineReader::line_end(std::size_t from, std::size_t& following) const {
    const std::size_t end = text_.find_first_of("\r\n", from);
    if (end == std::string_view::npos) {
        following = text_.size();
        return text_.size();
    }
    following = end + 1;
    if (text_[end] == '\r' && following < text_.size() && text_[following] == '\n') {
        ++following;
    }
    return end;
}

// A text that closes with a line end yields no extra empty line after it, while an empty line in
// between is returned as an empty view. The view points into the reader's text, which must outlive
// it.
bool LineReader::next(std::string_view& line) {
    if (at_end()) {
        return false;
    }
    std::size_t following = 0;
    const std::size_t end = line_end(position_, following);
    line = text_.substr(position_, end - position_);
    position_ = following;
    return true;
}

// Works on a copy, so the position stays; section readers use this to leave the next marker for
// the dispatcher.
bool LineReader::peek(std::string_view& line) const {
    LineReader copy = *this;
    return copy.next(line);
}

bool is_marker(std::string_view line) {
    const std::size_t first = line.find_first_not_of(' ');
    return first != std::string_view::npos && line[first] == '\\';
}

bool is_blank(std::string_view line) {
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

bool read_file_number(std::string_view line, std::size_t& position, double& value) {
    std::size_t start = position;
    while (start < line.size() && (line[start] == ' ' || line[start] == '\t')) {
        ++start;
    }
    std::size_t end = start;
    while (end < line.size() && number_character(line[end])) {
        ++end;
    }
    std::string_view token = line.substr(start, end - start);
    // std::from_chars accepts no leading plus sign, so one is dropped; a lone "+" then counts as
    // no number.
    if (!token.empty() && token.front() == '+') {
        token.remove_prefix(1);
    }
    if (token.empty()) {
        return false;
    }
    double number = 0.0;
    const char* last = token.data() + token.size();
    const std::from_chars_result result = std::from_chars(token.data(), last, number, std::chars_format::general);
    // The whole run has to convert: "1e" stops before the e and is refused, and so is "1e999",
    // which is out of range.
    if (result.ec != std::errc() || result.ptr != last || !std::isfinite(number)) {
        return false;
    }
    value = number;
    position = end;
    return true;
}

bool read_file_integer(std::string_view line, std::size_t& position, long& value) {
    double number = 0.0;
    std::size_t end = position;
    // The value is judged as a real, so "1e2" and "12.0" pass, while "2.5" and "-32768" do not.
    // The local end keeps the caller's position unchanged on failure.
    if (!read_file_number(line, end, number) || number != std::floor(number) || std::fabs(number) > 32767.0) {
        return false;
    }
    value = static_cast<long>(number);
    position = end;
    return true;
}

// Each sign becomes exactly one letter, so a description keeps its length and still fits its row
// when read back.
std::string to_file_letters(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        switch (ch) {
        case ohm_sign: out.push_back('O'); break;
        case degree_sign: out.push_back('D'); break;
        case micro_sign: out.push_back('U'); break;
        case parallel_sign: out.push_back('|'); break;
        default: out.push_back(ch);
        }
    }
    return out;
}

}  // namespace quib
