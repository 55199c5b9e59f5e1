// Device rows d and i: the file name and drawn length scanned, the device file read.
#include "models/device_model.h"

#include <optional>

#include "core/part_kinds.h"
#include "core/program_state.h"
#include "models/description.h"
#include "models/device_reader.h"
#include "models/device_stream.h"
#include "platform/text_files.h"

namespace quib {
namespace {

// The comma counts as part of the number because scan_length turns it into the decimal point.
// Letters end the run, so exponents are not read.
bool length_character(char ch) {
    return (ch >= '0' && ch <= '9') || ch == '+' || ch == ',' || ch == '-' || ch == '.';
}

bool prefix_letter(char ch) {
    return std::string_view("EPTGMkmnpfa").find(ch) != std::string_view::npos || ch == micro_sign;
}

// Positions count from 0 here. The result equals text.size() when only blanks remain, so callers
// compare it with the size before indexing.
std::size_t skip_blanks(std::string_view text, std::size_t at) {
    while (at < text.size() && text[at] == ' ') {
        ++at;
    }
    return at;
}

// The text after the first blank; empty when there is none.
std::string_view after_first_blank(std::string_view text) {
    const std::size_t blank = text.find(' ');
    return blank == std::string_view::npos ? std::string_view{} : text.substr(blank + 1);
}

// The drawn length after the file name, such as "2mm", "2 mm" or "0.5 m", in mm.
bool scan_length(ProgramState& state, PartEntry& row, std::string_view text, double& length_mm) {
    std::size_t at = skip_blanks(text, 0);
    std::string digits;
    for (; at < text.size() && length_character(text[at]); ++at) {
        if (text[at] != '+') {
            digits.push_back(text[at] == ',' ? '.' : text[at]);
        }
    }
    const std::optional<double> number = convert_number(digits);
    // Without an "m" anywhere there can be no unit, so the text is refused before prefixes are
    // looked at.
    if (!number || text.find('m') == std::string_view::npos) {
        fail_row(state, row, {"Invalid length", "or filename"});
        return false;
    }
    double value = *number;
    at = skip_blanks(text, at);
    // A prefix needs a character after it. In "0.5 m" the m is the last character, so it stays the
    // unit and the length becomes 0.5 * 1000 = 500 mm; in "2mm" the first m scales 2 to 0.002,
    // which the factor below brings back to 2 mm.
    if (at + 1 < text.size() && prefix_letter(text[at])) {
        // An m is milli only before the unit m; alone it is the unit.
        const bool milli_before_unit =
            text[at] == 'm' && skip_blanks(text, at + 1) < text.size() && text[skip_blanks(text, at + 1)] == 'm';
        if (text[at] != 'm' || milli_before_unit) {
            value *= si_prefix_factor(text[at]);
            ++at;
        }
    }
    value *= 1000.0;
    at = skip_blanks(text, at);
    if (at >= text.size() || text[at] != 'm' || value < 0.0) {
        fail_row(state, row, {"Negative length", "or invalid unit"});
        return false;
    }
    // Written only once sign and unit have passed, so a refused text leaves the caller's length as
    // it was.
    length_mm = value;
    return true;
}

void parse_direct(ProgramState& state, PartEntry& row) {
    parse_device(state, row, false);
}
void parse_indefinite(ProgramState& state, PartEntry& row) {
    parse_device(state, row, true);
}

}  // namespace

bool scan_device(ProgramState& state, PartEntry& row, DeviceScan& scan) {
    // Everything up to the second blank is dropped: "d device amp 2mm" leaves "amp 2mm".
    std::string_view rest = after_first_blank(after_first_blank(row.text.view()));
    // Trailing blanks go first; otherwise a blank after the file name would count as the start of
    // a length and be refused as invalid.
    const std::size_t last = rest.find_last_not_of(' ');
    rest = last == std::string_view::npos ? std::string_view{} : rest.substr(0, last + 1);
    if (rest.empty()) {
        fail_row(state, row, {"Invalid device", "specification"});
        return false;
    }
    const std::size_t blank = rest.find(' ');
    scan.file_name = std::string(rest.substr(0, blank));
    scan.length_mm = 0.0;
    // With Manhattan sizes the length text is not even scanned, so a malformed one raises no error
    // and the length stays 0.
    if (blank == std::string_view::npos || drawn_manhattan(state.board, row)) {
        return true;
    }
    return scan_length(state, row, rest.substr(blank + 1), scan.length_mm);
}

int fixed_template_ports(std::string_view path) {
    const std::string_view file_name = own_name(path);
    const std::size_t dot = file_name.find('.');
    // Three characters must follow the dot for the reads below to stay inside the name: "amp.s2p"
    // has its dot at 3 and exactly 3 + 4 = 7 characters.
    if (dot == std::string_view::npos || file_name.size() < dot + 4) {
        return 0;
    }
    const char s = file_name[dot + 1];
    const char digit = file_name[dot + 2];
    const char p = file_name[dot + 3];
    if ((s == 's' || s == 'S') && digit >= '1' && digit <= '4' && (p == 'p' || p == 'P')) {
        return digit - '0';
    }
    return 0;
}

void parse_device_text(ProgramState& state, PartEntry& row, bool indefinite, std::string_view text, int fixed_ports,
                       double scanned_length_mm) {
    DeviceReader reader(state, row, text);
    // The header comes first because it settles the template and port count that the length below
    // and the data sets depend on.
    if (!reader.read_header(fixed_ports, indefinite)) {
        return;
    }
    const int ports = reader.ports();
    PartModel& model = row.model;
    const double manhattan_length = state.derived.manhattan_length_mm;
    if (drawn_manhattan(state.board, row) || scanned_length_mm == 0.0) {
        // A drawn length of 0 counts as none given. Three ports take two Manhattan lengths; a
        // one-port takes one, where ports - 1 would give 0.
        model.length = ports < 2 ? manhattan_length : (ports - 1) * manhattan_length;
    } else {
        model.length = scanned_length_mm;
    }
    model.width = model.length;
    if (model.length <= state.board.value(BoardParam::r)) {
        std::string limit(">");
        limit.append(state.derived.resolution_label.view());
        fail_row(state, row, {"Device length", "must be", limit});
        return;
    }
    model.pitch = 0.0;
    if (!reader.read_data_sets()) {
        return;
    }
    // Set only after all data sets are stored, so a failed read leaves the port count untouched.
    row.ports = static_cast<std::int16_t>(ports);
}

void parse_device(ProgramState& state, PartEntry& row, bool indefinite) {
    // Cleared before anything can fail, so a row whose new description is refused keeps no data
    // from an earlier parse.
    row.device = DeviceData{};
    row.part_matrix = nullptr;
    DeviceScan scan;
    if (!scan_device(state, row, scan)) {
        return;
    }
    add_extension_when_none(scan.file_name, ".dev");
    // The cap is one byte above the limit, so that a longer file can be told from one of exactly
    // the permitted size.
    const std::optional<std::string> text = read_text_file(host_path(scan.file_name), device_file_max_bytes + 1);
    if (!text) {
        fail_row(state, row, {"", "File not found", scan.file_name});
        return;
    }
    if (text->size() > device_file_max_bytes) {
        fail_row(state, row, {"Device file", "too large"});
        return;
    }
    parse_device_text(state, row, indefinite, *text, fixed_template_ports(scan.file_name), scan.length_mm);
}

void add_device_kinds(PartKindTable& table) {
    // Both kinds share eval_device because the indefinite matrices are already formed while the
    // file is read.
    table.add('d', PartKind{parse_direct, eval_device});
    table.add('i', PartKind{parse_indefinite, eval_device});
}

}  // namespace quib
