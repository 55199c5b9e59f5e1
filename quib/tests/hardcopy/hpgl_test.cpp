// The HP-GL file: its lines for small circuits, the paper, the name and the refusals.

#include <filesystem>
#include <fstream>
#include <string>

#include "hardcopy/hpgl.h"
#include "hardcopy/hpgl_plot.h"
#include "tests/hardcopy/artwork_fixture.h"
#include "tests/support/file_text.h"

namespace quib::test {
namespace {

// Boards of p = 1: 40 plotter units to the millimetre. A 40 mm board on paper A is 1600
// units square, centred at offsets (4382, 3181).
class HpglTest : public ArtworkTest {
protected:
    HpglTest() { use_hpgl_board(40.0, 0.6); }

    void use_hpgl_board(double side_mm, double m) {
        use_board(ArtworkFormat::hpgl_file, side_mm, m);
        state->board.p = 1.0;
    }

    // Answers the two questions and runs the command.
    void write_hpgl(const std::string& name, const std::string& paper = "") {
        test_platform->type_text(name + "\r" + paper + "\r");
        hpgl_command(*state);
    }
};

TEST_F(HpglTest, WritesTheOutlinesOfALineAndItsConnectorPaths) {
    lay_straight_line();

    write_hpgl(folder.file("line"));

    EXPECT_EQ(file_text(folder.file("line.HPG")),
              "IN;SP1;PS4;\r\n"
              "PUPA5142,3181;PD;\r\nER80,400;PU;\r\n"   // connector 1 along its row to x = 10
              "PUPA5102,3581;PD;\r\nER160,800;PU;\r\n"  // the line, x 10 to 30, y 18 to 22
              "PUPA5142,4781;PD;\r\nER80,-400;PU;\r\n"  // connector 2 back to x = 30
              "IP;PA0,7962;SP0;\r\n");
    EXPECT_EQ(state->messages.line(1), "HP-GL data");
    EXPECT_EQ(state->messages.line(2), "written to file");
    EXPECT_EQ(state->messages.line(3), folder.file("line.HPG"));
    EXPECT_EQ(folder.listing(), (std::vector<std::string>{"line.HPG"}));
}

// Two lumped elements meeting at a right angle: no rectangles, only the bend's mitre line,
// which with m = 0 starts and ends at the outer corner (30.5, 19.5).
TEST_F(HpglTest, ACircuitWithoutLinesOrConnectorsGivesItsMitreLinesOnly) {
    use_hpgl_board(40.0, 0.0);
    set_model_row(0, 'l', 20, 1);
    set_model_row(1, 'l', 10, 1);
    CircuitBuilder circuit(program());
    circuit.part(0, {1, 2});
    circuit.part(1, {2, 3});
    circuit.build();
    place(circuit, {{1, {10, 20}}, {2, {30, 20}}, {3, {30, 30}}});

    write_hpgl(folder.file("lumped.hpg"));

    EXPECT_EQ(file_text(folder.file("lumped.hpg")),
              "IN;SP1;PS4;\r\n"
              "PUPA5162,4401;PDPA5162,4401;PU;\r\n"
              "IP;PA0,7962;SP0;\r\n");
}

TEST_F(HpglTest, PaperFromTheAnswer) {
    struct Case {
        const char* answer;
        const char* paper;
        long x_max;
        long y_max;
    } const cases[] = {
        {"a3", "A3", 16158, 11040}, {"A3", "A3", 16158, 11040}, {"a4", "A4", 11040, 7721},
        {"b", "B", 16640, 10365},   {"B4", "B", 16640, 10365},  {"3", "A", 10365, 7962},
        {"", "A", 10365, 7962},     {"a", "A", 10365, 7962},    {"A5", "A", 10365, 7962},
    };
    for (const Case& c : cases) {
        const HpglPaper paper = paper_of_answer(c.answer);
        EXPECT_EQ(paper.name, c.paper) << c.answer;
        EXPECT_EQ(paper.x_max, c.x_max) << c.answer;
        EXPECT_EQ(paper.y_max, c.y_max) << c.answer;
    }
}

TEST_F(HpglTest, WidePapersTakeTheLandscapeSetUp) {
    lay_straight_line();
    write_hpgl(folder.file("wide.hpg"), "b");
    const std::string text = file_text(folder.file("wide.hpg"));
    EXPECT_EQ(text.substr(0, 13), "IN;SP1;PS0;\r\n");
    EXPECT_TRUE(text.ends_with("IP;PA0,10365;SP0;\r\n"));
}

// Paper A is 7962 units high: a board of 199.05 mm at p = 1 fills it exactly.
TEST_F(HpglTest, ABoardAsLargeAsThePaperFitsAndALargerOneLeavesTheOldFile) {
    lay_straight_line();
    const std::string path = folder.file("board.hpg");
    std::ofstream(path) << "the old drawing";

    state->board.value(BoardParam::s) = 199.1;
    write_hpgl(path);
    EXPECT_EQ(state->messages.line(1), "Reduction ratio");
    EXPECT_EQ(state->messages.line(2), "too large");
    EXPECT_EQ(state->messages.line(3), "Edit .qib file");
    EXPECT_EQ(file_text(path), "the old drawing");
    EXPECT_EQ(folder.listing(), (std::vector<std::string>{"board.hpg"})) << "no temporary file is left";

    state->board.value(BoardParam::s) = 199.05;
    write_hpgl(path);
    EXPECT_EQ(state->messages.line(1), "HP-GL data");
    EXPECT_TRUE(file_text(path).starts_with("IN;SP1;PS4;\r\n"));
}

TEST_F(HpglTest, NamesAndRefusals) {
    write_hpgl(folder.file("none"));
    EXPECT_EQ(state->messages.line(1), "No circuit");
    EXPECT_EQ(state->messages.line(2), "to do HPGL file");
    EXPECT_EQ(test_platform->backend.pending_keys.size(), folder.file("none").size() + 2) << "nothing asked";
    test_platform->backend.pending_keys.clear();

    lay_straight_line();
    state->messages.clear();
    test_platform->type_text("\r");
    hpgl_command(*state);
    EXPECT_TRUE(state->messages.all_empty()) << "an empty name stops without a message";

    write_hpgl(folder.file("dotted."));
    EXPECT_EQ(state->messages.line(3), folder.file("dotted.")) << "a name with a dot is used as typed";

    write_hpgl(folder.file("missing/plot"));
    EXPECT_EQ(state->messages.line(1), "Invalid filename");
    EXPECT_EQ(folder.listing(), (std::vector<std::string>{"dotted."}));

    // A folder of that name cannot be replaced by the file: said before the paper is asked.
    std::filesystem::create_directory(folder.file("drawings.HPG"));
    test_platform->backend.pending_keys.clear();
    write_hpgl(folder.file("drawings"), "b");
    EXPECT_EQ(state->messages.line(1), "Invalid filename");
    EXPECT_EQ(test_platform->backend.pending_keys.size(), 2u) << "no paper asked";
    EXPECT_TRUE(std::filesystem::is_directory(folder.file("drawings.HPG")));
    EXPECT_EQ(folder.listing(), (std::vector<std::string>{"dotted.", "drawings.HPG"}));
}

}  // namespace
}  // namespace quib::test
