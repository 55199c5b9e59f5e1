// The parts section read and written, the unit signs restored from their letters.
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "core/program_state.h"
#include "files/sections.h"
#include "models/description.h"

namespace quib {
namespace {

// A row holds its letter, a blank and this many characters of description.
constexpr std::size_t description_capacity = 20;

// A plus can begin a number but not continue one, so "50+30" is two tokens.
bool token_start(char ch) {
    return (ch >= '0' && ch <= '9') || std::string_view("+,-.?").find(ch) != std::string_view::npos;
}
bool token_part(char ch) {
    return (ch >= '0' && ch <= '9') || std::string_view(",-.?").find(ch) != std::string_view::npos;
}
bool si_prefix_letter(char ch) {
    return std::string_view("EPTGMkmnpfa").find(ch) != std::string_view::npos;
}

std::size_t skip_blanks(const std::string& text, std::size_t at) {
    while (at < text.size() && text[at] == ' ') {
        ++at;
    }
    return at;
}

char unit_sign(char letter) {
    switch (letter) {
    case 'O': return ohm_sign;
    case 'D': return degree_sign;
    case 'U': return micro_sign;
    default: return letter;
    }
}

// O, D and U become their signs only as the unit or prefix right after a number token, where
// the writer puts them; elsewhere (a name, a comment in parentheses) the letters stay.
void restore_signs(std::string& text) {
    // In "50 kO" the token ends after 50, the blank is skipped, k stays as the prefix and O
    // becomes the ohm sign. A bracket without its partner ends the search.
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] == '(') {
            const std::size_t close = text.find(')', at);
            at = close == std::string::npos ? text.size() : close + 1;
            continue;
        }
        if (text[at] == '|') {
            text[at] = parallel_sign;
        }
        if (!token_start(text[at])) {
            ++at;
            continue;
        }
        ++at;
        while (at < text.size() && token_part(text[at])) {
            ++at;
        }
        at = skip_blanks(text, at);
        // U is tried as a prefix first, so in "10UO" it becomes micro and O then becomes ohm. O
        // and D are no prefixes and fall through to the unit test below.
        if (at < text.size() && (text[at] == 'U' || si_prefix_letter(text[at]))) {
            text[at] = unit_sign(text[at]);
            at = skip_blanks(text, at + 1);
        }
        if (at < text.size() && (text[at] == 'O' || text[at] == 'D' || text[at] == 'U')) {
            text[at] = unit_sign(text[at]);
            ++at;
        }
    }
}

// Where the signs may be restored: after the file name of a device row (d or i), which is a
// name and keeps its letters, else from the start.
std::size_t convertible_start(const std::string& text) {
    // In "d fet.dev 0D" the kind is at 0, the name at 2 and the next blank at 9, so conversion
    // starts at 9. A row with no text after its name has nothing to convert. The calls to std::min
    // turn a failed search into the end of the text.
    const std::size_t kind = text.find_first_not_of(' ');
    if (kind == std::string::npos ||
        (text[kind] != 'd' && text[kind] != 'D' && text[kind] != 'i' && text[kind] != 'I')) {
        return 0;
    }
    const std::size_t name = text.find_first_not_of(' ', std::min(text.find(' ', kind), text.size()));
    return name == std::string::npos ? text.size() : std::min(text.find(' ', name), text.size());
}

// Puts the row back to its letter and a blank, without any earlier result. It is marked changed so
// that the next evaluation parses it.
void reset_row(PartEntry& row, char letter) {
    row.model = PartModel{};
    row.ports = 0;
    row.part_matrix = nullptr;
    row.device = DeviceData{};
    row.electrical = false;
    row.evaluated = false;
    row.swept = false;
    row.kind = ' ';
    row.text.assign(std::string{letter, ' '});
    row.changed = true;
}

}  // namespace

std::optional<char> read_parts_section(ProgramState& state, LineReader& lines) {
    // All rows are reset before the first line is read, so rows that the file does not reach end
    // up empty.
    for (int k = 0; k < parts_row_count; ++k) {
        reset_row(state.parts[static_cast<std::size_t>(k)], parts_row_letters[k]);
    }
    state.extra_parts_shown = false;
    std::optional<char> first_too_long;
    int count = 0;
    std::string_view line;
    while (lines.peek(line) && !(line.size() > 0 && line[0] == '\\')) {
        lines.next(line);
        if (line.empty()) {
            continue;
        }
        // Lines that hold only a comment count as well: "{Blank at Part c }" takes its row and
        // leaves it empty. Only a line without any characters is passed over.
        ++count;
        if (count > parts_row_count) {
            // Surplus lines are still taken, so that the reader ends up at the next marker.
            continue;
        }
        // The description ends at the first brace. When only blanks are left, the search fails,
        // npos + 1 wraps to 0 and the text is emptied.
        std::string text(line.substr(0, line.find('{')));
        text.erase(text.find_last_not_of(' ') + 1);
        if (text.size() > description_capacity) {
            text.resize(description_capacity);
            // The cut may fall just after a blank, so the end is trimmed again.
            text.erase(text.find_last_not_of(' ') + 1);
            if (!first_too_long) {
                first_too_long = parts_row_letters[count - 1];
            }
        }
        const std::size_t start = convertible_start(text);
        std::string convertible = text.substr(start);
        restore_signs(convertible);
        text = text.substr(0, start) + convertible;
        PartEntry& row = state.parts[static_cast<std::size_t>(count - 1)];
        // reset_row has left the letter and a blank, and the description goes after them.
        row.text.append(text);
        row.changed = true;
        // Text in the tenth row or later makes the extra rows visible.
        if (!text.empty() && count > 9) {
            state.extra_parts_shown = true;
        }
    }
    return first_too_long;
}

void write_parts_section(std::span<const PartEntry> parts, std::string& out) {
    put_line(out, "\\p{arts window} {O = Ohms, D = degrees, U = micro, |=parallel}");
    for (const PartEntry& row : parts) {
        const std::string_view text = row.text.view();
        if (text.size() > 2) {
            put_line(out, to_file_letters(text.substr(2)));
        } else {
            put_line(out, "{Blank at Part " + std::string(text) + "}");
        }
    }
}

}  // namespace quib
