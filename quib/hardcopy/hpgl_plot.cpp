// Paper sizes, the board's fit on a paper, and the HP-GL lines of every shape.
#include "hardcopy/hpgl_plot.h"

#include <cmath>

#include "core/number_format.h"
#include "core/program_state.h"

namespace quib {
namespace {

constexpr double plotter_units_per_mm = 40.0;
// Papers wider than this take the pen's landscape set-up.
constexpr long widest_portrait_limit = 16000;

constexpr HpglPaper paper_a{"A", 10365, 7962};
constexpr HpglPaper paper_b{"B", 16640, 10365};
constexpr HpglPaper paper_a3{"A3", 16158, 11040};
constexpr HpglPaper paper_a4{"A4", 11040, 7721};
constexpr HpglPaper every_paper[] = {paper_a, paper_b, paper_a3, paper_a4};

std::string number(long value) {
    return std::to_string(value);
}

}  // namespace

HpglPaper paper_of_answer(std::string_view answer) {
    if (answer.empty()) {
        return paper_a;
    }
    const char first = answer[0];
    if (first == 'B' || first == 'b') {
        return paper_b;
    }
    // The length is tested before the second character is read, so a bare "A" falls through to
    // paper A, as do "A5" and "4".
    if ((first == 'A' || first == 'a') && answer.size() >= 2) {
        if (answer[1] == '3') {
            return paper_a3;
        }
        if (answer[1] == '4') {
            return paper_a4;
        }
    }
    return paper_a;
}

double hpgl_scale(const Board& board) {
    return plotter_units_per_mm * board.p;
}

long hpgl_board_size(const Board& board) {
    return round_half_even(board.value(BoardParam::s) * hpgl_scale(board));
}

// The side must pass both limits, so the smaller one, y_max, decides. With s = 100 mm and p = 2
// the side is 8000 units: too long for A (7962) and A4 (7721), while B (10365) and A3 (11040) take
// it. A NaN fails the comparisons and so does not fit.
bool hpgl_board_fits(const Board& board, const HpglPaper& paper) {
    // Rounded as hpgl_board_size rounds, halves to even.
    const double size = std::nearbyint(board.value(BoardParam::s) * hpgl_scale(board));
    return size <= static_cast<double>(paper.x_max) && size <= static_cast<double>(paper.y_max);
}

bool hpgl_board_fits_some_paper(const Board& board) {
    for (const HpglPaper& paper : every_paper) {
        if (hpgl_board_fits(board, paper)) {
            return true;
        }
    }
    return false;
}

// The space left over is halved on each axis: a board of 4000 units on paper A gets offsets 3182
// and 1981, the half unit dropped. The side becomes an integer here, so hpgl_command first makes
// sure that some paper holds the board; on paper A, used there to estimate the file's length, the
// offsets can still be negative.
HpglPlot::HpglPlot(const Board& board, const HpglPaper& paper)
    : scale_(hpgl_scale(board)),
      off_x_((paper.x_max - hpgl_board_size(board)) / 2),
      off_y_((paper.y_max - hpgl_board_size(board)) / 2) {}

long HpglPlot::units(double mm) const {
    return round_half_even(mm * scale_);
}

void HpglPlot::move_to(long x, long y) {
    text_ += "PUPA" + number(off_x_ + x) + "," + number(off_y_ + y) + ";PD;\r\n";
}

void HpglPlot::draw(const ArtworkShape& shape) {
    if (shape.kind == ShapeKind::strip) {
        // ER takes the opposite corner relative to the pen, so dy and dx go out without the
        // offsets that move_to adds to the starting corner.
        move_to(units(shape.y_mm), units(shape.x_mm));
        text_ += "ER" + number(units(shape.dy_mm)) + "," + number(units(shape.dx_mm)) + ";PU;\r\n";
        return;
    }
    // From the end of the leg across, (x + dx, y), to the end of the leg down, (x, y + dy).
    text_ += "PUPA" + number(off_x_ + units(shape.y_mm)) + "," + number(off_y_ + units(shape.x_mm + shape.dx_mm)) +
             ";PDPA" + number(off_x_ + units(shape.y_mm + shape.dy_mm)) + "," + number(off_y_ + units(shape.x_mm)) +
             ";PU;\r\n";
}

std::string hpgl_text(ProgramState& state, const HpglPaper& paper) {
    HpglPlot plot(state.board, paper);
    std::string text = "IN;SP1;";
    // B (16640) and A3 (16158) are over the limit and get PS0; A and A4 get PS4.
    text += paper.x_max > widest_portrait_limit ? "PS0;" : "PS4;";
    text += "\r\n";
    for (const ArtworkShape& shape : artwork_shapes(state)) {
        plot.draw(shape);
    }
    text += plot.text();
    text += "IP;PA0," + number(paper.y_max) + ";SP0;\r\n";
    return text;
}

}  // namespace quib
