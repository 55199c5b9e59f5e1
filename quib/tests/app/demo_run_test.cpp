/*
 * Runs the built program from its command line and judges it by what it leaves behind: exit code,
 * output text and PNG screenshots. The fixture gives a test its own temporary folder, which serves
 * as the program's working folder and holds both the key scripts and the pictures. Tests write a
 * script if they need one, run the program to its end, then read the files back and compare single
 * pixels with palette colours. The option tests at the end need no folder and use no fixture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/headless/png_file.h"
#include "platform/screen.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

namespace quib::test {
namespace {

const std::string program = QUIB_PROGRAM;

class DemoRun : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return folder.file(name); }
    void write_file(const std::string& name, const std::string& text) const { std::ofstream(path(name)) << text; }
    // A failed read is recorded as a test failure but still returns an image, since ASSERT macros
    // cannot be used in a function that returns a value. The size ASSERTs in the first test stop
    // it before it takes pixels from such an image.
    Image picture(const std::string& name) const {
        Image image;
        std::string error;
        EXPECT_TRUE(read_png(path(name), image, error)) << error;
        return image;
    }

    RunOptions in_folder(bool without_display = false) const {
        RunOptions options;
        options.working_folder = folder.file("");
        options.without_display = without_display;
        return options;
    }

    TempFolder folder;
};

// Packs a colour as 0xRRGGBB to match Image::at: r 1, g 2, b 3 give 0x010203.
std::uint32_t rgb(const Rgb& colour) { return (colour.r << 16) | (colour.g << 8) | colour.b; }

TEST_F(DemoRun, KeysFromAScriptAndAScreenshotWhileRunning) {
    write_file("keys.txt", "F1 screenshot:" + path("during.png") + " Esc\n");
    const ProgramRun run =
        run_program(program, {"--keys", path("keys.txt"), "--screenshot", path("end.png")}, in_folder());
    EXPECT_EQ(run.exit_code, 0) << run.standard_error;
    const Image during = picture("during.png");
    ASSERT_EQ(during.width, 640);
    ASSERT_EQ(during.height, 480);
    // The Smith chart's circle in light green, its lower half flood-filled up to it in blue.
    EXPECT_EQ(during.at(527 + 108, 114), rgb(default_palette()[10]));
    // The circle has its centre at (527, 114) and radius 108. A point 100 left and 20 up or down
    // is about 102 from the centre, so both probes lie inside it and differ only in the half they
    // fall in.
    EXPECT_EQ(during.at(527 - 100, 114 + 20), rgb(default_palette()[1]));
    EXPECT_EQ(during.at(527 - 100, 114 - 20), rgb(default_palette()[0]));
    // After Esc the program ends on a cleared text screen.
    const Image end = picture("end.png");
    EXPECT_EQ(end.height, text_mode_height_px);
    EXPECT_EQ(end.at(320, 175), rgb(default_palette()[0]));
}

TEST_F(DemoRun, WithoutADisplayTheLastScreenGoesToAFileAndTheProgramSaysWhere) {
    const ProgramRun run = run_program(program, {}, in_folder(true));
    EXPECT_EQ(run.exit_code, 0) << run.standard_error;
    EXPECT_NE(run.standard_error.find("quib-screenshot.png"), std::string::npos);
    const Image image = picture("quib-screenshot.png");
    EXPECT_EQ(image.height, 480);
    EXPECT_EQ(image.at(527 + 108, 114), rgb(default_palette()[10]));
}

TEST_F(DemoRun, BadCommandLinesAreRefusedBeforeAnythingRuns) {
    write_file("bad.txt", "F1\nF13\n");
    struct Case {
        std::vector<std::string> arguments;
        const char* message;
    };
    const Case cases[] = {
        {{"--keys", path("bad.txt"), "--screenshot", path("never.png")}, "line 2"},
        {{"--keys", path("missing.txt")}, "missing.txt"},
        {{"--colour"}, "unknown option --colour"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        const ProgramRun run = run_program(program, c.arguments, in_folder());
        EXPECT_EQ(run.exit_code, 2);
        EXPECT_NE(run.standard_error.find(c.message), std::string::npos) << run.standard_error;
    }
    // The first case asked for this screenshot, so its absence shows that the bad script stopped
    // the program before a screen was saved.
    EXPECT_FALSE(std::filesystem::exists(path("never.png")));
}

TEST(ProgramOptions, HelpAndVersion) {
    const ProgramRun help = run_program(program, {"--help"});
    EXPECT_EQ(help.exit_code, 0);
    EXPECT_NE(help.standard_output.find("--headless"), std::string::npos);
    const ProgramRun version = run_program(program, {"--version"});
    EXPECT_EQ(version.exit_code, 0);
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix.
    EXPECT_EQ(version.standard_output.rfind("quib ", 0), 0u);
}

}  // namespace
}  // namespace quib::test
