// The program's messages as lines of text on standard error, in UTF-8.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace quib {

struct ProgramState;
class MessageLines;

// The program's texts (code page 437) as UTF-8; a text that already is valid UTF-8, such as a
// file name from the command line, stays as it is.
std::string program_text_as_utf8(std::string_view text);

// Writes what the program shows in its message area as lines of text, without the blanks
// that centre them; the same message shown again at once is written once.
class MessagePrinter {
public:
    explicit MessagePrinter(std::ostream& out) : out_(out) {}
    void print(const MessageLines& lines);
    // A line in the analysis's own words.
    void note(std::string_view line);

private:
    std::ostream& out_;
    std::vector<std::string> last_printed_;
};

// The shell's hooks for a run without a screen: messages go to the printer, and the plot
// fields are read with the description language's number reader.
void install_analysis_hooks(ProgramState& state, MessagePrinter& printer);

}  // namespace quib
