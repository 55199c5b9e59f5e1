// The analysis options' values checked as the plot window would take them.
#include "app/analyze_options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string>

#include "core/short_string.h"

namespace quib {
namespace {

// The plot window's own limit on S-parameters, which take_params applies to the finished list.
constexpr std::size_t max_s_fields = 4;
// Digits and point of a number that fits a plot field with its sign; a longer one would be cut.
constexpr std::size_t max_number_length = FieldText::capacity() - 1;
// Nine digits give at most 999999999, so the later conversion cannot overflow. Leading zeros count
// towards the nine.
constexpr std::size_t max_points_digits = 9;

std::string quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

// The form the plot window's number reader takes: a minus sign, digits and one point.
bool plain_decimal(std::string_view text) {
    // The sign is taken off first, so the length limit applies to the digits and the point alone.
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '-') {
        digits.remove_prefix(1);
    }
    // "5." and ".5" pass. "-", "." and "-." do not, as no digit is left, and neither do "+1" or
    // "1e3", whose characters are outside the set.
    return !digits.empty() && digits.size() <= max_number_length && digits != "." &&
           digits.find_first_not_of("0123456789.") == std::string_view::npos &&
           std::count(digits.begin(), digits.end(), '.') <= 1;
}

bool whole_number(std::string_view text) {
    // A sign, a blank or an empty text is refused here, so the caller converts nothing but digits.
    return !text.empty() && text.size() <= max_points_digits &&
           text.find_first_not_of("0123456789") == std::string_view::npos;
}

bool connector_digit(char ch) {
    return ch >= '1' && ch <= '4';
}

// "S21": S or s and two connector numbers, written back as the plot window shows it.
bool read_s_field(std::string_view text, std::string& field) {
    // The length is tested first, which keeps the three index reads inside the text.
    if (text.size() != 3 || (text[0] != 'S' && text[0] != 's') || !connector_digit(text[1]) ||
        !connector_digit(text[2])) {
        return false;
    }
    // Only the letter is rewritten: "s21" is stored as "S21".
    field = "S" + std::string(text.substr(1));
    return true;
}

bool take_params(std::string_view value, AnalyzeOptions& options, std::string& error) {
    std::vector<std::string> fields;
    while (true) {
        const std::size_t comma = value.find(',');
        // For the last item there is no comma, and substr with npos takes all that is left.
        // "S21,S11" gives S21, then S11 and the end of the loop. "S21," leaves an empty item,
        // which read_s_field refuses.
        const std::string_view item = value.substr(0, comma);
        std::string field;
        if (!read_s_field(item, field)) {
            error = "--params takes names such as S21,S11 (S and two connectors 1 to 4), not " + quoted(item);
            return false;
        }
        fields.push_back(field);
        if (comma == std::string_view::npos) {
            break;
        }
        value.remove_prefix(comma + 1);
    }
    // Counted after the loop, so a wrong name is reported before a list that is too long. Repeated
    // names are kept and count each time.
    if (fields.size() > max_s_fields) {
        error = "--params takes at most four S-parameters, as the plot window does";
        return false;
    }
    // Stored only once the whole list has passed; a second --params replaces the first list.
    options.params = fields;
    return true;
}

std::string lower_case(std::string_view text) {
    std::string lower(text);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char above 0x7F may have.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return lower;
}

bool take_plot_value(std::string_view name, std::string_view value, AnalyzeOptions& options, std::string& error) {
    if (name == "--plot") {
        if (plot_format_of(value) == PlotFormat::none) {
            error = "--plot writes a .png or an .svg file, not " + quoted(value);
            return false;
        }
        options.plot_path = value;
        return true;
    }
    // Any name other than --plot is treated as --plot-scale here, so the caller must pass only
    // these two.
    int scale = 0;
    const auto [end, failure] = std::from_chars(value.data(), value.data() + value.size(), scale);
    // from_chars stops at the first character it cannot use, so the end is compared as well: "2x"
    // reads 2 but is refused. An empty or overflowing value sets the error code, and "-1" falls to
    // the range test.
    if (failure != std::errc{} || end != value.data() + value.size() || scale < 1 || scale > max_plot_scale) {
        error =
            "--plot-scale takes a whole number from 1 to " + std::to_string(max_plot_scale) + ", not " + quoted(value);
        return false;
    }
    options.plot_scale = scale;
    return true;
}

}  // namespace

