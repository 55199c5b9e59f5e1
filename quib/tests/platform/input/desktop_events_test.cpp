// Desktop events in the keyboard buffer: passed over by key readers, taken by windows; text.
#include <gtest/gtest.h>

#include "platform/keyboard.h"
#include "platform/utf8_text.h"
#include "tests/support/test_platform.h"

namespace quib::test {
namespace {

// Desktop events and keystrokes share the keyboard's buffer, and these tests fix who takes what
// from it. Items enter at the front through put_first or arrive from the fake backend through
// poll_input; read_key then takes keys and take_event takes events. InputEnded is what the
// fixture's end-of-input callback throws, so a read that finds no more keys leaves by exception.
// The last tests convert text between code page 437 and UTF-8 and need no keyboard.
struct InputEnded {};

class DesktopEventsTest : public ::testing::Test {
protected:
    FakeBackend backend;
    Screen screen;
    // Declared last because it is built from backend and screen, and members are constructed in
    // the order of declaration.
    Keyboard keyboard{backend, screen, [] { throw InputEnded{}; }};
};

TEST_F(DesktopEventsTest, AKeyReaderPassesOverEventsAndReadsACloseAsEsc) {
    keyboard.put_first(Keystroke{'a', 30, false});
    // Goes in front of the 'a' put there before it, so read_key meets the click first.
    keyboard.put_first(DesktopEvent{.kind = DesktopEvent::Kind::click, .x_px = 5, .y_px = 6});
    EXPECT_EQ(keyboard.read_key(), 'a');
    keyboard.put_first(DesktopEvent{.kind = DesktopEvent::Kind::close});
    EXPECT_TRUE(keyboard.key_waiting());
    EXPECT_EQ(keyboard.read_key(), 27);
    EXPECT_EQ(keyboard.last_scan_code(), scan::esc);
    // A click alone is no key: the sweep's look for h finds none.
    keyboard.put_first(DesktopEvent{.kind = DesktopEvent::Kind::click});
    EXPECT_FALSE(keyboard.key_waiting());
}

TEST_F(DesktopEventsTest, AWindowTakesTheEventsInTheOrderTheyCame) {
    backend.pending_input.push_back(DesktopEvent{.kind = DesktopEvent::Kind::wheel, .steps = 2});
    backend.pending_input.push_back(DesktopEvent{.kind = DesktopEvent::Kind::drop, .text = "a.qib"});
    backend.pending_input.push_back(Keystroke{'x', 45, false});
    // Three polls for the three queued items, so all of them are in the buffer before the first is
    // taken.
    for (int k = 0; k < 3; ++k) {
        ASSERT_TRUE(keyboard.poll_input(50));
    }
    ASSERT_TRUE(keyboard.input_waiting());
    EXPECT_EQ(keyboard.take_event(), (DesktopEvent{.kind = DesktopEvent::Kind::wheel, .steps = 2}));
    EXPECT_EQ(keyboard.take_event(), (DesktopEvent{.kind = DesktopEvent::Kind::drop, .text = "a.qib"}));
    // The keystroke is now at the front: take_event gives nothing and leaves it for read_key.
    EXPECT_EQ(keyboard.take_event(), std::nullopt);
    EXPECT_EQ(keyboard.read_key(), 'x');
}

TEST_F(DesktopEventsTest, NoEventIsTakenBetweenTheTwoHalvesOfAnExtendedKey) {
    keyboard.put_first(DesktopEvent{.kind = DesktopEvent::Kind::copy});
    // F1 now stands before the copy event. After its 0 is read, the scan code is still owed, so
    // the event is held back until the second read.
    keyboard.put_first(Keystroke{0, scan::f1, false});
    EXPECT_EQ(keyboard.read_key(), 0);
    EXPECT_EQ(keyboard.take_event(), std::nullopt);
    EXPECT_EQ(keyboard.read_key(), scan::f1);
    EXPECT_EQ(keyboard.take_event(), DesktopEvent{.kind = DesktopEvent::Kind::copy});
}

TEST(Utf8Text, TheFourSignsAndLineEndsGoBothWays) {
    struct Case {
        const char* cp437;
        const char* utf8;
    };
    const Case cases[] = {
        {"tline 50\xEA 90\xF8", "tline 50\xCE\xA9 90\xC2\xB0"},
        {"10\xE6m \xBA 2", "10\xC2\xB5m \xE2\x95\x91 2"},
        {"a\nb\r\n\tc", "a\nb\r\n\tc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cp437);
        EXPECT_EQ(utf8_from_cp437(c.cp437), c.utf8);
        EXPECT_EQ(cp437_from_utf8(c.utf8), c.cp437);
    }
}

TEST(Utf8Text, WhatTheCodePageLacksOrABrokenSequenceBecomesCodeZero) {
    // The literal is split because "b" is a hex digit and would otherwise join the escape before
    // it. The length 3 is needed because the string would else end at its zero byte.
    EXPECT_EQ(cp437_from_utf8("a\xE2\x82\xAC"
                              "b"),
              std::string("a\0b", 3));  // the euro sign
    // The lead byte lacks its continuation byte: it alone becomes zero, and the "b" after it is
    // kept.
    EXPECT_EQ(cp437_from_utf8("a\xC3"
                              "b"),
              std::string("a\0b", 3));
}

}  // namespace
}  // namespace quib::test
