// The program's title with its mark for changes not saved, and the close button's question.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/key_script.h"
#include "shell/run_quib.h"
#include "tests/shell/shell_fixture.h"
#include "tests/shell/window_fixture.h"

namespace quib::test {
namespace {

const DesktopEvent close_button{.kind = DesktopEvent::Kind::close};

// The whole program with keys and desktop events in the order given.
class DesktopShellTest : public ShellTest {
protected:
    DesktopShellTest() { write_file("amp.qib", drawn_design()); }

    void queue(std::string_view script) {
        const KeyScript parsed = parse_key_script(script);
        ASSERT_EQ(parsed.error, "");
        for (const ScriptStep& step : parsed.steps) {
            if (step.kind == ScriptStep::Kind::key) {
                backend().pending_input.push_back(step.key);
            } else {
                backend().pending_input.push_back(step.event);
            }
        }
    }
    int run() {
        return exit_code_of([&] { run_quib(*state, file, read_program_arguments({"amp"})); });
    }
    FakeBackend& backend() { return test_platform->backend; }
};

TEST_F(DesktopShellTest, TheTitleNamesTheDesignAndMarksChangesNotSaved) {
    struct Case {
        const char* keys;
        bool marked;
    };
    const Case cases[] = {
        {"", false},
        {"x", true},                            // a parts row
        {"F4 9", true},                         // a board field
        {"F4 Tab", true},                       // the board type
        {"F1 a Right", true},                   // the layout
        {"x drop:amp.qib", false},              // read again as Ctrl+R reads it
        {"x drop:./amp.qib", false},            // the title names the file, not its folder
        {"F1 a Right Ctrl+E", false},           // the layout erased
        {"F2 p", false},                        // a plot changes nothing of the design
        {"F1 a Right F2 Ctrl+S Enter", false},  // saved
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        use_free_memory(4u << 20);
        queue(c.keys);
        EXPECT_EQ(run(), 0);
        ASSERT_FALSE(backend().titles.empty());
        EXPECT_EQ(backend().titles.back(), c.marked ? "QUIB \xE2\x80\x94 amp.qib *" : "QUIB \xE2\x80\x94 amp.qib");
    }
}

TEST_F(DesktopShellTest, TheCloseButtonAsksAsEscDoesAndSaysWhenChangesAreNotSaved) {
    backend().pending_input.push_back(close_button);
    queue("y");
    backend().pending_input.push_back(Keystroke{'x', 45, false});
    backend().pending_input.push_back(close_button);
    queue("y");
    EXPECT_EQ(run(), 0);
    EXPECT_NE(shown.find("Exit? Type Esc to|confirm, or other|  key to resume"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Exit? Not saved!|Type Esc to exit,|other to resume"), std::string::npos) << shown;
}

TEST_F(DesktopShellTest, ASecondCloseEndsTheProgram) {
    backend().pending_input.push_back(close_button);
    backend().pending_input.push_back(close_button);
    queue("x");
    EXPECT_EQ(run(), 0);
    // The program ended before the key after the two closes.
    EXPECT_EQ(backend().pending_input.size(), 1u);
}

}  // namespace
}  // namespace quib::test
