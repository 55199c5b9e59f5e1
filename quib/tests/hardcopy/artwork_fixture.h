// A program state printing into a file, on boards where one printer dot is one millimetre.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/program_state.h"
#include "hardcopy/artwork_band.h"
#include "tests/core/core_fixture.h"
#include "tests/hardcopy/printout_decoder.h"
#include "tests/support/circuit_builder.h"
#include "tests/support/temp_folder.h"

namespace quib::test {

struct BoardPoint {
    double x_mm = 0.0;
    double y_mm = 0.0;
};

// A program state with the message area and a printer writing into a file of the test's own,
// on boards where one printer dot is one board millimetre both ways: lengths in the tests
// read directly as dots. The reference line is 2 mm wide (one dot each side of its axis).
class ArtworkTest : public CoreTest {
public:
    ArtworkTest();

    ProgramState& program() { return *state; }

    // A new platform whose printer is the path, with a new program state on it.
    void use_printer(const std::string& path);
    // A square board of side s with its connectors 1 and 2 at (0, s/2) and (s, s/2).
    void use_board(ArtworkFormat format, double side_mm = 40.0, double m = 0.6);
    // Parts row k with its model fields set directly: a line (t, q, or c with its pitch) or a
    // lumped element (l).
    PartEntry& set_model_row(int k, char kind, double length_mm, double width_mm, double pitch_mm = 0.0);
    // Puts a built circuit on the board as the layout editor would have laid it: the nodes at
    // the given points, each part from its first terminal's node toward its second, the
    // connector terminals leaving toward their connectors.
    void place(const CircuitBuilder& circuit, const std::map<int, BoardPoint>& nodes);
    // A 20 mm line of width 4 mm in row a, from (10, 20) to (30, 20), joined to connectors 1
    // and 2.
    void lay_straight_line();
    // Right from connector 1 at (10, 20) to (30, 20), 4 mm wide, then 16 mm down: the bend's
    // outer corner at (32, 18).
    void lay_l_bend();
    // A through line from connector 1 at (5, 20) by (25, 20) to connector 2 at (35, 20), 4 mm
    // wide, and a 2 mm stub down from (25, 20) to a grounded end at (25, 30).
    void lay_tee_with_grounded_stub();
    // A coupled pair 16 mm long, 2 mm wide, laid right at y = 15 with its second line 5 mm
    // below, level with the connectors, which join the second line's ends.
    void lay_coupled_pair();

    // Runs the artwork command with the two labels typed; the bytes the printer received.
    std::string print(const std::string& label_1 = "", const std::string& label_2 = "");
    Printout decode(const std::string& bytes) const;
    std::string printer_bytes() const;

    // The second message line each time the message lines were shown.
    std::vector<std::string> shown_second_lines;

    TempFolder folder;
    std::string printer_path;
};

// The page as it should print: filled boxes, with mitre triangles cleared.
class ExpectedPage {
public:
    ExpectedPage(int last_column, int rows);
    // Columns left … right and rows top … bottom inclusive.
    void fill(int left, int right, int top, int bottom);
    // Clears the right triangle with its right angle at (column, row) and legs of `leg` dots
    // running toward +1 or −1 columns and rows.
    void cut_mitre(int column, int row, int leg, int toward_columns, int toward_rows);
    // The first band that puts ink right of column 0, where printing starts.
    int first_band_top(ArtworkPrinter printer) const;
    // Rows first … first + count − 1.
    DotPicture rows(int first, int count) const;

private:
    DotPicture page_;
};

// The picture with every row cut or padded to the columns 0 … last_column; whatever ink lies
// right of it is reported by a test failure.
DotPicture within_columns(const DotPicture& picture, int last_column);

}  // namespace quib::test
