// The optimiser's options read: varied values, goals, method and limits, the goals file.
#include "app/optimize_options.h"

#include <charconv>
#include <cmath>
#include <string>

namespace quib {
namespace {

// A letter's place in this string is its row index: a is 0 and r is 17.
constexpr std::string_view row_letters = "abcdefghijklmnopqr";
constexpr std::string_view plus_minus = "\xC2\xB1";  // ± in UTF-8

std::string quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

// A decimal number at the start of text (sign, digits, one point, no exponent, as a parts
// row writes it); the characters it took, 0 when none.
std::size_t leading_number(std::string_view text, double& value) {
    // The extent of the number is settled by this scan, not by from_chars, which would read 1e5 as
    // 100000. Here the scan stops at the e and leaves it to the caller as the start of a suffix.
    std::size_t end = 0;
    if (end < text.size() && (text[end] == '-' || text[end] == '+')) {
        ++end;
    }
    const std::size_t digits_from = end;
    bool point = false;
    // A second point ends the number, so 1.2.3 yields 1.2 and a length of 3.
    while (end < text.size() && ((text[end] >= '0' && text[end] <= '9') || (text[end] == '.' && !point))) {
        point = point || text[end] == '.';
        ++end;
    }
    // A sign or a point without digits is no number, while .5 and 5. both pass.
    if (end == digits_from || (end == digits_from + 1 && point)) {
        return 0;
    }
    // from_chars accepts no leading plus, so it is left out of the copy but still counted in the
    // length returned: +0.5 is converted as 0.5 and returns 4.
    std::string digits(text.substr(text[0] == '+' ? 1 : 0, text[0] == '+' ? end - 1 : end));
    const auto [stop, failure] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // A number too large for a double returns 0 like a missing one, so callers need only one test.
    return failure == std::errc{} && stop == digits.data() + digits.size() && std::isfinite(value) ? end : 0;
}

// The text must be used up entirely, so 12x, a leading plus and the empty text are refused, as is
// a number too large for long long. The value may be written even when it is outside the limits;
// use it only after true.
bool whole_number(std::string_view text, long long low, long long high, long long& value) {
    const auto [stop, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && failure == std::errc{} && stop == text.data() + text.size() && value >= low &&
           value <= high;
}

// Turns b12 into row 1, position 12. Capital letters are refused, since only the small ones are in
// row_letters.
bool read_number_ref(std::string_view text, RowNumberRef& ref) {
    if (text.size() < 2 || row_letters.find(text[0]) == std::string_view::npos) {
        return false;
    }
    long long position = 0;
    if (!whole_number(text.substr(1), 1, 99, position)) {
        return false;
    }
    ref = RowNumberRef{static_cast<int>(row_letters.find(text[0])), static_cast<int>(position)};
    return true;
}

// One bound: a number and, after it, nothing or the prefix and unit it is given in.
bool read_bound(std::string_view text, double& value, std::string& suffix) {
    const std::size_t taken = leading_number(text, value);
    if (taken == 0) {
        return false;
    }
    // The suffix is taken as it stands and not checked here: 1nH gives 1 and nH.
    suffix = std::string(text.substr(taken));
    return true;
}

}  // namespace

// The text is split at the first equals sign, then the left side at commas and the right side at
// the colon. From b1,c1=20:80 come the numbers b1 and c1, both moved together between 20 and 80.
// On failure varied may be partly filled.
bool read_varied_value(std::string_view text, VariedValue& varied, std::string& error) {
    varied = VariedValue{};
    varied.text = std::string(text);
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) {
        error = "--vary takes a row number and its bounds such as a1=20:120, not " + quoted(text);
        return false;
    }
    std::string_view refs = text.substr(0, equals);
    while (true) {
        const std::size_t comma = refs.find(',');
        RowNumberRef ref;
        // Without a comma the substring runs to the end of the list. An empty entry, as in a1,,b1
        // or after a trailing comma, is refused here because a reference needs at least two
        // characters.
        if (!read_number_ref(refs.substr(0, comma), ref)) {
            error =
                "--vary names a number by its row letter a to r and its place in the row (a1 is the first "
                "number of row a), not " +
                quoted(refs.substr(0, comma));
            return false;
        }
        for (const RowNumberRef& earlier : varied.numbers) {
            if (earlier == ref) {
                error = "--vary " + quoted(text) + " names " + quoted(refs.substr(0, comma)) + " twice";
                return false;
            }
        }
        varied.numbers.push_back(ref);
        if (comma == std::string_view::npos) {
            break;
        }
        refs.remove_prefix(comma + 1);
    }
    const std::string_view bounds = text.substr(equals + 1);
    const std::size_t colon = bounds.find(':');
    std::string high_suffix;
    // The colon is tested first because colon + 1 would otherwise wrap to 0 and the whole text be
    // read as the upper bound.
    if (colon == std::string_view::npos || !read_bound(bounds.substr(0, colon), varied.low, varied.suffix) ||
        !read_bound(bounds.substr(colon + 1), varied.high, high_suffix)) {
        error = "--vary takes its bounds as LOW:HIGH such as 20:120, not " + quoted(bounds);
        return false;
    }
    // "1:10nH" gives the unit once, for both.
    if (varied.suffix.empty()) {
        varied.suffix = high_suffix;
    }
    // Units are compared as text and never converted, so 1nH:5000pH is refused. So is 1nH:10, as
    // only the upper bound may lend its unit to the other.
    if (varied.suffix != high_suffix) {
        error = "--vary " + quoted(text) + ": both bounds must be in the same unit";
        return false;
    }
    if (!(varied.low < varied.high)) {
        error = "--vary " + quoted(text) + ": the lower bound must lie below the upper one";
        return false;
    }
    return true;
}

bool read_goal(std::string_view text, Goal& goal, std::string& error) {
    goal = Goal{};
    goal.text = std::string(text);
    // read_goals_text cuts its messages at the opening words of this reminder, so a change to them
    // must be made there as well.
    const std::string form = " (a goal reads such as S21>-0.5dB@1:2, S11<-20dB@fd or S31=-3dB" +
                             std::string(plus_minus) + "0.5@1.8:2.2,w=2)";
    auto refuse = [&](const std::string& why) {
        error = "--goal " + quoted(text) + ": " + why + form;
        return false;
    };
    // The length test comes first, as it makes the characters up to text[3] present for the checks
    // and the switch below.
    if (text.size() < 4 || (text[0] != 'S' && text[0] != 's') || text[1] < '1' || text[1] > '4' || text[2] < '1' ||
        text[2] > '4') {
        return refuse("it starts with S and two connectors 1 to 4");
    }
    goal.leaving = text[1] - '0';
    goal.incident = text[2] - '0';
    switch (text[3]) {
    case '>': goal.relation = GoalRelation::above; break;
    case '<': goal.relation = GoalRelation::below; break;
    case '=': goal.relation = GoalRelation::within; break;
    default: return refuse("> < or = follows the parameter");
    }
    std::string_view rest = text.substr(4);
    std::size_t taken = leading_number(rest, goal.level_db);
    if (taken == 0 || rest.substr(taken, 2) != "dB") {
        return refuse("the level is a number of dB");
    }
    rest.remove_prefix(taken + 2);
    const bool tolerance = rest.starts_with(plus_minus) || rest.starts_with("+-");
    if (tolerance) {
        // Both spellings take two bytes, since the plus-minus sign is two bytes long in UTF-8, so
        // one cut serves either.
        rest.remove_prefix(2);
        taken = leading_number(rest, goal.tolerance_db);
        // The number may carry its own sign, which is why a negative tolerance has to be refused
        // separately. A goal with = and no tolerance keeps 0, so any deviation from its level is a
        // miss.
        if (goal.relation != GoalRelation::within || taken == 0 || goal.tolerance_db < 0.0) {
            return refuse("a tolerance of 0 dB or more belongs to a goal with =");
        }
        rest.remove_prefix(taken);
        if (rest.starts_with("dB")) {
            rest.remove_prefix(2);
        }
    }
    if (!rest.starts_with("@")) {
        return refuse("@ and the frequencies follow the level");
    }
    rest.remove_prefix(1);
    const std::size_t comma = rest.find(',');
    const std::string_view range = rest.substr(0, comma);
    if (range == "fd") {
        // f_low and f_high stay 0 here; the board's design frequency has to be filled in before
        // the goal is evaluated.
        goal.at_fd = true;
    } else {
        const std::size_t colon = range.find(':');
        taken = leading_number(range, goal.f_low);
        // Equal ends mark a single frequency, which is how the evaluator recognises one.
        goal.f_high = goal.f_low;
        // The number must reach the colon or the end of the range, so a unit as in 1GHz is
        // refused.
        if (taken == 0 || taken != (colon == std::string_view::npos ? range.size() : colon)) {
            return refuse("the frequencies are fd, one number or LOW:HIGH in the file's unit");
        }
        if (colon != std::string_view::npos) {
            const std::string_view upper = range.substr(colon + 1);
            // With nothing after the colon both lengths are 0 and this test passes, but f_high
            // still equals f_low and the order test below refuses the goal.
            if (leading_number(upper, goal.f_high) != upper.size()) {
                return refuse("the frequencies are fd, one number or LOW:HIGH in the file's unit");
            }
            if (!(goal.f_low < goal.f_high)) {
                return refuse("the lower frequency must lie below the upper one");
            }
        }
    }
    if (comma != std::string_view::npos) {
        const std::string_view weight = rest.substr(comma + 1);
        if (!weight.starts_with("w=") || leading_number(weight.substr(2), goal.weight) != weight.size() - 2 ||
            !(goal.weight > 0.0)) {
            return refuse("a weight is written ,w= and a number above 0");
        }
    }
    return true;
}

// Options are changed only after the value has been accepted, so a refused value leaves them as
// they were. Goals and varied values add up when given repeatedly; for the other options the last
// one counts.
bool take_optimize_value(std::string_view name, std::string_view value, OptimizeOptions& options, std::string& error) {
    long long whole = 0;
    if (name == "--vary") {
        VariedValue varied;
        if (!read_varied_value(value, varied, error)) {
            return false;
        }
        options.varied.push_back(varied);
    } else if (name == "--goal") {
        Goal goal;
        if (!read_goal(value, goal, error)) {
            return false;
        }
        options.goals.push_back(goal);
    } else if (name == "--method") {
        if (value == "local") {
            options.method = SearchMethod::local;
        } else if (value == "global") {
            options.method = SearchMethod::global;
        } else {
            error = "--method is local or global, not " + quoted(value);
            return false;
        }
    } else if (name == "--evaluations") {
        // The upper limit fits an int, so the cast below loses nothing.
        if (!whole_number(value, 1, 100'000'000, whole)) {
            error = "--evaluations takes a whole number from 1 to 100000000, not " + quoted(value);
            return false;
        }
        options.evaluations = static_cast<int>(whole);
    } else if (name == "--seconds") {
        double seconds = 0.0;
        // An empty value passes the length test as 0 against 0, but leaves seconds at 0 and fails
        // the second test.
        if (leading_number(value, seconds) != value.size() || !(seconds > 0.0)) {
            error = "--seconds takes a number of seconds above 0 such as 2.5, not " + quoted(value);
            return false;
        }
        options.seconds = seconds;
    } else if (name == "--seed") {
        if (!whole_number(value, 0, 4'000'000'000, whole)) {
            error = "--seed takes a whole number from 0 to 4000000000, not " + quoted(value);
            return false;
        }
        options.seed = static_cast<std::uint64_t>(whole);
    } else if (name == "--jobs") {
        if (!whole_number(value, 1, 1024, whole)) {
            error = "--jobs takes a whole number from 1 to 1024, not " + quoted(value);
            return false;
        }
        options.jobs = static_cast<int>(whole);
    } else {
        error = "unknown option " + std::string(name) + " (see --help)";
        return false;
    }
    return true;
}

std::string goals_file_of(const std::string& design_path) {
    const std::size_t slash = design_path.rfind('/');
    const std::size_t dot = design_path.rfind('.');
    // A dot counts only inside the file name and not as its first character after a slash:
    // dir.v2/tuned becomes dir.v2/tuned.goals, and dir/.tuned becomes dir/.tuned.goals.
    const bool has_extension = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
    return (has_extension ? design_path.substr(0, dot) : design_path) + ".goals";
}

// Reading stops at the first bad line, and what the lines before it gave stays in the options.
bool read_goals_text(std::string_view text, const std::string& name, OptimizeOptions& options, std::string& error) {
    int line_number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a line break uses up the rest of the text, which ends the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Counted before blank lines and comments are passed over, so the number in a message is
        // the line's place in the file.
        ++line_number;
        // The carriage return goes too, so files with Windows line ends read the same.
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) {
            line.remove_suffix(1);
        }
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) {
            line.remove_prefix(1);
        }
        if (line.empty() || line.front() == '#') {
            continue;
        }
        if (line.starts_with("--")) {
            line.remove_prefix(2);
        }
        // The first blank or equals sign ends the option's name. In vary a1=20:120 that is the
        // blank, so the equals sign inside the value is kept; goal=S11<-20dB@1:2 works as well.
        const std::size_t gap = line.find_first_of(" \t=");
        const std::string option = "--" + std::string(line.substr(0, gap));
        std::string_view value = gap == std::string_view::npos ? std::string_view{} : line.substr(gap + 1);
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) {
            value.remove_prefix(1);
        }
        // No shell has removed the quotes here, so one matching pair around the value is taken
        // off.
        if (value.size() >= 2 && (value.front() == '\'' || value.front() == '"') && value.back() == value.front()) {
            value = value.substr(1, value.size() - 2);
        }
        std::string why;
        // Checked before the call, because take_optimize_value would also accept search limits
        // such as --seconds.
        if (option != "--goal" && option != "--vary") {
            why = "a line holds a goal or a varied value (goal S11<-20dB@1:2, vary a1=20:120)";
        } else if (!take_optimize_value(option, value, options, why)) {
            why = why.substr(0, why.find(" (a goal reads"));
        }
        // An empty message means success, so each refusal in take_optimize_value has to set one;
        // otherwise the bad line would pass unnoticed.
        if (!why.empty()) {
            error = name + ", line " + std::to_string(line_number) + ": " + why;
            return false;
        }
    }
    return true;
}

}  // namespace quib
