// `quib --artwork gerber` run as a program: the set written for each board type and read by
// gerbv, the exit codes and messages of what it refuses.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

namespace quib::test {
namespace {

// Starts the built program as a separate process and compares its exit code, its two output
// streams and the files it leaves with tables of expected results. The fixture gives a run its
// working folder, and the designs come from paths that the build passes in as macros. Sets that
// were written are also opened with gerbv, so the files are judged by another program's reader
// too.
const std::string program = QUIB_PROGRAM;
const std::string data = QUIB_ANALYZE_TEST_DATA;
const std::string example = QUIB_EXAMPLE_DESIGN;

// GoogleTest builds a new fixture for each test, so the folder starts empty there, but the cases
// within one test share it.
class ArtworkRun : public ::testing::Test {
protected:
    ProgramRun run(const std::vector<std::string>& arguments) const {
        RunOptions options;
        // An empty name gives the folder itself. Relative bases such as "board" or "b" therefore
        // land where the refusal test looks for leftovers.
        options.working_folder = folder.file("");
        options.without_display = true;
        return run_program(program, arguments, options);
    }
    TempFolder folder;
};

TEST_F(ArtworkRun, WritesTheSetOfEachBoardTypeAndGerbvReadsEveryFile) {
    struct Case {
        const char* what;
        std::string design;
        // Compared whole and in order, so a surplus file fails as a missing one does. The order is
        // by byte: "board-fab.txt" stands before "board.drl" because '-' sorts before '.'.
        std::vector<std::string> written;
    };
    const Case cases[] = {
        {"microstrip with a grounded stub",
         example,
         {"board-B_Cu.gbr", "board-Edge_Cuts.gbr", "board-F_Cu.gbr", "board-fab.txt", "board.drl"}},
        {"stripline without grounds",
         data + "/coupled_pair.qib",
         {"board-B_Cu.gbr", "board-Edge_Cuts.gbr", "board-F_Cu.gbr", "board-In1_Cu.gbr", "board-fab.txt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A folder for each case, or the second listing would still hold the first board's files.
        TempFolder out;
        const ProgramRun written = run({"--artwork", "gerber", c.design, "--out", out.file("board")});
        EXPECT_EQ(written.exit_code, 0) << written.standard_error;
        EXPECT_EQ(lines_of(written.standard_error),
                  (std::vector<std::string>{"Gerber files", "written to", out.file("board")}));
        EXPECT_EQ(written.standard_output, "");
        ASSERT_EQ(out.listing(), c.written);
        for (const std::string& name : c.written) {
            // The fab file is plain text, which gerbv cannot show; the drill file stays in the
            // loop.
            if (name.find("fab") != std::string::npos) {
                continue;
            }
            const ProgramRun shown =
                run_program("/usr/bin/gerbv", {"-x", "png", "--dpi=100", "-o", out.file("look.png"), out.file(name)});
            EXPECT_EQ(shown.exit_code, 0) << name << ": " << shown.standard_error;
            // Checked besides the exit code, so that a file which gerbv opens but complains about
            // fails as well.
            EXPECT_EQ(shown.standard_error, "") << name;
            std::remove(out.file("look.png").c_str());
        }
    }
}

TEST_F(ArtworkRun, WhatItRefusesEndsWithTheAnalysisExitCodesAndWritesNothing) {
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        int exit_code;
        std::vector<std::string> stderr_lines;  // none checked when empty
    };
    // The codes tell the stages apart: 2 for options that contradict each other, 5 for an input
    // that cannot be read, 6 for a design unfit for artwork, 7 for an output that cannot be
    // written.
    const Case cases[] = {
        {"Manhattan board",
         {"--artwork", "gerber", data + "/stub_filter.qib", "--out", "board"},
         6,
         {"Manhattan sizes", "are not", "physical"}},
        {"missing file", {"--artwork", "gerber", "missing.qib", "--out", "board"}, 5, {}},
        {"layout that no longer fits its parts",
         {"--artwork", "gerber", data + "/changed_ring.qib", "--out", "b"},
         6,
         {}},
        {"missing folder", {"--artwork", "gerber", example, "--out", "no/board"}, 7, {"Invalid filename"}},
        {"pad within the hole",
         {"--artwork", "gerber", example, "--out", "b", "--via-pad", "0.3"},
         2,
         {"quib: --via-pad must be wider than --via-drill, so that copper rings the hole"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ProgramRun refused = run(c.arguments);
        EXPECT_EQ(refused.exit_code, c.exit_code) << refused.standard_error;
        if (!c.stderr_lines.empty()) {
            EXPECT_EQ(lines_of(refused.standard_error), c.stderr_lines);
        }
        // A file left by one case also fails the cases after it, so look at the first failure.
        EXPECT_EQ(folder.listing(), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace quib::test
