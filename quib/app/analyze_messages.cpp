// The program's messages printed as UTF-8 lines, for a run without a screen.
#include "app/analyze_messages.h"

#include "core/program_state.h"
#include "platform/font.h"

namespace quib {
namespace {

// Length of the UTF-8 sequence starting at k, or 0 when the bytes there are not one.
std::size_t utf8_sequence_length(std::string_view text, std::size_t k) {
    // The lead byte's top bits give the length: 0xC3 >> 5 is 6, so two bytes; 0xE2 >> 4 is 0xE, so
    // three. A continuation byte such as 0x82 fits no row and gives 0. The caller keeps k inside
    // the text.
    const auto lead = static_cast<unsigned char>(text[k]);
    const std::size_t length = lead < 0x80           ? 1
                               : (lead >> 5) == 0x6  ? 2
                               : (lead >> 4) == 0xE  ? 3
                               : (lead >> 3) == 0x1E ? 4
                                                     : 0;
    // Checked before the loop, which would otherwise read past the end of a sequence that is cut
    // short.
    if (length == 0 || k + length > text.size()) {
        return 0;
    }
    for (std::size_t n = 1; n < length; ++n) {
        if ((static_cast<unsigned char>(text[k + n]) >> 6) != 0x2) {
            return 0;
        }
    }
    return length;
}

bool valid_utf8(std::string_view text) {
    for (std::size_t k = 0; k < text.size();) {
        const std::size_t length = utf8_sequence_length(text, k);
        if (length == 0) {
            return false;
        }
        // Steps over whole sequences, so k always stands where a lead byte is due. An empty text
        // counts as valid.
        k += length;
    }
    return true;
}

std::string_view without_surrounding_blanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    // A non-blank exists here, so the backward search finds one as well: for "  ab " first is 2,
    // last is 3 and the length is 2.
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::string program_text_as_utf8(std::string_view text) {
    // The choice is made for the text as a whole: a single byte that does not fit UTF-8 sends
    // every byte through the code page. A lone 0x82, for example, comes out as é.
    if (valid_utf8(text)) {
        return std::string(text);
    }
    std::string out;
    for (const char ch : text) {
        append_utf8(out, cp437_to_unicode(static_cast<std::uint8_t>(ch)));
    }
    return out;
}

void MessagePrinter::print(const MessageLines& lines) {
    std::vector<std::string> shown;
    for (int k = 1; k <= 3; ++k) {
        const std::string_view line = without_surrounding_blanks(lines.line(k));
        if (!line.empty()) {
            shown.push_back(program_text_as_utf8(line));
        }
    }
    // The lines are compared as one block. An empty message returns without touching
    // last_printed_, so the same message shown again after a cleared one is still not repeated.
    if (shown.empty() || shown == last_printed_) {
        return;
    }
    for (const std::string& line : shown) {
        out_ << line << '\n';
    }
    out_.flush();
    last_printed_ = shown;
}

void MessagePrinter::note(std::string_view line) {
    out_ << "quib: " << line << '\n';
    out_.flush();
    // After a note the same program message is no longer a direct repeat, so it may be printed
    // again.
    last_printed_.clear();
}

// The hook keeps a reference to the printer, so the printer must outlive every message the state
// shows.
void install_analysis_hooks(ProgramState& state, MessagePrinter& printer) {
    // The state's own hooks already draw, ask and sound nothing.
    state.hooks.show_message = [&printer](ProgramState& s) { printer.print(s.messages); };
}

}  // namespace quib
