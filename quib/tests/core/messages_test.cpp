// The message operations: whole and partial messages, showing them, and empty answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/messages.h"
#include "tests/core/core_fixture.h"

namespace quib::test {
namespace {

// Each test puts the message lines of the program state into a known condition, runs one operation
// and compares all three lines afterwards. The writing operations go through one table that also
// checks the error flag. The showing and asking tests run twice, first with the hooks empty and
// then with lambdas installed, so both the fallback and the forwarding are covered.
class MessagesTest : public CoreTest {
protected:
    // Writes through the message store itself and not through the operations under test, so the
    // starting lines don't depend on them.
    void hold(std::string_view one, std::string_view two, std::string_view three) {
        state->messages.set(1, one);
        state->messages.set(2, two);
        state->messages.set(3, three);
    }
    std::vector<std::string> lines() const {
        return {std::string(state->messages.line(1)), std::string(state->messages.line(2)),
                std::string(state->messages.line(3))};
    }
};

// What each way of writing leaves in the three lines held before as "old1", "old2", "old3".
TEST_F(MessagesTest, WholeMessagesReplaceAllLinesAndPartialOnesKeepTheRest) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the table's lambdas capture nothing: the
        // state reaches them as the argument.
        void (*write)(ProgramState&);
        std::vector<std::string> lines;
        bool error_flag;
    };
    const Case cases[] = {
        {"set_message",
         [](ProgramState& s) {
             set_message(s, {"a", "b"});
         },
         {"a", "b", ""},
         false},
        {"set_message none", [](ProgramState& s) { set_message(s, {}); }, {"", "", ""}, false},
        {"set_message four",
         [](ProgramState& s) {
             set_message(s, {"a", "b", "c", "d"});
         },
         {"a", "b", "c"},
         false},
        {"set_message_lines", [](ProgramState& s) { set_message_lines(s, 2, {"b"}); }, {"old1", "b", "old3"}, false},
        {"set_message_lines past 3",
         [](ProgramState& s) {
             set_message_lines(s, 3, {"c", "d"});
         },
         {"old1", "old2", "c"},
         false},
        {"fail",
         [](ProgramState& s) {
             fail(s, {"", "bad"});
         },
         {"", "bad", ""},
         true},
        {"fail_lines", [](ProgramState& s) { fail_lines(s, 1, {"x is an"}); }, {"x is an", "old2", "old3"}, true},
        {"clear_message", [](ProgramState& s) { clear_message(s); }, {"", "", ""}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hold("old1", "old2", "old3");
        // The fail rows leave the flag true; without this reset that value would carry over into
        // the rows after them.
        state->error_flag = false;
        c.write(*state);
        EXPECT_EQ(lines(), c.lines);
        EXPECT_EQ(state->error_flag, c.error_flag);
    }
}

TEST_F(MessagesTest, ShowingGoesThroughTheHookAndAnEmptyHookDoesNothing) {
    show_lines(*state, {"no", "screen"});
    show_message_for(*state, 0.5);
    // The wait still happens without a hook: 0.5 s moves the test clock by 500 ms.
    EXPECT_EQ(test_platform->backend.clock_ms, 500u);
    EXPECT_EQ(lines(), (std::vector<std::string>{"", "", ""}));

    std::vector<std::string> shown;
    int clears = 0;
    state->hooks.show_message = [&](ProgramState& s) { shown.emplace_back(s.messages.line(2)); };
    state->hooks.clear_message = [&](ProgramState&) { ++clears; };
    show_lines(*state, {"", "shown"});
    show_message_for(*state, 1.0);
    // The second "shown" comes from show_message_for, which shows the lines that show_lines left
    // in place.
    EXPECT_EQ(shown, (std::vector<std::string>{"shown", "shown"}));
    EXPECT_EQ(clears, 1);
    EXPECT_EQ(lines(), (std::vector<std::string>{"", "", ""}));
}

TEST_F(MessagesTest, AnEmptyHookGivesAnEmptyAnswer) {
    EXPECT_EQ(call_hook(state->hooks.ask, *state, "File to save:", "<x>"), "");
    // Returning the second text shows that the arguments reach the hook and its result comes back
    // unchanged.
    state->hooks.ask = [](ProgramState&, std::string_view, std::string_view line2) { return std::string(line2); };
    EXPECT_EQ(call_hook(state->hooks.ask, *state, "File to save:", "<x>"), "<x>");
}

}  // namespace
}  // namespace quib::test
