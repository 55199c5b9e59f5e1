// The sweep points the free memory allows, and the start-up read of a named file.
#include "files/startup_steps.h"

#include <filesystem>

#include "core/fatal.h"
#include "tests/files/file_fixture.h"

namespace quib::test {
namespace {

TEST(SweepPoints, TheFreeMemoryChoosesTheNumberOfPoints) {
    struct Case {
        std::size_t kib;
        int points;  // 0: too little to run
    };
    // The sizes sit in pairs on both sides of each step: 80 KiB is too little and 81 gives 50
    // points, 200 gives 250 and 201 gives 500. Zero stands apart: it gives the full 1000 points,
    // not a refusal.
    const Case cases[] = {{0, 1000},  {1, 0},     {80, 0},    {81, 50},    {100, 50},    {101, 100},  {150, 100},
                          {151, 250}, {200, 250}, {201, 500}, {1000, 500}, {1001, 1000}, {4096, 1000}};
    for (const Case& c : cases) {
        EXPECT_EQ(sweep_points_for_free_memory(c.kib * 1024), c.points) << c.kib << " KiB";
    }
    // Whole KiB are counted after rounding: 150.4 KiB is 150.
    EXPECT_EQ(sweep_points_for_free_memory(150 * 1024 + 400), 100);
    // 600 bytes over are 0.59 KiB, which rounds up to 151 KiB and so reaches the next step.
    EXPECT_EQ(sweep_points_for_free_memory(150 * 1024 + 600), 250);
}

class NamedFileAtStartup : public FileTest {
protected:
    NamedFileAtStartup() { write_bytes(file.data_folder + "/setup.qib", setup_board); }

    // The impedance of 75 ohms tells this board from the fixture's own, which has 50, so a test
    // can see which one was used.
    static constexpr std::string_view setup_board =
        "\\b\r\nzd 75 Ohms\r\nfd 5 GHz\r\ner 9.8\r\nh 0.635 mm\r\n"
        "s 25.4 mm\r\nc 0 mm\r\nr 0.01 mm\r\na 0 mm\r\n";
};

TEST_F(NamedFileAtStartup, AFileThatCannotBeOpenedIsReportedWithoutTheSetupFile) {
    // A usable setup file is there, yet it must not be read: the call returns false with no board
    // and no graphics, and the caller decides what follows.
    EXPECT_FALSE(read_named_file_at_startup(*state, file, "missing"));
    EXPECT_EQ(shown, "|File not found|missing.qib\n");
    EXPECT_FALSE(file.board_ok);
    EXPECT_FALSE(file.graphics_started);
}

TEST_F(NamedFileAtStartup, OnlyAFileWithoutABoardTakesTheSetupFilesBoard) {
    struct Case {
        const char* what;
        std::string text;
        double zd;
    };
    // Both files hold the same part and differ in having a board, so `zd` shows where the board
    // came from: 50 from the file, 75 from the setup file.
    const Case cases[] = {
        {"own board", board_lines() + text_of({"\\p", "tline 50O 90D"}), 50.0},
        {"no board", text_of({"\\p", "tline 50O 90D"}), 75.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write_bytes(folder.file("design.qib"), c.text);
        EXPECT_TRUE(read_named_file_at_startup(*state, file, "design"));
        EXPECT_TRUE(file.board_ok);
        EXPECT_EQ(state->board.value(BoardParam::zd), c.zd);
        // The parts come from the design in both cases. The bytes are the ohm and degree signs of
        // code page 437.
        EXPECT_EQ(state->parts[0].text.view(), "a tline 50\xEA 90\xF8");
    }
}

// ".qib" goes by the file's own name: a dot in a folder's name does not count.
TEST_F(NamedFileAtStartup, AFolderWithADotStillGetsTheExtensionAdded) {
    std::filesystem::create_directory(folder.file("v1.0"));
    write_bytes(folder.file("v1.0/design.qib"), board_lines() + text_of({"\\p", "tline 50O 90D"}));
    EXPECT_TRUE(read_named_file_at_startup(*state, file, folder.file("v1.0/design")));
    EXPECT_EQ(state->parts[0].text.view(), "a tline 50\xEA 90\xF8");
}

TEST_F(NamedFileAtStartup, AFileWithABadBoardOfItsOwnEndsWithTheFatalReport) {
    std::string text = board_lines();
    // The text replaced is exactly 10 characters long, so the line end after it stays in place.
    text.replace(text.find("h 0.635 mm"), 10, "h -1 mm");
    write_bytes(folder.file("bad.qib"), text);
    // A board that is present but bad is not replaced by the setup file's good one; the report
    // names the faulty value, h.
    EXPECT_EQ(exit_code_of([&] { read_named_file_at_startup(*state, file, "bad.qib"); }), exit_fatal);
    EXPECT_EQ(state->messages.line(1), "FATAL ERROR:");
    EXPECT_EQ(state->messages.line(2), "Bad or invalid");
    EXPECT_EQ(state->messages.line(3), "h in .qib file");
}

}  // namespace
}  // namespace quib::test
