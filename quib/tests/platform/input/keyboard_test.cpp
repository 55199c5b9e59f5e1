// The keyboard buffer: extended keys, Shift and scan codes, typed keys, end of input.
#include <gtest/gtest.h>

#include "platform/keyboard.h"
#include "tests/support/test_platform.h"

namespace quib::test {
namespace {

// Keystrokes go from the fake backend through the keyboard's buffer to read_key, and the tests
// check the bytes, Shift state and scan codes that come out. They also check when the screen is
// presented, using the backend's hand-driven clock. The fixture's end-of-input callback counts its
// calls and throws InputEnded, so that a test can catch the end of a read instead of waiting for
// ever.
struct InputEnded {};

class KeyboardTest : public ::testing::Test {
protected:
    // Appends to the backend's keys, not to the keyboard's own buffer, so the keys are read in the
    // order listed.
    void queue(std::initializer_list<Keystroke> keys) { backend.pending_keys.insert(backend.pending_keys.end(), keys); }

    FakeBackend backend;
    Screen screen;
    int input_ends = 0;
    Keyboard keyboard{backend, screen, [this] {
                          ++input_ends;
                          throw InputEnded{};
                      }};
};

TEST_F(KeyboardTest, ExtendedKeyGivesZeroThenItsScanCodeWithoutTakingAnotherKey) {
    queue({{0, scan::f1, false}, {'a', 30, false}});
    EXPECT_EQ(keyboard.read_key(), 0);
    // The owed scan code of F1 counts as a waiting key, and the 'a' behind it stays untouched.
    EXPECT_TRUE(keyboard.key_waiting());
    EXPECT_EQ(keyboard.read_key(), scan::f1);
    EXPECT_EQ(keyboard.last_scan_code(), scan::f1);
    EXPECT_EQ(keyboard.read_key(), 'a');
    EXPECT_FALSE(keyboard.key_waiting());
}

TEST_F(KeyboardTest, ShiftAndScanCodeAreThoseOfTheKeyJustRead) {
    struct Case {
        Keystroke key;
        std::uint8_t first_byte = 0;
    };
    const Case cases[] = {
        {{'A', 30, true}, 'A'},       {{'a', 30, false}, 'a'}, {{0, scan::left, true}, 0},
        {{27, scan::esc, false}, 27}, {{234, 0, false}, 234},
    };
    // All keys are queued before the first read, so Shift and scan code must follow the key being
    // read, not the newest one queued.
    for (const Case& row : cases) {
        backend.pending_keys.push_back(row.key);
    }
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Keystroke& key = cases[i].key;
        EXPECT_EQ(keyboard.read_key(), cases[i].first_byte) << "key " << i;
        EXPECT_EQ(keyboard.shift_held(), key.shift) << "key " << i;
        EXPECT_EQ(keyboard.last_scan_code(), key.scan) << "key " << i;
        // An extended key gives two bytes. Its scan code must be read here, or the next round
        // would get it in place of its own key's first byte.
        if (key.ch == 0) {
            EXPECT_EQ(keyboard.read_key(), key.scan) << "key " << i;
        }
    }
}

TEST_F(KeyboardTest, TypedKeysComeAfterThoseInTheBuffer) {
    queue({{'x', 45, false}});
    // This look brings 'x' from the backend into the buffer, so the 'y' typed next lands behind
    // it.
    ASSERT_TRUE(keyboard.key_waiting());
    keyboard.type({'y', 21, false});
    EXPECT_EQ(keyboard.read_key(), 'x');
    EXPECT_EQ(keyboard.read_key(), 'y');
}

TEST_F(KeyboardTest, EndOfInputLetsKeyWaitingSayNoAndEndsTheNextRead) {
    queue({{'a', 30, false}});
    EXPECT_EQ(keyboard.read_key(), 'a');
    EXPECT_FALSE(keyboard.key_waiting());
    // Asking again after the input is used up still just says no; the callback runs on the read
    // below.
    EXPECT_FALSE(keyboard.key_waiting());
    EXPECT_EQ(input_ends, 0);
    EXPECT_THROW(keyboard.read_key(), InputEnded);
    EXPECT_EQ(input_ends, 1);
}

TEST_F(KeyboardTest, ReadingPresentsTheScreenAsItIsBeforeWaiting) {
    queue({{'a', 30, false}});
    screen.cell(1, 1).ch = 'Q';
    keyboard.read_key();
    EXPECT_EQ(backend.presents, 1);
    EXPECT_EQ(backend.last_presented.cell(1, 1).ch, 'Q');
}

// A program polling in a loop must not redraw the window at every poll.
TEST_F(KeyboardTest, PollingPresentsAtMostEveryFifteenMilliseconds) {
    // The clock stands still during the loop, so ten polls fall in the same moment and present
    // once.
    for (int poll = 0; poll < 10; ++poll) {
        keyboard.key_waiting();
    }
    EXPECT_EQ(backend.presents, 1);
    backend.clock_ms += 14;
    keyboard.key_waiting();
    EXPECT_EQ(backend.presents, 1);
    // 14 ms were too few; this makes 15, and the next poll presents the screen with the 'Z' set
    // just before it.
    backend.clock_ms += 1;
    screen.cell(1, 1).ch = 'Z';
    keyboard.key_waiting();
    EXPECT_EQ(backend.presents, 2);
    EXPECT_EQ(backend.last_presented.cell(1, 1).ch, 'Z');
}

TEST(KeyboardEnd, AnInputEndThatReturnsIsFatal) {
    FakeBackend backend;
    Screen screen;
    Keyboard keyboard(backend, screen, [] {});
    // The statement runs in a child process, and the text is matched against what that child
    // writes to standard error.
    EXPECT_DEATH(keyboard.read_key(), "keyboard input has ended");
}

}  // namespace
}  // namespace quib::test
