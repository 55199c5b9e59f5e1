// `quib --analyze FILE --plot`: the picture against the program's own screen after F2 p.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/startup_steps.h"
#include "platform/headless/png_file.h"
#include "platform/platform.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

namespace quib::test {
namespace {

// Runs the built program on design files and compares the pictures it writes, decoded from PNG,
// with each other or with a headless screenshot. Every test has its own temporary folder, which is
// also the working folder of its runs, so a fixed name such as plot.png cannot clash between
// tests. The usual path is run(), a check of the exit code, then picture() and a comparison of the
// pixels. The exit code has to be checked first, since a failed run may leave no picture to read.
const std::string program = QUIB_PROGRAM;
const std::string data = QUIB_ANALYZE_TEST_DATA;
const std::string reference_design = std::string(QUIB_SOURCE_DIR) + "/bench/analyze_reference.qib";

class AnalyzePlot : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return folder.file(name); }
    ProgramRun run(const std::vector<std::string>& arguments) const {
        RunOptions options;
        // Makes relative names resolve in the test's folder: the bare design name "setup" is found
        // there.
        options.working_folder = folder.file("");
        options.without_display = true;
        return run_program(program, arguments, options);
    }
    Image picture(const std::string& name) const {
        Image image;
        std::string error;
        // A gtest ASSERT needs a function that returns void, so a failed read is recorded with
        // EXPECT and the image goes back as it stands.
        EXPECT_TRUE(read_png(path(name), image, error)) << error;
        return image;
    }
    // The screen a user sees after opening the design and typing F2 and p, headless.
    Image screen_after_plot(const std::string& design) const {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the key file before the program opens it.
        std::ofstream(path("keys.txt")) << "F2 p\n";
        const ProgramRun shown = run({"--keys", path("keys.txt"), "--screenshot", path("screen.png"), design});
        EXPECT_EQ(shown.exit_code, 0) << shown.standard_error;
        return picture("screen.png");
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(path(name)); }

    TempFolder folder;
};

TEST_F(AnalyzePlot, ThePngIsThePlotWindowsScreenPixelForPixel) {
    const std::string designs[] = {
        reference_design,                  // 1000 points, two S fields
        std::string(QUIB_EXAMPLE_DESIGN),  // stored results, plotted again by p
        data + "/stub_filter.qib",         // a notch below the plot's range
        data + "/swept_capacitance.qib",   // a swept part quantity on the x axis
        data + "/branch_coupler.qib",      // four S fields
    };
    for (const std::string& design : designs) {
        SCOPED_TRACE(design);
        const ProgramRun plotted = run({"--analyze", design, "--plot", path("plot.png")});
        // plot.png is used again for each design. Going on after a failed run could compare the
        // picture of the design before it, so the test stops here.
        ASSERT_EQ(plotted.exit_code, 0) << plotted.standard_error;
        EXPECT_EQ(plotted.standard_output, "") << "without --out the numbers are not written";
        const Image plot = picture("plot.png");
        const Image screen = screen_after_plot(design);
        // The last comparison looks at the pixel bytes alone; the size is pinned here.
        ASSERT_EQ(plot.width, 640);
        ASSERT_EQ(plot.height, 480);
        // Comparing inside EXPECT_TRUE makes a failure print the short message instead of the
        // pixel data.
        EXPECT_TRUE(plot.rgb == screen.rgb) << "the picture differs from the screen";
    }
}

TEST_F(AnalyzePlot, AScaledPngRepeatsEachPixel) {
    ASSERT_EQ(run({"--analyze", reference_design, "--plot", path("one.png")}).exit_code, 0);
    const ProgramRun scaled = run({"--analyze", reference_design, "--plot", path("three.png"), "--plot-scale", "3"});
    ASSERT_EQ(scaled.exit_code, 0) << scaled.standard_error;
    const Image one = picture("one.png");
    const Image three = picture("three.png");
    // With this size x / 3 ends at 1919 / 3 = 639 and y / 3 at 1439 / 3 = 479, the last pixel of a
    // 640 by 480 picture.
    ASSERT_EQ(three.width, 3 * 640);
    ASSERT_EQ(three.height, 3 * 480);
    int differing = 0;
    for (int y = 0; y < three.height; ++y) {
        for (int x = 0; x < three.width; ++x) {
            // Integer division maps 0, 1 and 2 to pixel 0 and 3, 4 and 5 to pixel 1. The
            // differences are counted, so a wrong picture gives one failure and not one for each
            // pixel.
            differing += three.at(x, y) != one.at(x / 3, y / 3) ? 1 : 0;
        }
    }
    EXPECT_EQ(differing, 0);
}

