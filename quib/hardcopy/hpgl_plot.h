// HP-GL papers and plotter units, the board's fit, and the outline drawing being written.
#pragma once

#include <string>
#include <string_view>

#include "hardcopy/artwork_shapes.h"

namespace quib {

struct Board;
struct ProgramState;

// The plotting limits of a paper, in plotter units of 0.025 mm.
struct HpglPaper {
    std::string_view name;
    long x_max = 0;
    long y_max = 0;
};

// The paper an answer names: A3 or A4 by "A" and a digit, B by its first letter, else A.
HpglPaper paper_of_answer(std::string_view answer);

// Plotter units per board millimetre (40·p) and the board side in plotter units.
double hpgl_scale(const Board& board);
long hpgl_board_size(const Board& board);

// Whether the board side fits the paper both ways, judged in floating point, so that a huge
// ratio is refused before any plotter unit is made an integer.
bool hpgl_board_fits(const Board& board, const HpglPaper& paper);
bool hpgl_board_fits_some_paper(const Board& board);

// An outline drawing being written: board points go to plotter units centred on the paper,
// board y along the plotter's X axis and board x along its Y axis.
class HpglPlot {
public:
    HpglPlot(const Board& board, const HpglPaper& paper);

    // A strip as the outline of its rectangle; a mitre as its one diagonal line, the
    // hypotenuse of the cut triangle.
    void draw(const ArtworkShape& shape);

    const std::string& text() const { return text_; }

private:
    long units(double mm) const;
    void move_to(long x, long y);

    double scale_;
    long off_x_;
    long off_y_;
    std::string text_;
};

// The whole file for a paper: set-up line, every shape of the drawn circuit, the pen put away.
std::string hpgl_text(ProgramState& state, const HpglPaper& paper);

}  // namespace quib
