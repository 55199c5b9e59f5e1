// A device file's template, units and data sets read into the arena, each failure reported.
#include "models/device_reader.h"

#include <array>
#include <cctype>
#include <cmath>
#include <optional>

#include "core/arena.h"
#include "core/model_constants.h"
#include "core/program_state.h"
#include "core/reference_change.h"
#include "models/description.h"
#include "models/touchstone_options.h"

namespace quib {
namespace {

bool template_letter(char ch) {
    return ch == 'F' || ch == 'S' || ch == 'f' || ch == 's';
}

std::size_t first_non_blank(std::string_view line) {
    return line.find_first_not_of(" \t");
}

bool blank_line(std::string_view line) {
    return first_non_blank(line) == std::string_view::npos;
}

// The line starts the stored S-parameters of a circuit file ("\s" or "\S").
bool stored_results_marker(std::string_view line) {
    const std::size_t first = first_non_blank(line);
    return first != std::string_view::npos && line[first] == '\\' && first + 1 < line.size() &&
           (line[first + 1] == 's' || line[first + 1] == 'S');
}

bool section_marker(std::string_view line) {
    const std::size_t first = first_non_blank(line);
    return first != std::string_view::npos && line[first] == '\\';
}

// Rounds up to a multiple of 8, so 20 bytes count as 24 and 24 stay 24.
constexpr std::int64_t record_bytes(std::size_t size) {
    return static_cast<std::int64_t>((size + 7) / 8 * 8);
}

// Values beyond the program's infinity would overflow in the interpolation and the reduction.
bool usable(const Complex& value) {
    const double limit = model_constant::infinity;
    return std::isfinite(value.re) && std::isfinite(value.im) && std::fabs(value.re) <= limit &&
           std::fabs(value.im) <= limit;
}

}  // namespace

// Returns false so that a caller can report and leave in one statement.
bool DeviceReader::fail(std::initializer_list<std::string_view> lines) {
    fail_row(state_, row_, lines);
    return false;
}

bool DeviceReader::fail_number_at(std::size_t position) {
    row_.device.error_line = stream_.line_number(position);
    return fail({"Extra or missing", "number in", "device file"});
}

bool DeviceReader::read_header(int fixed_ports, bool indefinite) {
    indefinite_ = indefinite;
    touchstone_ = fixed_ports > 0;
    // A mark before the first line would hide an option line or a template behind it.
    stream_.skip_byte_order_mark();
    if (fixed_ports > 0) {
        template_ = fixed_template(fixed_ports);
        if (!read_touchstone_header(state_, row_, stream_, units_)) {
            return false;
        }
    } else {
        std::string_view line;
        if (!find_template(line) || !read_template(state_, row_, line, template_)) {
            return false;
        }
    }
    ports_ = template_.ports + (indefinite ? 1 : 0);
    if (ports_ > device_max_ports) {
        return fail({"Too many ports", "in device", "file template"});
    }
    return check_reference();
}

bool DeviceReader::find_template(std::string_view& line) {
    std::string_view first;
    do {
        if (stream_.at_end()) {
            return fail({"template", "not found in", "device file"});
        }
        first = stream_.rest_of_line();
    } while (blank_line(first));
    // A "\b" anywhere in the first non-blank line marks a circuit file, whose template stands
    // further down.
    if (first.find("\\b") != std::string_view::npos || first.find("\\B") != std::string_view::npos) {
        return skip_to_stored_results(line);
    }
    if (template_letter(first[first_non_blank(first)])) {
        line = first;
        return true;
    }
    // The first line was no template and has been consumed whole. From here the first F or S
    // outside a comment starts the template, even in mid-line. Comments have to be skipped to
    // their line end, as their words may contain these letters.
    while (!stream_.at_end()) {
        const char ch = stream_.take();
        if (template_letter(ch)) {
            // Steps back over the letter just taken, so that the line handed on begins with it.
            stream_.seek(stream_.position() - 1);
            line = stream_.rest_of_line();
            return true;
        }
        if (opens_comment(ch)) {
            stream_.rest_of_line();
        }
    }
    return fail({"template", "not found in", "device file"});
}

// A circuit file: its board says in which unit its frequencies are and to which impedance its
// results are referred; the header line after "\s" is the template.
bool DeviceReader::skip_to_stored_results(std::string_view& line) {
    units_.stored_results = true;
    bool in_board = true;
    while (!stream_.at_end()) {
        const std::string_view next = stream_.rest_of_line();
        if (stored_results_marker(next)) {
            line = stream_.rest_of_line();
            return true;
        }
        // The "\b" line is already consumed, so the first backslash line met here closes the
        // board. The flag is updated before the line is read, and a z or f line in a later section
        // cannot change the units.
        in_board = in_board && !section_marker(next);
        if (in_board) {
            read_board_line(next);
        }
    }
    return fail({"s-parameters", "not found in", "device file"});
}

// The zd and fd lines of a circuit file's board, read as the circuit file reader reads them.
void DeviceReader::read_board_line(std::string_view line) {
    const std::size_t key = first_non_blank(line);
    if (key == std::string_view::npos) {
        return;
    }
    // The cast keeps characters above 127 from reaching toupper as negative values, for which it
    // is undefined.
    const char k1 = static_cast<char>(std::toupper(static_cast<unsigned char>(line[key])));
    if (k1 != 'Z' && k1 != 'F') {
        return;
    }
    // A search that finds nothing gives npos; clamping it to the line's size keeps the substr
    // calls in range and leaves an empty number, so a key without a value is ignored.
    const std::size_t key_end = std::min(line.find_first_of(" \t", key), line.size());
    const std::size_t start = std::min(line.find_first_not_of(" \t", key_end), line.size());
    const std::size_t end = number_run_end(line, start);
    const std::optional<double> value = convert_number(line.substr(start, end - start));
    if (!value) {
        return;
    }
    const std::optional<char> prefix = prefix_of_unit(line.substr(end, 7));
    // A reference of 0.05 with prefix k becomes 50 ohms. Of a frequency line only the prefix is
    // used, G when it has none; its number just has to be readable.
    if (k1 == 'Z') {
        units_.reference_ohm = *value * (prefix ? si_prefix_factor(*prefix) : 1.0);
    } else {
        set_frequency_units(units_, si_prefix_factor(prefix.value_or('G')), si_prefix_factor(state_.board.fd_prefix));
    }
}

bool DeviceReader::check_reference() {
    const double zd = state_.board.value(BoardParam::zd);
    // A reference of zero or below leaves the data as they are. A change of reference mixes all
    // elements of the matrix, so stored results that lack some Sij cannot be converted.
    renormalise_ = units_.reference_ohm > 0.0 && units_.reference_ohm != zd;
    if (renormalise_ && units_.stored_results && template_.count != template_.ports * template_.ports) {
        return fail({"Device zd differs", "and not all Sij", "are given"});
    }
    return true;
}

void DeviceReader::set_entry(int q, double first, double second) {
    // Data referred to another impedance take the near-one factor after the change.
    const double factor = renormalise_ ? 1.0 : model_constant::near_one;
    Complex value;
    if (units_.format == DataFormat::real_imaginary) {
        value = Complex{factor * first, factor * second};
    } else {
        const double magnitude = units_.format == DataFormat::db_angle ? std::pow(10.0, first / 20.0) : first;
        const double scaled = factor * magnitude;
        const double radians = second * model_constant::pi / 180.0;
        value = Complex{scaled * std::cos(radians), scaled * std::sin(radians)};
    }
    const TemplateEntry& entry = template_.entries[static_cast<std::size_t>(q)];
    work_.e[entry.leaving - 1][entry.incident - 1] = value;
}

void DeviceReader::finish_data_set() {
    const int n = template_.ports;
    if (renormalise_) {
        change_reference(state_, work_, n, units_.reference_ohm, state_.board.value(BoardParam::zd));
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j) {
                Complex& value = work_.e[i][j];
                value = Complex{model_constant::near_one * value.re, model_constant::near_one * value.im};
            }
        }
    }
    if (indefinite_) {
        make_indefinite(state_, work_, n);
    }
}

