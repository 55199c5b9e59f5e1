// The setup file's search, its board for files without one, and the file-name line.
#include <string>

#include "core/fatal.h"
#include "files/circuit_file.h"
#include "screen/screen_layouts.h"
#include "tests/files/file_fixture.h"

namespace quib::test {
namespace {

using SetupFile = FileTest;

// The working folder is searched before the data folder. When the file asked for is itself
// "setup.qib", the copy in the working folder is passed over, since it is the one that has just
// failed to give a board.
TEST_F(SetupFile, SearchOrderAndMessages) {
    struct Case {
        bool here;
        bool in_data;
        std::string asked;
        bool found;
        std::string name;  // relative to the working folder, "data/..." for the data folder
    };
    const Case cases[] = {
        {true, true, "circuit.qib", true, "setup.qib"},
        {false, true, "circuit.qib", true, "data/setup.qib"},
        {true, true, "setup.qib", true, "data/setup.qib"},
        {false, false, "circuit.qib", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked + (c.here ? " here" : "") + (c.in_data ? " data" : ""));
        // The cases share one folder, so files left by the case before must go first.
        std::filesystem::remove("setup.qib");
        std::filesystem::remove(file.data_folder + "/setup.qib");
        if (c.here) {
            write_bytes("setup.qib", board_lines());
        }
        if (c.in_data) {
            write_bytes(file.data_folder + "/setup.qib", board_lines());
        }
        shown.clear();
        // The name goes in as the file asked for and comes out as the path of the setup file
        // found.
        std::string name = c.asked;
        EXPECT_EQ(find_setup_file(*state, file, name), c.found);
        if (c.found) {
            const std::string expected = c.name == "setup.qib" ? c.name : file.data_folder + "/setup.qib";
            EXPECT_EQ(name, expected);
            EXPECT_EQ(shown, "Missing board#|Try|" + expected + "\n");
            // The notice has been shown and then cleared, so the message lines are free for what
            // comes next.
            EXPECT_TRUE(state->messages.all_empty());
        } else {
            // A failed search says nothing itself and leaves the report to its caller.
            EXPECT_EQ(shown, "");
        }
    }
}

TEST_F(SetupFile, MissingFileAtStartUpTakesTheSetupBoardAndKeepsTheTypedName) {
    write_bytes(file.data_folder + "/setup.qib", board_lines() + text_of({"\\p", "x 4"}));
    read_startup_file(*state, file, "newdesign");
    EXPECT_TRUE(file.board_ok);
    EXPECT_EQ(state->parts[0].text, "a x 4");
    // The board and parts come from the setup file, but the design keeps the typed name with the
    // extension added, not the name of the setup file.
    EXPECT_EQ(file.current_file_name, "newdesign.qib");
    EXPECT_EQ(shown.substr(0, shown.find('\n')), "|File not found|newdesign.qib");
    EXPECT_TRUE(shown_contains("Missing board#|Try|" + file.data_folder + "/setup.qib"));
    EXPECT_EQ(state->last_key, 189);
}

TEST_F(SetupFile, NoFileAndNoSetupFileIsFatal) {
    // "setup" becomes "setup.qib", and neither folder holds such a file, so there is no board to
    // start with and the program must end.
    const int code = exit_code_of([&] { read_startup_file(*state, file, "setup"); });
    EXPECT_EQ(code, exit_fatal);
    EXPECT_EQ(state->messages.line(2), "setup.qib");
    EXPECT_EQ(state->messages.line(3), "not found");
    // The fatal report takes the place of the usual notice, which would promise that the program
    // goes on.
    EXPECT_EQ(shown.find("File not found"), std::string::npos);
}

TEST_F(SetupFile, FileWithoutBoardTakesTheSetupBoard) {
    write_bytes("setup.qib", board_lines());
    // Two files are read here, the design and the setup file, but graphics must start just once.
    // The counter would show a second start.
    int setups = 0;
    file.hooks.start_graphics = [&](ProgramState&) { ++setups; };
    load("noboard.qib", text_of({"\\p", "x 3"}), true);
    EXPECT_TRUE(file.board_ok);
    EXPECT_EQ(setups, 1);
    // A positive wavelength shows that the values derived from the board were worked out too, not
    // just its lines read.
    EXPECT_GT(state->derived.lambda_fd_mm, 0.0);
    EXPECT_EQ(file.current_file_name, "noboard.qib");
}

TEST_F(SetupFile, LaterReadOfAMissingFileChangesNothing) {
    start_with_board();
    // The saved text covers the board, plot and parts at once, so comparing it before and after
    // shows that the failed read left the design alone.
    const std::string before = saved_text();
    shown.clear();
    read_circuit_file(*state, file, "absent", false);
    EXPECT_EQ(shown, "|File not found|absent.qib\n");
    EXPECT_EQ(saved_text(), before);
    EXPECT_EQ(file.current_file_name, "start.qib");
}

// VGA: 26 columns in the row between the layout and plot windows, the name cut to 19 and
// centred in 25; EGA: the 22 columns inside the plot fields' frame, the name cut to 15.
TEST_F(SetupFile, FileNameLine) {
    struct Case {
        std::string_view name;
        bool ega;
        std::string_view shown_text;
        int column;  // where the text starts
    };
    // The start column is the area's first column plus half of what is left over. On VGA "file :
    // filter" has 13 characters, so 26 + (25 - 13) / 2 = 32; on EGA it is 57 + (22 - 13) / 2 = 61.
    // Folders with either kind of slash and the extension are removed, but a bare ".qib" is kept
    // whole, as nothing else would remain.
    const Case cases[] = {
        {"filter.qib", false, "file : filter", 32},
        {"C:\\QUIB\\amp.qib", false, "file : amp", 33},
        {"/tmp/work/long-name-of-a-design.qib", false, "file : long-name-of-a-desi", 26},
        {".qib", false, "file : .qib", 33},
        {"filter.qib", true, "file : filter", 61},
        {"/tmp/work/long-name-of-a-design.qib", true, "file : long-name-of-a-", 57},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state->screen_layout = c.ega ? ega_screen_layout() : vga_screen_layout();
        const CellPosition& line = state->screen_layout.file_name;
        std::string written;
        int column = 0;
        std::string blanked;
        state->hooks.write_text = [&](ProgramState&, int at_column, int row, int colour, std::string_view text) {
            EXPECT_EQ(row, line.row);
            // Colour 0 is the write that blanks the area; another colour carries the name. Both
            // must land on the layout's file-name row.
            if (colour != 0) {
                written = text;
                column = at_column;
            } else {
                blanked = std::to_string(at_column) + "+" + std::to_string(text.size());
            }
        };
        show_file_name(*state, file, c.name);
        EXPECT_EQ(written, c.shown_text);
        EXPECT_EQ(column, c.column);
        // The whole area is blanked, not just the new text's width, so a shorter name leaves no
        // remains of a longer one. "26+26" means 26 blanks from column 26.
        EXPECT_EQ(blanked, c.ega ? "57+22" : "26+26");
    }
}

}  // namespace
}  // namespace quib::test
