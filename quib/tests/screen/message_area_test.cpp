// The message area: centred lines, beeps only for typed text, timed messages.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "core/fatal.h"
#include "screen/message_area.h"
#include "tests/core/core_fixture.h"
#include "tests/support/screen_text.h"

namespace quib::test {
namespace {

// The message area on the VGA screen, read back glyph by glyph.
class MessageAreaTest : public CoreTest {
protected:
    MessageAreaTest() {
        install_message_hooks(*state);
        state->platform.graphics.init(vga_driver, vga_hi_mode);
    }
    // The text includes the blanks left of the message, so a comparison checks its column too.
    std::string row(int r) const { return cell_text(test_platform->platform.screen, r); }
    // Tones pile up in the backend, so a test that shows several messages clears them before each
    // one.
    std::size_t beeps() const { return test_platform->backend.tones.size(); }
};

TEST_F(MessageAreaTest, LinesAreCentredInTheArea) {
    struct Case {
        std::string text;
        int column;
        std::string shown;
    };
    const std::string long_name = "designs/filters/a_rather_long_name.qib";
    // The expected columns centre the text on column 40: a line of n characters starts at 40 -
    // n/2, rounded down, so 17 start at 32, 10 at 35 and 18 at 31. A line of 18 is still shown
    // whole.
    const Case cases[] = {
        {std::string(17, 'x'), 32, std::string(17, 'x')},
        {std::string(10, 'y'), 35, std::string(10, 'y')},
        // Longer than the area (a file name): its end stays inside the area, where clearing
        // the area removes it again, instead of running across the windows beside it.
        {long_name, 32, long_name.substr(long_name.size() - 17)},
        {std::string(18, 'z'), 31, std::string(18, 'z')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        clear_message(*state);
        state->messages.set(2, c.text);
        show_message(*state);
        EXPECT_EQ(row(12), std::string(c.column - 1, ' ') + c.shown);
        EXPECT_EQ(row(11), "");
    }
}

TEST_F(MessageAreaTest, BeepsOnlyForTextTypedByTheUser) {
    struct Case {
        const char* line;
        bool live_input;
        bool beeps;
    };
    // The same text with and without live input shows that the input decides about the beep; the
    // empty line shows that live input alone makes no sound.
    const Case cases[] = {{"", true, false}, {"Invalid number", true, true}, {"Invalid number", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "'" << c.line << "' live " << c.live_input);
        test_platform->backend.tones.clear();
        state->messages.clear();
        state->messages.set(3, c.line);
        state->live_input = c.live_input;
        show_message(*state);
        EXPECT_EQ(beeps() > 0, c.beeps);
    }
    test_platform->backend.tones.clear();
    state->live_input = true;
    state->messages.set(3, "x");
    show_message(*state);
    // The loop only asks whether there was a beep; here it must be exactly one. The assertion also
    // guards the index below.
    ASSERT_EQ(beeps(), 1u);
    EXPECT_EQ(test_platform->backend.tones[0], 250);
}

TEST_F(MessageAreaTest, ShowForWaitsAndClears) {
    state->live_input = false;
    state->messages.set(1, "File not found");
    show_message_for(*state, 1.0);
    // The backend's clock is simulated and moves on with the wait, so one second is exactly 1000
    // ms.
    EXPECT_EQ(test_platform->backend.clock_ms, 1000u);
    EXPECT_TRUE(state->messages.all_empty());
}

TEST_F(MessageAreaTest, DemonstrationPauseStopsOnlyOnCapitalS) {
    state->demonstration = true;
    struct Case {
        char key;
        int exit_code;
        std::uint64_t clock_ms;
    };
    // One key during a pause of 3 steps: lower-case s waits 2 s like any key.
    const Case cases[] = {{'s', -1, 2000 + 2 * 10}, {'x', -1, 2000 + 2 * 10}, {'S', exit_demo_stopped, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The expected times are absolute, so each case starts from zero.
        test_platform->backend.clock_ms = 0;
        test_platform->type_text(std::string(1, c.key));
        EXPECT_EQ(exit_code_of([&] { demo_pause(*state, 3); }), c.exit_code);
        EXPECT_EQ(test_platform->backend.clock_ms, c.clock_ms);
    }
}

TEST_F(MessageAreaTest, DemonstrationMessagesPauseHalfASecond) {
    state->demonstration = true;
    state->live_input = false;
    state->messages.set(1, "Checking");
    show_message(*state);
    EXPECT_EQ(test_platform->backend.clock_ms, 500u);
}

TEST_F(MessageAreaTest, AskReadsALineAndClearsTheArea) {
    // The backspace removes the b, so "ab", backspace and "c" leave "ac"; the carriage return ends
    // the line.
    test_platform->type_text("ab\bc\r");
    EXPECT_EQ(ask(*state, "  Integer fd/df", "     <10>"), "ac");
    EXPECT_EQ(row(11), "");
    EXPECT_EQ(row(12), "");
}

TEST_F(MessageAreaTest, AskInDemonstrationReadsTheDemonstrationInput) {
    // The first line ends in CR LF and the second in LF alone; neither ending may stay in the
    // answer. The third call finds the input used up and must return an empty text.
    std::istringstream input("amp.qib\r\nnext\n");
    state->demonstration = true;
    state->demo_input = &input;
    EXPECT_EQ(ask(*state, "File name", ""), "amp.qib");
    EXPECT_EQ(ask(*state, "File name", ""), "next");
    EXPECT_EQ(ask(*state, "File name", ""), "");
}

TEST_F(MessageAreaTest, AskPromptsInTheAreaWhileWaiting) {
    // The keys are queued beforehand because `ask` doesn't return until it has read its Enter.
    test_platform->type_text("x\r");
    ask(*state, "Save as", "file");
    // The screen as it was presented while the answer was typed.
    const Screen& seen = test_platform->backend.last_presented;
    // By now `ask` has cleared the area, so the prompts can only be seen in the last presented
    // screen. It dates from after the x and before the area was cleared.
    EXPECT_EQ(cell_text(seen, 11, 32, 49), "Save as");
    EXPECT_EQ(cell_text(seen, 12, 32, 49), "file");
    EXPECT_EQ(cell_text(seen, 13, 32, 49), "?x");
    EXPECT_EQ(cell_colour(seen, 32, 11), 14);
}

}  // namespace
}  // namespace quib::test