bool DeviceReader::read_data_set(double& frequency, bool& ended) {
    if (touchstone_) {
        return read_touchstone_set(frequency, ended);
    }
    if (template_.has_frequency) {
        const std::optional<double> read = stream_.read_number();
        // A falling frequency ends the data; a repeated one starts a second data set there.
        if (!read || (last_set_ != nullptr && in_program_unit(units_, *read) < last_set_->frequency)) {
            ended = true;
            return false;
        }
        frequency = in_program_unit(units_, *read);
    }
    work_ = WorkMatrix{};
    for (int q = 0; q < template_.count; ++q) {
        const std::optional<double> first = stream_.read_number();
        if (!first && q == 0 && !template_.has_frequency) {
            ended = true;
            return false;
        }
        const std::optional<double> second = first ? stream_.read_number() : std::nullopt;
        if (!second) {
            return fail({"Extra or missing", "number in", "device file"});
        }
        set_entry(q, *first, *second);
    }
    finish_data_set();
    return true;
}

// A Touchstone data set begins a line with its frequency. In one- and two-port files the
// whole set stands on that line; in larger ones it may go on over further lines, but ends at
// the end of one, so that a number too many or too few never shifts the next set. A word that
// is not a number (nan, inf, 1.#QNAN) refuses the file instead of being skipped or cut short.
bool DeviceReader::read_touchstone_set(double& frequency, bool& ended) {
    const DeviceStream::Word first = stream_.next_word();
    if (first.text.empty()) {
        ended = true;
        return false;
    }
    const std::optional<double> read = convert_number(first.text);
    if (!read) {
        return fail_number_at(first.position);
    }
    frequency = in_program_unit(units_, *read);
    // The noise parameters of a two-port (a frequency and four numbers) begin at or below
    // the last frequency; a falling frequency ends the data as in every device file.
    constexpr int noise_numbers_after_frequency = 4;
    if (last_set_ != nullptr &&
        (frequency < last_set_->frequency || (frequency == last_set_->frequency && template_.ports == 2 &&
                                              stream_.words_left_on_line() == noise_numbers_after_frequency))) {
        ended = true;
        return false;
    }
    const bool one_line = template_.ports <= 2;
    work_ = WorkMatrix{};
    std::size_t last_position = first.position;
    for (int q = 0; q < template_.count; ++q) {
        std::array<double, 2> pair{};
        for (double& number : pair) {
            const DeviceStream::Word word = stream_.next_word();
            if (word.text.empty() || (one_line && word.starts_line)) {
                return fail_number_at(last_position);
            }
            const std::optional<double> value = convert_number(word.text);
            if (!value) {
                return fail_number_at(word.position);
            }
            number = *value;
            last_position = word.position;
        }
        set_entry(q, pair[0], pair[1]);
    }
    if (stream_.words_left_on_line() > 0) {
        return fail_number_at(last_position);
    }
    finish_data_set();
    return true;
}

