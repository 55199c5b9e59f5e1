// The Gerber file set of known circuits read back: closed regions on the board, the layers of
// each board type, the holes at the grounded nodes, agreement with the HP-GL file, the note,
// and the refusals that write nothing.

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "hardcopy/hpgl_plot.h"
#include "tests/hardcopy/gerber_circuits.h"
#include "tests/hardcopy/gerber_reader.h"
#include "tests/support/file_text.h"

namespace quib::test {
namespace {

// Lays each known circuit, has the writer turn it into files in the test's folder, and compares
// what it finds there with the ExpectedCopper that the circuit filled in. GerberSetTest crosses
// the circuits with the board types, and GerberHpglTest checks the regions against the HP-GL text
// of the same state. The plain GerberTest cases cover the note, the refusals and the file errors.
// Board settings must stand before the writer runs, since the files are drawn from the shared
// state. Coordinates change sense on the way: the expected copper has y down from the top edge,
// the files y up from the bottom.
struct BoardTypeCase {
    const char* name;
    // Goes into board.homogeneous through use_type.
    bool stripline;
    // The copper files of the set, top to bottom, with their file functions.
    std::vector<std::pair<std::string, std::string>> copper;
    // Must equal one of the suffixes in the copper list; otherwise the set test would take every
    // layer for a plane and never count the circuit's regions.
    std::string circuit_layer;
};

// The L numbers run from the top, so the back copper is L2 on microstrip but L3 on stripline,
// where the circuit lies on the inner layer between two planes.
const BoardTypeCase board_types[] = {
    {"microstrip", false, {{"-F_Cu.gbr", "Copper,L1,Top"}, {"-B_Cu.gbr", "Copper,L2,Bot"}}, "-F_Cu.gbr"},
    {"stripline",
     true,
     {{"-F_Cu.gbr", "Copper,L1,Top"}, {"-In1_Cu.gbr", "Copper,L2,Inr"}, {"-B_Cu.gbr", "Copper,L3,Bot"}},
     "-In1_Cu.gbr"},
};

// GoogleTest finds this by argument-dependent lookup and shows the name in place of the object's
// bytes.
void PrintTo(const BoardTypeCase& c, std::ostream* out) {
    *out << c.name;
}

class GerberSetTest : public GerberTest,
                      public ::testing::WithParamInterface<std::tuple<GerberCircuit, BoardTypeCase>> {
protected:
    // Clears Manhattan as well, because a board with that setting on is refused and no file would
    // be there to read.
    void use_type(const BoardTypeCase& type) {
        state->board.homogeneous = type.stripline;
        state->board.manhattan = false;
    }
};

bool has_attribute(const GerberContents& contents, const std::string& attribute) {
    return std::find(contents.attributes.begin(), contents.attributes.end(), attribute) != contents.attributes.end();
}

TEST_P(GerberSetTest, EveryFileOfTheSetIsWholeAndOnTheBoard) {
    const auto& [circuit, type] = GetParam();
    use_type(type);
    ExpectedCopper expected;
    circuit.lay(*this, expected);
    ASSERT_EQ(write(), GerberOutcome::written);

    std::vector<std::string> names = {"board-Edge_Cuts.gbr", "board-fab.txt"};
    // Every copper file must read without problems and carry its own file function; only the
    // circuit layer goes on to the counts below.
    for (const auto& [suffix, function] : type.copper) {
        names.push_back("board" + suffix);
        const GerberContents contents = read_gerber(file_of(suffix), side_mm);
        EXPECT_EQ(contents.problems, std::vector<std::string>{}) << suffix;
        EXPECT_TRUE(has_attribute(contents, "TF.FileFunction," + function)) << suffix;
        if (suffix != type.circuit_layer) {
            ASSERT_EQ(contents.regions.size(), 1u) << suffix << ": a plane is one region, the whole board";
            EXPECT_FALSE(contents.regions[0].clear);
            continue;
        }
        // The copper first, then the cuts: a dark region after a clear one would cover a cut.
        const auto first_clear = std::find_if(contents.regions.begin(), contents.regions.end(),
                                              [](const GerberRegion& region) { return region.clear; });
        // With no clear region first_clear is the end, the range is empty and the check passes, as
        // for the straight line.
        EXPECT_TRUE(std::none_of(first_clear, contents.regions.end(),
                                 [](const GerberRegion& region) { return !region.clear; }));
        // The index of the first clear region is the number of dark ones: the L bend has three
        // rectangles and then one cut, so 3 here and 1 below.
        EXPECT_EQ(static_cast<std::size_t>(first_clear - contents.regions.begin()), expected.rects.size());
        EXPECT_EQ(static_cast<std::size_t>(contents.regions.end() - first_clear), expected.cuts.size());
        // Each grounded node is one flash of the pad: one for the tee, none for the other
        // circuits.
        EXPECT_EQ(contents.flashes.size(), expected.grounds.size());
    }
    const GerberContents outline = read_gerber(file_of("-Edge_Cuts.gbr"), side_mm);
    EXPECT_EQ(outline.problems, std::vector<std::string>{});
    EXPECT_TRUE(has_attribute(outline, "TF.FileFunction,Profile,NP"));
    // The reader keeps the D02 start along with the four D01 strokes, hence five points.
    EXPECT_EQ(outline.outline.size(), 5u) << "the four sides of the board, back to the start";
    // The drill file belongs to the set only when there is a hole to drill.
    if (!expected.grounds.empty()) {
        names.push_back("board.drl");
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(folder.listing(), names) << "no temporaries left, nothing else written";
}

// The drill file has one plated hole at each grounded node, where the circuit layer has its
// pad; both in the files' coordinates (y up from the bottom edge).
TEST_P(GerberSetTest, HolesAndPadsStandAtTheGroundedNodes) {
    const auto& [circuit, type] = GetParam();
    use_type(type);
    ExpectedCopper expected;
    circuit.lay(*this, expected);
    // The sizes differ from the default 0.4 mm hole and 0.8 mm pad, so a writer that ignored the
    // request would fail the checks on 0.3 and 0.7.
    ASSERT_EQ(write_gerber_files(*state, GerberRequest{folder.file("board"), ViaSizes{0.3, 0.7}, ""}),
              GerberOutcome::written);
    if (expected.grounds.empty()) {
        EXPECT_FALSE(std::filesystem::exists(folder.file("board.drl")));
        return;
    }
    const DrillContents drill = read_drill(file_of(".drl"));
    EXPECT_EQ(drill.problems, std::vector<std::string>{});
    EXPECT_DOUBLE_EQ(drill.tool_mm, 0.3);
    const GerberContents copper = read_gerber(file_of(type.circuit_layer), side_mm);
    // Both counts are asserted first, since the loop below indexes the holes and flashes by the
    // number of the ground.
    ASSERT_EQ(drill.holes.size(), expected.grounds.size());
    ASSERT_EQ(copper.flashes.size(), expected.grounds.size());
    for (std::size_t k = 0; k < expected.grounds.size(); ++k) {
        const double x = expected.grounds[k].x_mm;
        // Turns the layout's y around: the tee's ground at (25, 30) must be found at (25, 10) in
        // both files.
        const double y = side_mm - expected.grounds[k].y_mm;
        EXPECT_NEAR(drill.holes[k].x_mm, x, 1e-4);
        EXPECT_NEAR(drill.holes[k].y_mm, y, 1e-4);
        EXPECT_NEAR(copper.flashes[k].at.x_mm, x, 1e-6);
        EXPECT_NEAR(copper.flashes[k].at.y_mm, y, 1e-6);
        EXPECT_DOUBLE_EQ(copper.flashes[k].diameter_mm, 0.7);
    }
}

// Four circuits with two board types give eight runs of each GerberSetTest test.
INSTANTIATE_TEST_SUITE_P(Circuits, GerberSetTest,
                         ::testing::Combine(::testing::ValuesIn(gerber_circuits()), ::testing::ValuesIn(board_types)),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores here and
                             // wants each name unique, so the parts are joined as in
                             // l_bend_stripline.
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

// HP-GL draws the same rectangles p times larger with its axes turned (board y along the
// plotter's X): every outline and mitre line of the HP-GL file must match a Gerber region
// within one plotter unit, 0.025/p mm.
struct HpglRect {
    // For an outline, the low and the high corner after sorting; for a mitre line, its two ends in
    // the order drawn.
    long x1, y1, x2, y2;
};

class GerberHpglTest : public GerberTest, public ::testing::WithParamInterface<GerberCircuit> {};

TEST_P(GerberHpglTest, TheHpglOutlinesAreTheGerberRegionsScaledByP) {
    ExpectedCopper expected;
    GetParam().lay(*this, expected);
    // Set before either file is made. The HP-GL grows by this ratio while the Gerber regions are
    // still read on the 40 mm board.
    state->board.p = 2.5;
    const HpglPaper paper = paper_of_answer("A3");
    const std::string hpgl = hpgl_text(*state, paper);
    ASSERT_EQ(write(), GerberOutcome::written);
    const GerberContents gerber = read_gerber(file_of("-F_Cu.gbr"), side_mm);

    // There are 40 plotter units to a millimetre, so p = 2.5 gives 100 units per board millimetre
    // and a board 4000 units wide, centred on the paper by the two offsets.
    const double scale = 40.0 * state->board.p;
    const long size = std::lround(side_mm * scale);
    const double off_x = static_cast<double>((paper.x_max - size) / 2);
    const double off_y = static_cast<double>((paper.y_max - size) / 2);
    // A Gerber point in plotter units.
    const auto plotted = [&](const GerberPoint& p) {
        // A point at (10, 22) in the file is 18 mm below the top edge, so it lands at off_x +
        // 1800, off_y + 1000.
        return std::pair<double, double>{off_x + (side_mm - p.y_mm) * scale, off_y + p.x_mm * scale};
    };
    std::vector<HpglRect> outlines;
    std::vector<HpglRect> mitres;
    // Looks at every pen-up move in the text; those followed by neither a rectangle nor a line to
    // an absolute point are passed over.
    for (std::size_t at = hpgl.find("PUPA"); at != std::string::npos; at = hpgl.find("PUPA", at + 1)) {
        long x = 0, y = 0, a = 0, b = 0;
        // A result of 4 means the whole pattern fitted. On a mitre line this first pattern stops
        // after two numbers, and the second one is tried.
        if (std::sscanf(hpgl.c_str() + at, "PUPA%ld,%ld;PD;\r\nER%ld,%ld;", &x, &y, &a, &b) == 4) {
            // ER gives its far corner relative to the pen and may run backwards: x = 1800 with a =
            // -400 becomes 1400 to 1800.
            outlines.push_back({std::min(x, x + a), std::min(y, y + b), std::max(x, x + a), std::max(y, y + b)});
        } else if (std::sscanf(hpgl.c_str() + at, "PUPA%ld,%ld;PDPA%ld,%ld;", &x, &y, &a, &b) == 4) {
            mitres.push_back({x, y, a, b});
        }
    }
    // Pointers into gerber.regions, which must not change while they are in use.
    std::vector<const GerberRegion*> strips;
    std::vector<const GerberRegion*> cuts;
    for (const GerberRegion& region : gerber.regions) {
        (region.clear ? cuts : strips).push_back(&region);
    }
    // The shapes are paired by position below, so both writers must draw the same number of them
    // in the same order.
    ASSERT_EQ(outlines.size(), strips.size());
    ASSERT_EQ(mitres.size(), cuts.size());
    for (std::size_t k = 0; k < outlines.size(); ++k) {
        // Starts beyond any real coordinate, so that the first point sets all four sides of the
        // bounding box.
        double x1 = 1e30, y1 = 1e30, x2 = -1e30, y2 = -1e30;
        for (const GerberPoint& p : strips[k]->points) {
            const auto [px, py] = plotted(p);
            x1 = std::min(x1, px), y1 = std::min(y1, py), x2 = std::max(x2, px), y2 = std::max(y2, py);
        }
        EXPECT_NEAR(outlines[k].x1, x1, 1.0) << "outline " << k;
        EXPECT_NEAR(outlines[k].y1, y1, 1.0) << "outline " << k;
        EXPECT_NEAR(outlines[k].x2, x2, 1.0) << "outline " << k;
        EXPECT_NEAR(outlines[k].y2, y2, 1.0) << "outline " << k;
    }
    // The mitre line is the cut's hypotenuse: its second and third corners.
    for (std::size_t k = 0; k < mitres.size(); ++k) {
        // Three corners and the start repeated. The right angle comes first, which leaves corners
        // 1 and 2 as the ends of the hypotenuse, in the same order as the HP-GL line.
        const std::vector<GerberPoint>& corners = cuts[k]->points;
        ASSERT_EQ(corners.size(), 4u);
        const auto [ax, ay] = plotted(corners[1]);
        const auto [bx, by] = plotted(corners[2]);
        EXPECT_NEAR(mitres[k].x1, ax, 1.0);
        EXPECT_NEAR(mitres[k].y1, ay, 1.0);
        EXPECT_NEAR(mitres[k].x2, bx, 1.0);
        EXPECT_NEAR(mitres[k].y2, by, 1.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Circuits, GerberHpglTest, ::testing::ValuesIn(gerber_circuits()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GerberTest, TheNoteNamesTheBoardTheStackTheHolesAndTheDesign) {
    ExpectedCopper expected;
    // Index 2 is the tee, the one circuit with a grounded node; the note's "1 plated hole" depends
    // on that place in the table.
    gerber_circuits().at(2).lay(*this, expected);
    ASSERT_EQ(write(), GerberOutcome::written);
    const std::string note = file_of("-fab.txt");
    char er[32], h[32];
    // The expected numbers are formatted from the board's own values, so the test holds whatever
    // er and h the fixture sets.
    std::snprintf(er, sizeof er, "er %.3f", state->board.value(BoardParam::er));
    std::snprintf(h, sizeof h, "h %.4f mm", state->board.value(BoardParam::h));
    for (const std::string& part :
         {std::string("40.000 mm x 40.000 mm"), std::string(er), std::string(h), std::string("Metal thickness mt"),
          std::string("L1  board-F_Cu.gbr  the circuit"), std::string("L2  board-B_Cu.gbr  ground plane"),
          std::string("board.drl, 1 plated hole of 0.400 mm"), std::string("quib "), std::string("design.qib"),
          std::string("microstrip")}) {
        EXPECT_NE(note.find(part), std::string::npos) << part << " in\n" << note;
    }
}

struct RefusalCase {
    const char* name;
    // Breaks one thing on a board already laid out.
    std::function<void(ProgramState&)> spoil;
    // The first three message lines, compared whole; an empty string means that the line must be
    // empty.
    std::vector<std::string> lines;
};

// Nothing to draw, a board whose drawn sizes are not its real ones, or a board not complete:
// no file at all.
TEST_F(GerberTest, RefusesWhatIsNoRealBoardAndWritesNothing) {
    const RefusalCase cases[] = {
        {"no circuit", [](ProgramState& s) { s.circuit_nets = nullptr; }, {"No circuit", "to do Gerber files", ""}},
        {"Manhattan",
         [](ProgramState& s) { s.board.manhattan = s.board.homogeneous = true; },
         {"Manhattan sizes", "are not", "physical"}},
        {"no reduction ratio",
         [](ProgramState& s) { s.board.p = 0.0; },
         {"Reduction ratio", "not set", "Edit .qib file"}},
        {"mitre of 1",
         [](ProgramState& s) { s.board.m = 1.0; },
         {"Mitering fraction", "must be 0<=m<1", "Edit .qib file"}},
    };
    for (const RefusalCase& c : cases) {
        // The set-up is repeated for each case, so that each refusal is caused by its own spoiling
        // and not by the one before.
        use_board(ArtworkFormat::gerber_files, side_mm, 0.6);
        lay_straight_line();
        c.spoil(*state);
        EXPECT_EQ(write(), GerberOutcome::refused) << c.name;
        EXPECT_EQ(state->messages.line(1), c.lines[0]) << c.name;
        EXPECT_EQ(state->messages.line(2), c.lines[1]) << c.name;
        EXPECT_EQ(state->messages.line(3), c.lines[2]) << c.name;
        EXPECT_EQ(folder.listing(), std::vector<std::string>{}) << c.name;
    }
}

// One file of the set that cannot be replaced leaves every older file of the set as it was.
TEST_F(GerberTest, AFileThatCannotBeReplacedLeavesTheWholeOlderSet) {
    // The straight line has no grounded node, so its set has no drill file.
    const std::vector<std::string> set = {"board-F_Cu.gbr", "board-B_Cu.gbr", "board-Edge_Cuts.gbr", "board-fab.txt"};
    for (const std::string& name : set) {
        std::FILE* older = std::fopen(folder.file(name).c_str(), "w");
        ASSERT_NE(older, nullptr);
        // A known word in every file shows afterwards whether any of them was rewritten.
        std::fputs("older", older);
        std::fclose(older);
    }
    ::chmod(folder.file("board-fab.txt").c_str(), 0444);
    lay_straight_line();

    EXPECT_EQ(write(), GerberOutcome::not_written);

    EXPECT_EQ(state->messages.line(1), "Invalid filename");
    for (const std::string& name : set) {
        EXPECT_EQ(file_text(folder.file(name)), "older") << name;
    }
    std::vector<std::string> sorted = set;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(folder.listing(), sorted) << "no temporaries left";
}

TEST_F(GerberTest, ABaseInAMissingFolderOrWithoutANameIsAnInvalidFilename) {
    lay_straight_line();
    for (const std::string& base : {std::string("missing/board"), std::string("sub/")}) {
        // Here the folder does exist, so the failure can come only from the empty file name after
        // the slash.
        if (base == "sub/") {
            std::filesystem::create_directory(folder.file("sub"));
        }
        EXPECT_EQ(write(base), GerberOutcome::not_written) << base;
        EXPECT_EQ(state->messages.line(1), "Invalid filename") << base;
    }
    // Also shows that the writer did not create the missing folder.
    EXPECT_EQ(folder.listing(), std::vector<std::string>{"sub"});
}

}  // namespace
}  // namespace quib::test
