// `LineReader` and the number readers of the circuit file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quib {

// The lines of a text file read whole; CR LF, LF and a lone CR all end a line.
class LineReader {
public:
    explicit LineReader(std::string_view text) : text_(text) {}
    // The next line without its end; false at the end of the text.
    bool next(std::string_view& line);
    // The next line without taking it.
    bool peek(std::string_view& line) const;
    bool at_end() const { return position_ >= text_.size(); }

private:
    std::size_t line_end(std::size_t from, std::size_t& following) const;

    std::string_view text_;
    std::size_t position_ = 0;
};

// The line starts a section (its first non-blank character is a backslash).
bool is_marker(std::string_view line);
// The line holds nothing but blanks and tabs.
bool is_blank(std::string_view line);

// Reads a real as the file's number reader does: blanks skipped, then a run of + - . digits
// E e converted whole. False (position unchanged) when there is no such run or it is no
// finite number.
bool read_file_number(std::string_view line, std::size_t& position, double& value);
// A whole number in the range of a 16-bit integer read the same way.
bool read_file_integer(std::string_view line, std::size_t& position, long& value);

// A text to its file form: ohm, degree, micro and parallel signs as O, D, U and "|".
std::string to_file_letters(std::string_view text);

}  // namespace quib
