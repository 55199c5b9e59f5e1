// The plot section read and written; `rebuild_plot_field_texts`.
#include <array>
#include <string>
#include <string_view>

#include "core/plot_field_index.h"
#include "core/program_state.h"
#include "files/sections.h"
#include "models/description.h"

namespace quib {
namespace {

// Moves the plot window's settings between the text of a circuit file and the program's plot
// fields. Reading fills the bare values held by CircuitFile, rebuilding puts label words in front
// of them in ProgramState and settles the Smith radius, and writing strips the labels again and
// puts the file's keys in their place. A read alone leaves the plot fields as they were, so the
// rebuild has to follow it. The label lengths passed by the writer depend on the two words here.
constexpr std::string_view points_word = "Points ";
constexpr std::string_view smith_words = "Smith radius ";

bool plot_number_character(char ch) {
    return (ch >= '0' && ch <= '9') || std::string_view("+,-.Ee").find(ch) != std::string_view::npos;
}

// From the first number character to the last one; empty when the text holds none.
std::string_view trimmed_number(std::string_view text) {
    // In "sr  1.5   {" the first loop stops at the 1 and the second just behind the 5. Only the
    // ends are trimmed, so other characters between two accepted ones stay.
    std::size_t first = 0;
    while (first < text.size() && !plot_number_character(text[first])) {
        ++first;
    }
    std::size_t last = text.size();
    while (last > first && !plot_number_character(text[last - 1])) {
        --last;
    }
    return text.substr(first, last - first);
}

char upper(char ch) {
    return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
}

// The text of the line's key, or null for a line the section ignores.
FieldText* target_of(CircuitFile& file, std::string_view line) {
    // The line must not be empty, which `read_plot_section` sees to. Absent second and third
    // characters count as blanks, so a lone D still selects dl_field.
    const char k1 = upper(line[0]);
    const char k2 = line.size() > 1 ? upper(line[1]) : ' ';
    const char k3 = line.size() > 2 ? line[2] : ' ';
    switch (k1) {
    case 'D': return &file.plot_text(k2 == 'U' ? du_field : dl_field);
    case 'F':
        if (k2 == 'L') return &file.plot_text(fl_field);
        if (k2 == 'U') return &file.plot_text(fu_field);
        // A key starting fd/ sets the same text as one starting with P; the later line in the file
        // wins.
        if (k2 == 'D' && k3 == '/') return &file.plot_text(points_field);
        return nullptr;
    case 'P': return &file.plot_text(points_field);
    case 'S':
        if (k2 == 'R') return &file.plot_text(smith_radius_field);
        // S lines do not say which field they belong to, so each takes the first one still empty.
        // Once none is empty, further S lines are ignored.
        for (int n = first_s_field; n < plot_field_count; ++n) {
            if (file.plot_text(n).empty()) {
                return &file.plot_text(n);
            }
        }
        return nullptr;
    default: return nullptr;
    }
}

// The text after the field's label word, or empty when the field does not carry it.
std::string_view after_label(const PartEntry& field, std::size_t label_length) {
    // Only the length is tested, not the word. The writer passes 6 for the seven characters of
    // "Points ", so "Points 51" gives " 51", with the blank that parts it from the key.
    const std::string_view text = field.text.view();
    return text.size() > label_length ? text.substr(label_length) : std::string_view{};
}

}  // namespace

void read_plot_section(LineReader& lines, CircuitFile& file) {
    for (int n = 0; n < plot_field_count; ++n) {
        // The S fields must start empty because `target_of` takes an empty text as a free field.
        file.plot_text(n).assign(n < first_s_field ? " " : "");
    }
    std::string_view line;
    while (lines.peek(line) && !(line.size() > 0 && line[0] == '\\')) {
        lines.next(line);
        if (line.empty()) {
            continue;
        }
        const std::size_t brace = line.find('{');
        // Cutting at the brace keeps digits in a remark out of the value: "S   21   {subscripts
        // must be 1, 2, 3, or 4}" gives 21, not everything up to the 4.
        const std::string_view collected = brace == std::string_view::npos ? line : line.substr(0, brace + 1);
        if (FieldText* target = target_of(file, collected)) {
            target->assign(trimmed_number(collected));
        }
    }
}

void rebuild_plot_field_texts(ProgramState& state, CircuitFile& file) {
    for (int n = 0; n < plot_field_count; ++n) {
        PartEntry& field = state.plot_fields[static_cast<std::size_t>(n)];
        const std::string_view text = file.plot_text(n).view();
        field.text.clear();
        if (n == points_field) {
            field.text.assign(points_word);
        } else if (n == smith_radius_field) {
            field.text.assign(smith_words);
        } else if (n >= first_s_field && !text.empty()) {
            field.text.assign("S");
        }
        field.text.append(text);
    }
    PartEntry& smith = state.plot_fields[smith_radius_field];
    const bool had_error = state.error_flag;
    PartEntry* const had_field = state.current_field;
    const std::string line2(state.messages.line(2));
    state.error_flag = false;
    const double radius = read_plain_number(state, smith, 1);
    // Written as a negation, the test also turns down a NaN. Text and value are replaced together,
    // so the field shows the radius in use.
    if (state.error_flag || !(radius > 0.0)) {
        smith.text.assign("Smith radius 1.0");
        state.plot.smith_radius = 1.0;
        set_message_lines(state, 2, {line2});
    } else {
        state.plot.smith_radius = radius;
    }
    state.error_flag = had_error;
    state.current_field = had_field;
}

void write_plot_section(const PlotState& state, std::string& out) {
    // Entry k goes with plot_fields[k], so a change in the order of the first four fields must be
    // made here too.
    static constexpr std::array<std::string_view, 4> keys{"du  ", "dl  ", "fl  ", "fu  "};
    static constexpr std::array<std::string_view, 4> comments{"{upper dB-axis limit}", "{lower dB-axis limit}",
                                                              "{lower frequency limit. fl>=0}",
                                                              "{upper frequency limit. fu>fl}"};
    put_line(out, "\\k{ey for plot window}");
    for (std::size_t k = 0; k < keys.size(); ++k) {
        put_line(out, std::string(keys[k]) + std::string(state.plot_fields[k].text.view()) + "   " +
                          std::string(comments[k]));
    }
    put_line(out, "pts" + std::string(after_label(state.plot_fields[points_field], 6)) +
                      "   {number of points, positive integer}");
    put_line(out, "sr" + std::string(after_label(state.plot_fields[smith_radius_field], 12)) +
                      "   {Smith-chart radius. sr>0}");
    for (int n = first_s_field; n < plot_field_count; ++n) {
        const std::string_view subscripts = after_label(state.plot_fields[static_cast<std::size_t>(n)], 1);
        // Skipped fields close up on the next read: if only the second S field holds 21, the one
        // line written is read into the first.
        if (subscripts.empty()) {
            continue;
        }
        std::string line = "S   " + std::string(subscripts);
        if (n == first_s_field) {
            line.append("   {subscripts must be 1, 2, 3, or 4}");
        }
        put_line(out, line);
    }
}

}  // namespace quib