// The numbers follow --params or --all; the plot keeps the file's S fields, and the points
// and limits given stand in the window's fields.
TEST_F(AnalyzePlot, ThePlotTakesTheFilesFieldsWhateverTheNumbersAskFor) {
    const std::string design = data + "/branch_coupler.qib";
    ASSERT_EQ(run({"--analyze", design, "--plot", path("file_fields.png")}).exit_code, 0);
    const ProgramRun with_numbers = run({"--analyze", design, "--plot", path("params.png"), "--params", "S31",
                                         "--points", "11", "--out", path("numbers.csv")});
    ASSERT_EQ(with_numbers.exit_code, 0) << with_numbers.standard_error;
    std::ifstream numbers(path("numbers.csv"));
    std::string header;
    std::getline(numbers, header);
    // Cuts off the name of the x column and keeps the comma, so only the S-parameter columns are
    // compared.
    EXPECT_EQ(header.substr(header.find(',')), ",Re S31,Im S31");
    int lines = 0;
    // The header has been taken already, so this counts data rows alone: 11 for --points 11.
    for (std::string line; std::getline(numbers, line);) {
        ++lines;
    }
    EXPECT_EQ(lines, 11);
    ASSERT_EQ(run({"--analyze", design, "--plot", path("all.png"), "--all", "--points", "11"}).exit_code, 0);
    // Both runs have 11 points and differ only in the numbers asked for, so equal pictures show
    // that this choice does not reach the plot.
    EXPECT_TRUE(picture("params.png").rgb == picture("all.png").rgb) << "--all and --params gave other plots";
    EXPECT_FALSE(picture("params.png").rgb == picture("file_fields.png").rgb) << "--points 11 did not reach the plot";
}

// The program shows its start-up screen first for the name "setup" alone.
TEST_F(AnalyzePlot, ADesignNamedSetupIsPlottedAsTheSameFileWithItsExtension) {
    std::filesystem::copy_file(reference_design, path("setup.qib"));
    const ProgramRun bare = run({"--analyze", "setup", "--plot", path("bare.png")});
    ASSERT_EQ(bare.exit_code, 0) << bare.standard_error;
    ASSERT_EQ(run({"--analyze", "setup.qib", "--plot", path("named.png")}).exit_code, 0);
    EXPECT_TRUE(picture("bare.png").rgb == picture("named.png").rgb);
}

TEST_F(AnalyzePlot, RefusedPlotsWriteNothing) {
    // The limit is worked out from the default free heap, so the test follows a change of that
    // default. One point more must be refused, and the limit itself is accepted at the end.
    const int window_limit = sweep_points_for_free_memory(PlatformOptions{}.heap_free_bytes);
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        int exit_code;
        const char* message_part;
    };
    const Case cases[] = {
        {"more points than the window takes",
         {"--points", std::to_string(window_limit + 1), "--plot", path("p.png")},
         6,
         "Invalid number\nof points\n"},
        {"a plot in a folder that is not there", {"--plot", path("none/p.png")}, 7, "p.png"},
        {"an SVG in a folder that is not there", {"--plot", path("none/p.svg")}, 7, "p.svg"},
        {"dB limits the window refuses", {"--plot", path("p.png"), "--fl", "3", "--fu", "1"}, 6, "x_max > x_min"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case asks for the numbers as well, so the empty listing below proves that a refused
        // plot holds back numbers.csv too.
        std::vector<std::string> arguments = {"--analyze", reference_design, "--out", path("numbers.csv")};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const ProgramRun refused = run(arguments);
        EXPECT_EQ(refused.exit_code, c.exit_code) << refused.standard_error;
        EXPECT_NE(refused.standard_error.find(c.message_part), std::string::npos) << refused.standard_error;
        EXPECT_EQ(folder.listing(), std::vector<std::string>{}) << "a refused plot left a file";
    }
    // This run succeeds and may leave p.png, so it has to come after the loop that expects an
    // empty folder.
    const ProgramRun at_limit =
        run({"--analyze", reference_design, "--points", std::to_string(window_limit), "--plot", path("p.png")});
    EXPECT_EQ(at_limit.exit_code, 0) << at_limit.standard_error;
}

}  // namespace
}  // namespace quib::test
