// Reads the RS-274X and Excellon statements the Gerber writer uses and checks them as it goes.
#include "tests/hardcopy/gerber_reader.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

namespace quib::test {
namespace {

// Parses the text of a Gerber or drill file into plain shapes and collects every broken rule as a
// line of text instead of stopping at the first. read_gerber splits the text into statements and
// passes those between percent signs to extended and the rest to word. Both work on one
// ReaderState, because polarity, aperture and position hold from one statement to the next. Once
// the text is used up, read_gerber checks what must have occurred somewhere in it. read_drill is
// separate and goes line by line.
constexpr double units_per_mm = 1e6;  // format 4.6
// One unit of the file format, so that rounding at the board's edge is not reported.
constexpr double on_board_slack_mm = 1e-6;

struct ReaderState {
    GerberContents contents;
    double side_mm = 0.0;
    bool format = false;
    bool millimetres = false;
    bool ended = false;
    // Stays as set until the next LPC or LPD; a file begins dark.
    bool clear = false;
    bool in_region = false;
    bool linear = false;
    std::map<int, double> apertures;
    double current_mm = 0.0;
    // Kept between statements, since a statement may give only the coordinate that changes.
    GerberPoint at;
    // The region being built between G36 and G37.
    GerberRegion region;

    void problem(const std::string& text) { contents.problems.push_back(text); }

