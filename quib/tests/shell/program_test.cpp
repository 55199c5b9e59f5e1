// The whole program in this process: its arguments, then the keys.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "core/key_codes.h"
#include "shell/run_quib.h"
#include "tests/files/file_fixture.h"
#include "tests/shell/shell_fixture.h"
#include "tests/shell/window_fixture.h"
#include "tests/support/screen_text.h"

namespace quib::test {
namespace {

// The whole program in this process on the test platform: its arguments, then the keys.
class ProgramTest : public ShellTest {
protected:
    int run(const std::vector<std::string>& arguments, std::string_view keys) {
        queue_keys(keys);
        return exit_code_of([&] { run_quib(*state, file, read_program_arguments(arguments)); });
    }
    const std::vector<int>& tones() const { return test_platform->backend.tones; }
};

TEST_F(ProgramTest, NoArgumentShowsTheStartUpScreenThenReadsTheSetupFile) {
    EXPECT_EQ(run({}, "Enter"), 0);
    EXPECT_EQ(file.current_file_name.view(), "setup.qib");
    EXPECT_EQ(state->current_window, window_parts);
    EXPECT_TRUE(screen().graphics_active);
}

TEST_F(ProgramTest, ANameWithADotIsUsedAsItStands) {
    write_file("design.old", drawn_design());
    write_file("design.old.qib", board_lines() + text_of({"\\p", "tline 20O 10D"}));
    EXPECT_EQ(run({"design.old"}, ""), 0);
    EXPECT_EQ(file.current_file_name.view(), "design.old");
    EXPECT_EQ(state->parts[1].text.view(), "b tline 30\xEA 45\xF8");
    // Its layout was replayed at the start, before the first key.
    EXPECT_EQ(state->parts[0].placements, 1);
}

TEST_F(ProgramTest, MinusDInsideAFileNameStartsTheDemonstrationOnTheSetupFile) {
    std::istringstream codes("27\n27\n");
    state->demo_input = &codes;
    // The start-up screen's key comes from the keyboard, the rest from the demonstration input.
    EXPECT_EQ(run({"my-Design.qib"}, "Enter"), 0);
    EXPECT_TRUE(state->demonstration);
    EXPECT_EQ(file.current_file_name.view(), "setup.qib");
    EXPECT_FALSE(screen().graphics_active);
}

TEST_F(ProgramTest, BlackAndWhiteTakesTheFileFromTheSecondArgument) {
    write_file("amp.qib", drawn_design());
    EXPECT_EQ(run({"-BW", "amp"}, ""), 0);
    EXPECT_EQ(file.current_file_name.view(), "amp.qib");
    EXPECT_TRUE(state->black_and_white);
    const PartEntry& label = state->window_labels[window_parts - 1];
    EXPECT_EQ(cell_colour(screen(), label.column + 6, label.row), 15);
}

TEST_F(ProgramTest, TheActiveWindowsOwnKeyDoesNothingAndDoesNotBeep) {
    write_file("amp.qib", drawn_design());
    EXPECT_EQ(run({"amp"}, "F3 F3 F4 F4 F1 F1 F2 F2"), 0);
    EXPECT_EQ(state->current_window, window_plot);
    EXPECT_TRUE(tones().empty());
}

TEST_F(ProgramTest, EscThenAnotherKeyGoesOnAndEscEscEndsFromEveryWindow) {
    write_file("amp.qib", drawn_design());
    for (const char* window : {"F1", "F2", "F3", "F4"}) {
        SCOPED_TRACE(window);
        use_free_memory(4u << 20);
        EXPECT_EQ(run({"amp"}, std::string(window) + " Esc x Esc Esc"), 0);
        // The program ended on the cleared text screen, not on running out of keys.
        EXPECT_FALSE(screen().graphics_active);
        EXPECT_TRUE(test_platform->backend.pending_keys.empty());
    }
    use_free_memory(4u << 20);
    EXPECT_EQ(run({"amp"}, "Esc x"), 0);
    EXPECT_TRUE(screen().graphics_active);  // still running when the keys ran out
    EXPECT_EQ(state->current_window, window_parts);
    EXPECT_TRUE(state->messages.all_empty());
}

TEST_F(ProgramTest, TheDemonstrationsPausesTakeNoRealTime) {
    // The setup file found first, in the working folder, holds only lines.
    write_file("setup.qib", board_lines() + text_of({"\\p", "tline 50O 90D"}));
    std::istringstream codes("187\n97\n205\n200\n203\n27\n27\n");
    state->demo_input = &codes;
    EXPECT_EQ(run({"-D"}, "Enter"), 0);
    // Every key of the layout window showed its messages and paused half a second, on the
    // virtual clock.
    EXPECT_GE(test_platform->backend.clock_ms, 5u * 500u);
    EXPECT_EQ(state->key_log_count, 4);
}

TEST_F(ProgramTest, SDuringADemonstrationPauseEndsWithCodeOne) {
    std::istringstream codes("187\n97\n205\n200\n");
    state->demo_input = &codes;
    EXPECT_EQ(run({"-D"}, "Enter S"), 1);
    EXPECT_FALSE(screen().graphics_active);
}

// Notes read by mistake, at start-up or with Ctrl+R, are no circuit file: the name a save
// offers stays one the program may write.
TEST_F(ProgramTest, ANoteReadByMistakeIsNeverSavedOver) {
    struct Case {
        const char* what;
        std::string notes_name;
        std::vector<std::string> arguments;
        std::string keys;
        std::string saved_as;  // the name Ctrl+S then Enter writes
    };
    const Case cases[] = {
        {"read with Ctrl+R", "notes.txt", {"amp"}, "Ctrl+R \"notes.txt\" Enter F2 Ctrl+S Enter Esc Esc", "amp.qib"},
        // The setup file read instead, and setup.qib offered, as a start without a name has it.
        {"named at start-up", "notes.txt", {"notes.txt"}, "F2 Ctrl+S Enter Esc Esc", "setup.qib"},
        {"a setup.qib here that is notes",
         "setup.qib",
         {},
         "Enter F2 Ctrl+S Enter Esc Esc",
         folder.file("data/setup.qib")},
    };
    const std::string notes = text_of({"some notes", "on a filter"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        use_free_memory(4u << 20);
        std::filesystem::remove(folder.file("setup.qib"));
        write_file(c.notes_name, notes);
        write_file("amp.qib", drawn_design());
        shown.clear();
        EXPECT_EQ(run(c.arguments, c.keys), 0);
        EXPECT_NE(shown.find("Improper|Quib file"), std::string::npos) << shown;
        EXPECT_EQ(file.current_file_name.view(), c.saved_as);
        EXPECT_EQ(contents_of(folder.file(c.notes_name)), notes);
        EXPECT_NE(contents_of(c.saved_as).find("\\b{oard}"), std::string::npos);
    }
}

}  // namespace
}  // namespace quib::test