PlotFormat plot_format_of(std::string_view path) {
    const std::string name = lower_case(path);
    const auto ends_with = [&name](std::string_view extension) {
        // The path must be longer than the extension, so a bare ".png" is not taken as a picture
        // file. The name is already in lower case, so "A.PNG" matches.
        return name.size() > extension.size() && name.ends_with(extension);
    };
    if (ends_with(".png")) {
        return PlotFormat::png;
    }
    return ends_with(".svg") ? PlotFormat::svg : PlotFormat::none;
}

// On false, `error` holds the message and `options` is unchanged, since each value is checked
// before it is stored. When an option is given twice, the last value stands.
bool take_analyze_value(std::string_view name, std::string_view value, AnalyzeOptions& options, std::string& error) {
    if (name == "--out") {
        options.out_path = value;
    } else if (name == "--format") {
        if (value == "csv") {
            options.format = OutputFormat::csv;
        } else if (value == "touchstone") {
            options.format = OutputFormat::touchstone;
        } else {
            error = "--format is csv or touchstone, not " + quoted(value);
            return false;
        }
    } else if (name == "--fl" || name == "--fu") {
        // The limit is checked as a number but kept as text, because apply_plot_overrides puts it
        // into the plot field as if typed.
        if (!plain_decimal(value)) {
            error = std::string(name) + " takes a number such as 0.5 (digits, a minus sign and a point), not " +
                    quoted(value);
            return false;
        }
        (name == "--fl" ? options.fl : options.fu) = value;
    } else if (name == "--points") {
        if (!whole_number(value)) {
            error = "--points takes a whole number such as 201, not " + quoted(value);
            return false;
        }
        long long count = 0;
        // The result needs no check: whole_number has let through one to nine digits and nothing
        // else.
        std::from_chars(value.data(), value.data() + value.size(), count);
        if (count > analysis_max_points) {
            error = "--points takes at most " + std::to_string(analysis_max_points) + " points, not " + quoted(value);
            return false;
        }
        options.points = value;
    } else if (name == "--params") {
        return take_params(value, options, error);
    } else if (name == "--plot" || name == "--plot-scale") {
        return take_plot_value(name, value, options, error);
    } else {
        error = "unknown option " + std::string(name) + " (see --help)";
        return false;
    }
    return true;
}

// These rules concern pairs of options, so they can be judged only after all the values have been
// taken.
bool check_analyze_options(const AnalyzeOptions& options, std::string& error) {
    if (options.all && !options.params.empty()) {
        error = "--all and --params do not go together: --all takes every Sij";
        return false;
    }
    // Asks for the format in effect, so --out x.s2p is enough to rule out --params, while --format
    // csv with the same path allows it.
    if (!options.params.empty() && output_format(options) == OutputFormat::touchstone) {
        error = "--params does not apply to Touchstone output, which holds every Sij";
        return false;
    }
    // Only the value is seen here, so --plot-scale 1 without --plot passes.
    if (options.plot_scale != 1 && options.plot_path.empty()) {
        error = "--plot-scale needs --plot PATH";
        return false;
    }
    // The test for an empty path keeps two paths that were not given from counting as the same
    // file.
    if (!options.plot_path.empty() && options.plot_path == options.out_path) {
        error = "--plot and --out name the same file, " + quoted(options.plot_path);
        return false;
    }
    return true;
}

int touchstone_ports_of(std::string_view path) {
    // A shorter path cannot hold ".sNp", and the subtraction below would wrap round.
    if (path.size() < 4) {
        return 0;
    }
    const std::string extension = lower_case(path.substr(path.size() - 4));
    if (extension[0] != '.' || extension[1] != 's' || extension[3] != 'p' || extension[2] < '1' || extension[2] > '4') {
        return 0;
    }
    // The digit is known to be 1 to 4 here: "out.S2P" ends in ".s2p" once lowered and gives 2. An
    // ending such as ".s5p" has already given 0.
    return extension[2] - '0';
}

OutputFormat output_format(const AnalyzeOptions& options) {
    // An explicit --format wins over the path's extension. Without one, "x.s2p" means Touchstone,
    // and any other path, an empty one included, means CSV.
    if (options.format != OutputFormat::chosen_by_path) {
        return options.format;
    }
    return touchstone_ports_of(options.out_path) > 0 ? OutputFormat::touchstone : OutputFormat::csv;
}

}  // namespace quib