    void check_on_board(GerberPoint p, const std::string& statement) {
        if (p.x_mm < -on_board_slack_mm || p.y_mm < -on_board_slack_mm || p.x_mm > side_mm + on_board_slack_mm ||
            p.y_mm > side_mm + on_board_slack_mm) {
            problem("off the board: " + statement);
        }
    }
};

// "X123Y-45D01": the coordinates given (the others stay) and the operation.
bool read_coordinates(const std::string& statement, GerberPoint& at, int& operation) {
    std::size_t k = 0;
    // A D code counts only after a coordinate, so "D01" alone is rejected.
    bool any = false;
    while (k < statement.size()) {
        const char letter = statement[k];
        char* end = nullptr;
        const long long value = std::strtoll(statement.c_str() + k + 1, &end, 10);
        // No digits after the letter.
        if (end == statement.c_str() + k + 1) {
            return false;
        }
        k = static_cast<std::size_t>(end - statement.c_str());
        if (letter == 'X') {
            // X25000000 becomes 25.0 mm.
            at.x_mm = static_cast<double>(value) / units_per_mm;
        } else if (letter == 'Y') {
            at.y_mm = static_cast<double>(value) / units_per_mm;
        } else if (letter == 'D') {
            operation = static_cast<int>(value);
            // The operation must end the statement; anything after it makes the statement unknown.
            return any && k == statement.size();
        } else {
            return false;
        }
        any = true;
    }
    // The text ran out without an operation.
    return false;
}

void extended(ReaderState& r, const std::string& block) {
    if (block == "FSLAX46Y46") {
        r.format = true;
    } else if (block == "MOMM") {
        r.millimetres = true;
    } else if (block == "LPC" || block == "LPD") {
        r.clear = block == "LPC";
    } else if (block.rfind("ADD", 0) == 0) {
        char* end = nullptr;
        // For "ADD10C,0.8" this reads 10 and leaves end at "C,0.8"; the diameter then starts two
        // characters on.
        const long number = std::strtol(block.c_str() + 3, &end, 10);
        if (end == nullptr || std::string(end).rfind("C,", 0) != 0) {
            r.problem("aperture not a circle: " + block);
            return;
        }
        const double diameter = std::strtod(end + 2, nullptr);
        r.apertures[static_cast<int>(number)] = diameter;
        r.contents.apertures_mm.push_back(diameter);
    } else {
        r.problem("unknown extended statement: " + block);
    }
}

void word(ReaderState& r, const std::string& statement) {
    // Attributes are written as G04 comments, so they must be picked out before the plain comments
    // are dropped.
    const std::string attribute_mark = "G04 #@! ";
    if (statement.rfind(attribute_mark, 0) == 0) {
        r.contents.attributes.push_back(statement.substr(attribute_mark.size()));
        return;
    }
    if (statement.rfind("G04", 0) == 0) {
        return;
    }
    if (statement == "G01") {
        r.linear = true;
    } else if (statement == "G36") {
        if (r.in_region) {
            r.problem("region inside a region");
        }
        r.in_region = true;
        // The region takes the polarity in force at G36.
        r.region = GerberRegion{r.clear, {}};
    } else if (statement == "G37") {
        const std::vector<GerberPoint>& p = r.region.points;
        // Four points are the least, a triangle with its start repeated. Comparing doubles exactly
        // works because equal integers in the file give equal values.
        if (!r.in_region || p.size() < 4 || p.front().x_mm != p.back().x_mm || p.front().y_mm != p.back().y_mm) {
            r.problem("region not closed (" + std::to_string(p.size()) + " points)");
        }
        r.in_region = false;
        // Kept even when faulty, so that the caller's counts still include it.
        r.contents.regions.push_back(r.region);
    } else if (statement == "M02") {
        r.ended = true;
    } else if (statement.size() >= 3 && statement[0] == 'D' &&
               statement.find_first_not_of("0123456789", 1) == std::string::npos) {
        // Selects an aperture for the flashes that follow.
        const int number = std::atoi(statement.c_str() + 1);
        if (r.apertures.count(number) == 0) {
            r.problem("aperture not defined: " + statement);
        }
        // An unknown number yields a diameter of 0 and reading goes on.
        r.current_mm = r.apertures[number];
    } else {
        int operation = 0;
        // Operations are 1 to draw, 2 to move and 3 to flash.
        if (!read_coordinates(statement, r.at, operation) || operation < 1 || operation > 3) {
            r.problem("unknown statement: " + statement);
            return;
        }
        r.check_on_board(r.at, statement);
        if (!r.linear && operation == 1) {
            r.problem("a stroke before G01");
        }
        if (r.in_region) {
            // D02 is right exactly when the region is still empty: a first point with D01, or a
            // second D02 later, is reported.
            if (operation == 3 || (operation == 2) != r.region.points.empty()) {
                r.problem("a region must start with D02 and go on with D01: " + statement);
            }
            r.region.points.push_back(r.at);
        } else if (operation == 3) {
            r.contents.flashes.push_back(GerberFlash{r.current_mm, r.at});
        } else {
            // Moves are kept as well as strokes, so a closed square gives five points.
            r.contents.outline.push_back(r.at);
        }
    }
}

}  // namespace

GerberContents read_gerber(const std::string& text, double board_side_mm) {
    ReaderState r;
    r.side_mm = board_side_mm;
    std::size_t k = 0;
    while (k < text.size()) {
        const char ch = text[k];
        // Line ends are skipped only between statements.
        if (ch == '\n' || ch == '\r') {
            ++k;
            continue;
        }
        if (ch == '%') {
            const std::size_t close = text.find('%', k + 1);
            if (close == std::string::npos) {
                r.problem("extended statement not closed");
                break;
            }
            // For "%LPC*%" the block is "LPC*", and extended gets it without the star.
            std::string block = text.substr(k + 1, close - k - 1);
            if (block.empty() || block.back() != '*') {
                r.problem("extended statement without its *: " + block);
            } else {
                block.pop_back();
                extended(r, block);
            }
            k = close + 1;
            continue;
        }
        const std::size_t star = text.find('*', k);
        if (star == std::string::npos) {
            r.problem("statement without its *");
            break;
        }
        // Checked before word runs, so M02 itself is not reported.
        if (r.ended) {
            r.problem("statements after M02");
        }
        word(r, text.substr(k, star - k));
        k = star + 1;
    }
    if (!r.format || !r.millimetres) {
        r.problem("no %FSLAX46Y46*% or %MOMM*%");
    }
    // Asked of every file, even one that holds only regions.
    if (r.contents.apertures_mm.empty()) {
        r.problem("no aperture defined");
    }
    if (!r.ended || r.in_region) {
        r.problem("no M02 after the last region");
    }
    return r.contents;
}

DrillContents read_drill(const std::string& text) {
    DrillContents drill;
    std::istringstream lines(text);
    std::string line;
    bool header = false;
    bool metric = false;
    bool body = false;
    while (std::getline(lines, line)) {
        // Lines are compared whole, so a carriage return left at the end would keep the header
        // from being recognised.
        if (line == "M48") {
            header = true;
        } else if (line == "METRIC") {
            metric = true;
        } else if (line.rfind("T1C", 0) == 0) {
            drill.tool_mm = std::strtod(line.c_str() + 3, nullptr);
        } else if (line == "%") {
            body = true;
        } else if (body && line.size() > 1 && line[0] == 'X') {
            const std::size_t y = line.find('Y');
            // The decimal point is required, since whole numbers would need a scale that is not
            // read here.
            if (y == std::string::npos || line.find('.') == std::string::npos) {
                drill.problems.push_back("not a decimal hole: " + line);
                continue;
            }
            drill.holes.push_back(
                GerberPoint{std::strtod(line.c_str() + 1, nullptr), std::strtod(line.c_str() + y + 1, nullptr)});
        }
    }
    // A tool diameter that was never given is still 0 and fails here too.
    if (!header || !metric || !body || drill.tool_mm <= 0.0 || text.find("M30") == std::string::npos) {
        drill.problems.push_back("not a metric Excellon file with one tool and its end");
    }
    return drill;
}

}  // namespace quib::test
