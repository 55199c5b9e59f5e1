// A device file as a stream of characters with the line and number readers its formats share.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace quib {

// A device file read as a stream of characters, with the line and number readers the device
// formats share. Line ends are CR LF, LF or a lone CR.
class DeviceStream {
public:
    explicit DeviceStream(std::string_view text) : text_(text) {}

    bool at_end() const { return position_ >= text_.size(); }
    std::size_t position() const { return position_; }
    void seek(std::size_t position) { position_ = position < text_.size() ? position : text_.size(); }
    // The next character, taken; only when not at_end.
    char take() { return text_[position_++]; }
    char peek() const { return text_[position_]; }
    // At the start of the text, passes over a byte order mark, as some editors write one.
    void skip_byte_order_mark();
    // The rest of the current line without its end, which is taken too.
    std::string_view rest_of_line();

    // The next number of the data: characters are passed over (the rest of a line after "!",
    // "#" or "{" as a comment) up to one of + , - . 0 to 9 E e or a backslash, and the number
    // runs over + , - . 0 to 9 E e. The character that ends it is taken, unless it opens a
    // comment. Nothing when the text ends first or the number does not convert (a comma is no
    // decimal point; a backslash makes it invalid).
    std::optional<double> read_number();

    // A word of a Touchstone file's data: its text, where it starts, and whether it is the
    // first word of its line.
    struct Word {
        std::string_view text;
        std::size_t position = 0;
        bool starts_line = false;
    };
    // The next word of the data, taken: words are separated by blanks, control characters and
    // line ends; a "!" anywhere, and a "#" or "{" that begins a word, make the rest of the line
    // a comment. Empty text at the end of the text.
    Word next_word();
    // How many words the current line holds after the stream's position, which stays.
    int words_left_on_line() const;
    // The line, counted from 1, that holds a position of the text.
    int line_number(std::size_t position) const;

private:
    std::string_view text_;
    std::size_t position_ = 0;
};

bool opens_comment(char ch);
bool number_character(char ch);
// End (exclusive) of the run of number characters that starts at `start`.
std::size_t number_run_end(std::string_view text, std::size_t start);
// A whole token as a finite real; a leading "+" is dropped.
std::optional<double> convert_number(std::string_view token);

}  // namespace quib