bool DeviceReader::store_data_set(double frequency) {
    // Frequencies that far apart would make the difference the interpolation divides by
    // infinite.
    if (std::fabs(frequency) > model_constant::infinity) {
        return fail({"Number too large", "in device file"});
    }
    const int n = ports_;
    std::array<std::array<bool, device_max_ports>, device_max_ports> valued{};
    for (int q = 0; q < template_.count; ++q) {
        const TemplateEntry& entry = template_.entries[static_cast<std::size_t>(q)];
        valued[entry.leaving - 1][entry.incident - 1] = true;
    }
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            valued[i][j] = valued[i][j] || indefinite_;
            if (valued[i][j] && !usable(work_.e[i][j])) {
                return fail({"Number too large", "in device file"});
            }
        }
    }
    const std::int64_t cells = static_cast<std::int64_t>(n) * n;
    const std::int64_t bytes =
        record_bytes(sizeof(DeviceDataSet)) + cells * (record_bytes(sizeof(SEntry)) + record_bytes(sizeof(Complex)));
    if (!arena_has_room(state_.arena, bytes)) {
        return fail({"Device file", "too large"});
    }
    DeviceDataSet* set = arena_new<DeviceDataSet>(state_);
    set->frequency = frequency;
    SEntry** tail = &set->matrix;
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            SEntry* cell = arena_new<SEntry>(state_);
            if (valued[i][j]) {
                cell->value = arena_new<Complex>(state_);
                *cell->value = work_.e[i][j];
            }
            *tail = cell;
            tail = &cell->next;
        }
    }
    (last_set_ == nullptr ? row_.device.sets : last_set_->next) = set;
    last_set_ = set;
    return true;
}

bool DeviceReader::read_data_sets() {
    row_.device = DeviceData{};
    row_.device.has_frequencies = template_.has_frequency;
    // Must be reset together with the row's list, because store_data_set takes a null last_set_ to
    // mean that the new set is the head.
    last_set_ = nullptr;
    for (;;) {
        double frequency = 0.0;
        bool ended = false;
        if (!read_data_set(frequency, ended)) {
            if (!ended) {
                return false;
            }
            break;
        }
        if (!store_data_set(frequency)) {
            return false;
        }
    }
    // Data that end before the first complete set count as an error, not as an empty device.
    if (row_.device.sets == nullptr) {
        return fail({"data", "not found in", "device file"});
    }
    return true;
}

}  // namespace quib
