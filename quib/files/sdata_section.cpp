// The stored S-parameters of a circuit file, read tolerantly and written as polar pairs.
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "core/model_constants.h"
#include "core/number_format.h"
#include "core/plot_field_index.h"
#include "core/program_state.h"
#include "files/sections.h"

namespace quib {
namespace {

using model_constant::pi;
// Converts S-parameters between the magnitude and angle columns of the file and the real and
// imaginary parts kept in one linked list of sweep points per S field. The section read clears the
// field cursors, then `store_point` moves them along the lists as each line's pairs arrive. The
// points are not given their frequency: only the start, step and last index of the sweep are kept,
// and the writer computes the frequency column from these.
constexpr std::size_t header_limit = 120;

bool frequency_character(char ch) {
    return (ch >= '0' && ch <= '9') || std::string_view("+-.Ee").find(ch) != std::string_view::npos;
}

// Where the line's frequency starts; npos for a line the tolerant reader passes over.
std::size_t frequency_start(std::string_view line) {
    // A remark sign counts only before the first number character, so "# 5" is passed over while
    // "5 ! x" is taken as data.
    for (std::size_t at = 0; at < line.size(); ++at) {
        const char ch = line[at];
        if (ch == '!' || ch == '#' || ch == '{') {
            return std::string_view::npos;
        }
        if (frequency_character(ch)) {
            return at;
        }
    }
    return std::string_view::npos;
}

double tolerant_number(std::string_view line, std::size_t at) {
    double value = 0.0;
    std::size_t end = at;
    // The line is cut at the end of this run, so the parser sees nothing behind it. A run that
    // cannot be read counts as 0 and does not make the line unreadable.
    while (end < line.size() && frequency_character(line[end])) {
        ++end;
    }
    std::size_t position = at;
    return read_file_number(line.substr(0, end), position, value) ? value : 0.0;
}

struct PolarValue {
    double magnitude = 0.0;
    double angle_deg = 0.0;
};

// The magnitude and angle pairs of a data line, up to four; false when one cannot be read.
bool read_pairs(std::string_view line, std::size_t at, std::array<PolarValue, s_field_count>& pairs, int& count) {
    count = 0;
    while (count < s_field_count) {
        PolarValue& pair = pairs[static_cast<std::size_t>(count)];
        // A magnitude without its angle fails the whole line, and the caller then stores none of
        // its pairs.
        if (!read_file_number(line, at, pair.magnitude) || !read_file_number(line, at, pair.angle_deg)) {
            return false;
        }
        ++count;
        if (is_blank(line.substr(at))) {
            return true;
        }
    }
    return true;
}

void store_point(ProgramState& state, int field, double frequency, const PolarValue& pair) {
    FieldCursors& cursors = state.results.cursors[static_cast<std::size_t>(field)];
    // The next free point follows the last one filled, or is the head of the list after a cursor
    // reset. Points must therefore be stored in the order of the file.
    SweepPoint* point = cursors.last_computed == nullptr ? state.results.head(field) : cursors.last_computed->next;
    if (point == nullptr) {
        return;
    }
    if (cursors.first == nullptr) {
        cursors.first = point;
        cursors.current = point;
    }
    // The match is exact, without a tolerance. If several lines carry this frequency, the last one
    // is kept.
    if (frequency == state.board.value(BoardParam::fd)) {
        cursors.at_fd = point;
    }
    state.plot_fields[static_cast<std::size_t>(first_s_field + field)].enabled = true;
    point->valid = true;
    const double radians = pair.angle_deg * pi / 180.0;
    point->re = pair.magnitude * std::cos(radians);
    point->im = pair.magnitude * std::sin(radians);
    cursors.last_computed = point;
}

double angle_deg(double re, double im) {
    // This keeps the division below from a zero divisor. Zero for both parts would give -90, which
    // `polar_text` avoids by testing the magnitude first.
    if (re == 0.0) {
        return im > 0.0 ? 90.0 : -90.0;
    }
    double angle = std::atan(im / re) * 180.0 / pi;
    // The arctangent covers only the right half plane. For -1 + 1i it gives -45, corrected to 135;
    // for -1 - 1i it gives 45, corrected to -135.
    if (re < 0.0) {
        angle += im > 0.0 ? 180.0 : -180.0;
    }
    return angle;
}

std::string polar_text(const SweepPoint& point) {
    const double magnitude = std::sqrt(point.re * point.re + point.im * point.im);
    // A magnitude of 0.5 is written in fixed form, 0.05 or 150 in scientific form. The blank in
    // front keeps the latter apart from the number before it.
    std::string text =
        magnitude >= 0.1 && magnitude <= 99.0 ? format_fixed(magnitude, 10, 5) : " " + format_scientific(magnitude, 9);
    const double angle = magnitude < 1e-25 ? 0.0 : angle_deg(point.re, point.im);
    return text + " " + format_fixed(angle, 6, 1);
}

}  // namespace

bool read_sdata_section(ProgramState& state, LineReader& lines) {
    state.sdata_present = true;
    SweepValues& sweep = state.sweep;
    // With -1 for no points, the index can be raised before use and the first data line gets 0.
    sweep.last_index = -1;
    for (int field = 0; field < s_field_count; ++field) {
        state.plot_fields[static_cast<std::size_t>(first_s_field + field)].enabled = false;
        state.results.cursors[static_cast<std::size_t>(field)] = FieldCursors{};
    }
    std::string_view line;
    // The column heading is dropped unseen, since the digits in a name such as S11 would pass for
    // a frequency. A marker here means an empty section and stays unread.
    if (lines.peek(line) && !(line.size() > 0 && line[0] == '\\')) {
        lines.next(line);
    }
    bool readable = true;
    double last_frequency = 0.0;
    while (lines.peek(line) && !(line.size() > 0 && line[0] == '\\')) {
        lines.next(line);
        // Lines beyond max_points are still consumed, so the reader reaches the next marker.
        if (line.empty() || sweep.last_index + 1 >= state.max_points) {
            continue;
        }
        const std::size_t at = frequency_start(line);
        if (at == std::string_view::npos) {
            continue;
        }
        const double frequency = tolerant_number(line, at);
        std::size_t after = at;
        while (after < line.size() && frequency_character(line[after])) {
            ++after;
        }
        std::array<PolarValue, s_field_count> pairs{};
        int count = 0;
        // The pairs are read before the index is raised, so a bad line adds no point and the ones
        // before it stay usable.
        if (!read_pairs(line, after, pairs, count)) {
            readable = false;
            break;
        }
        ++sweep.last_index;
        if (sweep.last_index == 0) {
            sweep.start = frequency;
        }
        last_frequency = frequency;
        for (int field = 0; field < count; ++field) {
            store_point(state, field, frequency, pairs[static_cast<std::size_t>(field)]);
        }
    }
    // Two points or fewer do not count as stored data, though two still set the step below.
    if (sweep.last_index <= 1) {
        state.sdata_present = false;
    }
    if (sweep.last_index >= 1) {
        // Even spacing is assumed: lines at 1, 2 and 3 give a last index of 2 and a step of (3 -
        // 1) / 2 = 1. The condition above prevents a division by zero.
        sweep.step = (last_frequency - sweep.start) / sweep.last_index;
    }
    return readable;
}

void write_sdata_section(const ProgramState& state, std::string& out) {
    put_line(out, "\\s{parameters}");
    std::array<const SweepPoint*, s_field_count> cursors{};
    std::string header = "   f              ";
    bool first = true;
    for (int field = 0; field < s_field_count; ++field) {
        const PartEntry& s_field = state.plot_fields[static_cast<std::size_t>(first_s_field + field)];
        // A disabled field gets neither a heading nor a cursor, so the columns after it move up.
        if (!s_field.enabled) {
            continue;
        }
        if (!first) {
            header.append("              ");
        }
        first = false;
        header.append(s_field.text.view());
        cursors[static_cast<std::size_t>(field)] = state.results.points[static_cast<std::size_t>(field)].empty()
                                                       ? nullptr
                                                       : state.results.points[static_cast<std::size_t>(field)].data();
    }
    put_line(out, header.substr(0, header_limit));
    const SweepValues& sweep = state.sweep;
    for (int j = 0; j <= sweep.last_index; ++j) {
        // Multiplying by j, not adding the step each time, keeps rounding errors from building up.
        std::string line = format_fixed(sweep.start + j * sweep.step, 9, 5);
        // The loop variable is a reference to the pointer, so moving it on lasts until the next
        // line.
        for (const SweepPoint*& point : cursors) {
            if (point == nullptr) {
                continue;
            }
            line.append(polar_text(*point));
            point = point->next;
        }
        put_line(out, line);
    }
}

}  // namespace quib
