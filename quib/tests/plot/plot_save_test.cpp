// Saving from the plot window reads back the same design; Ctrl+A's artwork by format.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "plot/plot_fields.h"
#include "tests/plot/plot_fixture.h"
#include "tests/support/screen_text.h"
#include "tests/support/temp_folder.h"

namespace quib::test {
namespace {

// What a save must bring back.
struct Design {
    std::vector<std::string> texts;  // parts rows, then plot fields
    std::vector<std::pair<int, int>> keys;
    std::vector<SweepPoint> points;  // both fields' points
    std::array<double, board_text_param_count> board{};
    int last_index = 0;
};

// The copy owns its strings and points, because forget_design and the second load overwrite the
// state it was taken from.
Design design_of(const ProgramState& state) {
    Design design;
    for (const PartEntry& row : state.parts) {
        design.texts.emplace_back(row.text.view());
    }
    for (const PartEntry& field : state.plot_fields) {
        design.texts.emplace_back(field.text.view());
    }
    // The key log counts from 1, so entry 0 is skipped and the last entry is key_log_count itself.
    for (int k = 1; k <= state.key_log_count; ++k) {
        design.keys.emplace_back(state.key_log[static_cast<std::size_t>(k)].key,
                                 state.key_log[static_cast<std::size_t>(k)].node_ordinal);
    }
    // The first list goes in whole before the second. With last_index 40 that makes 41 + 41 = 82
    // points, and "point 45" in a failure trace is index 4 of the second list.
    for (int q = 0; q < 2; ++q) {
        for (int j = 0; j <= state.sweep.last_index; ++j) {
            design.points.push_back(state.results.points[q][static_cast<std::size_t>(j)]);
        }
    }
    design.board = state.board.values;
    design.last_index = state.sweep.last_index;
    return design;
}

// Nothing of the design is left to be mistaken for what the file brings back.
void forget_design(ProgramState& state) {
    // Two leading characters of each parts row stay; the rest has to come back from the file.
    for (PartEntry& row : state.parts) {
        row.text.assign(row.text.view().substr(0, 2));
    }
    for (PartEntry& field : state.plot_fields) {
        field.text.clear();
    }
    // Resetting the count is enough, as design_of reads no further than it.
    state.key_log_count = 0;
    for (auto& list : state.results.points) {
        for (SweepPoint& point : list) {
            point.re = point.im = 0.0;
            // The test requires valid on each point read back, so one that the file fails to
            // restore is caught even where its value is 0.
            point.valid = false;
        }
    }
    state.board.values.fill(0.0);
    state.sdata_present = false;
    state.plot_shown = false;
}

// Plots and saves the design, takes a copy, wipes the state and loads the saved file into it.
// Texts, keys and board values must match exactly, the points only as closely as the file prints
// them.
TEST_F(PlotTest, ASaveFromThePlotWindowReadsBackToTheSameDesignAndResults) {
    ASSERT_TRUE(load_design(reference_design));
    set_field(points_field, "Points 41");
    TempFolder folder;
    const std::string saved = folder.file("saved.qib");
    run_plot("p Ctrl+S \"" + saved + "\" Enter");
    ASSERT_TRUE(state->sdata_present);
    const Design before = design_of(*state);
    // 41 points run from index 0 to 40; the test stops here if the sweep did not use the count set
    // above.
    ASSERT_EQ(before.last_index, 40);

    forget_design(*state);
    ASSERT_TRUE(load_design(saved));
    EXPECT_TRUE(state->sdata_present);
    EXPECT_TRUE(state->plot_shown) << "the stored results are plotted when the file is read";
    const Design after = design_of(*state);
    EXPECT_EQ(after.texts, before.texts);
    EXPECT_EQ(after.keys, before.keys);
    EXPECT_EQ(after.board, before.board);
    // Equal last indexes make both point lists the same length, so the loop can use one index for
    // both.
    ASSERT_EQ(after.last_index, before.last_index);
    for (std::size_t k = 0; k < before.points.size(); ++k) {
        SCOPED_TRACE(testing::Message() << "point " << k);
        const SweepPoint& a = before.points[k];
        const SweepPoint& b = after.points[k];
        EXPECT_TRUE(b.valid);
        // The file prints a magnitude from 0.1 to 99 with five decimals, any other with two
        // significant digits, and the angle with one decimal.
        const double magnitude = std::hypot(a.re, a.im);
        // The tolerance is half a unit of the last printed digit. For 0.0234, floor(log10) is -2,
        // which gives 0.05 * 0.01 = 0.0005; printed as 0.023 it is off by 0.0004. A magnitude of 0
        // gives a tolerance of 0, so it must come back as exactly 0.
        const double printed =
            magnitude >= 0.1 && magnitude <= 99.0 ? 5e-6 : 0.05 * std::pow(10.0, std::floor(std::log10(magnitude)));
        EXPECT_NEAR(std::hypot(b.re, b.im), magnitude, printed * 1.0001);
        if (magnitude > 1e-12) {
            // The remainder takes out whole turns: 179.98° read back as -180.0° differs by
            // -359.98°, which becomes 0.02°.
            const double degrees =
                std::remainder(std::atan2(b.im, b.re) - std::atan2(a.im, a.re), 2.0 * M_PI) * 180.0 / M_PI;
            EXPECT_NEAR(degrees, 0.0, 0.05 + 1e-6);
        }
    }
}

TEST_F(PlotTest, CtrlAMakesTheArtworkOfTheBoardsFormat) {
    struct Case {
        ArtworkFormat format;
        bool circuit;
        const char* keys;  // the answers after Ctrl+A
        // Text to be found in the message rows, with "|" standing between one row and the next.
        const char* shown;
        const char* written;      // the file the name asked for leads to, or null
        bool microstrip = false;  // the reference design's Manhattan board taken as microstrip
    };
    const Case cases[] = {
        {ArtworkFormat::hpgl_file, true, "Enter", "HP-GL data", ".HPG"},
        {ArtworkFormat::hpgl_file, false, "", "No circuit|to do HPGL file", nullptr},
        {ArtworkFormat::dot_matrix, false, "", "No circuit|to do artwork", nullptr},
        {ArtworkFormat::gerber_files, true, "", "Gerber files|written to", "-F_Cu.gbr", true},
        {ArtworkFormat::gerber_files, true, "", "Manhattan sizes|are not|physical", nullptr},
        {ArtworkFormat::gerber_files, false, "", "No circuit|to do Gerber files", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        // Each case loads the design afresh, since the steps below change the board and may drop
        // the circuit.
        ASSERT_TRUE(load_design(reference_design));
        state->board.artwork_format = c.format;
        if (c.microstrip) {
            state->board.set_type(BoardType::microstrip);
        }
        if (!c.circuit) {
            state->circuit_nets = nullptr;
        }
        TempFolder folder;
        const std::string name = folder.file("layout");
        std::string shown;
        // Keeps the message rows of each screen it is handed, one line of text per screen, so a
        // message that is later replaced can still be found.
        test_platform->backend.watch = [&](const Screen& screen) {
            for (int row = 11; row <= 13; ++row) {
                std::string line = cell_text(screen, row, 2, 23);
                // A blank row gives npos here, which erases the whole line.
                line.erase(0, line.find_first_not_of(' '));
                shown += (row > 11 ? "|" : "") + line;
            }
            shown += "\n";
        };
        // Without a circuit the refusal comes before a file name is asked for, so Ctrl+A is the
        // only key sent.
        run_plot(c.circuit ? "Ctrl+A \"" + name + "\" Enter " + c.keys : std::string("Ctrl+A"));
        // The watcher refers to this pass's local string, so it must be gone before the string is.
        test_platform->backend.watch = nullptr;
        EXPECT_NE(shown.find(c.shown), std::string::npos) << shown;
        // A refused artwork must leave the folder empty, not just show its message.
        EXPECT_EQ(folder.listing().empty(), c.written == nullptr);
        if (c.written != nullptr) {
            EXPECT_TRUE(std::filesystem::exists(name + c.written));
        }
    }
}

}  // namespace
}  // namespace quib::test
