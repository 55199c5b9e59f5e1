// The headless backend: bad scripts, keys per poll, typed-ahead keys, clock, screenshots.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/headless/headless_backend.h"
#include "platform/headless/png_file.h"
#include "tests/platform/headless/headless_run.h"
#include "tests/support/temp_folder.h"

namespace quib::test {
namespace {

// Whether the PNG at path shows exactly what render_screen makes of the screen.
::testing::AssertionResult shows(const std::string& path, const Screen& screen) {
    Image read;
    std::string error;
    if (!read_png(path, read, error)) {
        return ::testing::AssertionFailure() << error;
    }
    const Image expected = render_screen(screen);
    // The sizes are compared first because the loops run over the expected image and would read
    // outside a smaller one.
    if (read.width != expected.width || read.height != expected.height) {
        return ::testing::AssertionFailure() << path << " is " << read.width << "x" << read.height;
    }
    for (int y = 0; y < expected.height; ++y) {
        for (int x = 0; x < expected.width; ++x) {
            if (read.at(x, y) != expected.at(x, y)) {
                return ::testing::AssertionFailure() << path << " differs at (" << x << ", " << y << ")";
            }
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(HeadlessBackend, RefusesABadScriptBeforeAnythingRuns) {
    std::string error;
    // The first line and the `F1` on the second are good, so the error must point past them.
    // `create` gives back no backend, and no key of the script can be used.
    const auto backend = HeadlessBackend::create(HeadlessOptions{"a\nF1 Shift+Hyper", ""}, error);
    EXPECT_FALSE(backend);
    EXPECT_EQ(error, R"(key script line 2, "Shift+Hyper": unknown key)");
}

TEST(HeadlessBackend, HandsOutOneKeyPerWaitingPollThenSaysNoMoreWillCome) {
    const auto backend = headless_backend("a F1");
    KeyQueue queue;
    EXPECT_TRUE(backend->poll_keys(queue, 50));
    EXPECT_TRUE(backend->poll_keys(queue, 50));
    ASSERT_EQ(queue.size(), 2u);
    // The fields are character, scan code and Shift. F1 types no character, so it has 0 with scan
    // code 59.
    EXPECT_EQ(queue[0], (Keystroke{'a', 30, false}));
    EXPECT_EQ(queue[1], (Keystroke{0, 59, false}));
    EXPECT_EQ(backend->now_ms(), 0u) << "a poll that finds a key does not wait";
    // The poll that handed out the last key still returned true; the end of the script shows up on
    // the next poll, whether or not that one waits.
    EXPECT_FALSE(backend->poll_keys(queue, 0));
    EXPECT_FALSE(backend->poll_keys(queue, 50));
    EXPECT_EQ(queue.size(), 2u);
}

// A sweep looks for h between points without waiting: the script's keys are not eaten
// there, unless typed ahead for it; a delay is a pause in which a key may come, but the
// length of a beep is not.
TEST(HeadlessBackend, APollThatDoesNotWaitTakesOnlyKeysTypedAhead) {
    // A script of one key, what happens before the poll, and how many keys a poll without waiting
    // should then take.
    struct Case {
        const char* script;
        bool sleep_first;
        std::size_t keys_taken;
        bool tone_while_sleeping = false;
    };
    // Plain `Esc` is held back and a key marked `ahead:` is given at once. A sleep before the poll
    // releases `Esc`, but a sleep with the tone on does not release `h`.
    const Case cases[] = {
        {"Esc", false, 0}, {"ahead:h", false, 1}, {"ahead:code:104", false, 1}, {"Esc", true, 1}, {"h", true, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const auto backend = headless_backend(c.script);
        if (c.sleep_first) {
            // The tone has to be on for the whole sleep, since that is what separates a beep from
            // a pause.
            if (c.tone_while_sleeping) {
                backend->tone_on(250);
            }
            backend->sleep_ms(10);
            backend->tone_off();
        }
        KeyQueue queue;
        // The return value does not tell whether a key was taken. It is true here both when the
        // key is held back and when it has just been handed out.
        EXPECT_TRUE(backend->poll_keys(queue, 0)) << "the key is still to come";
        EXPECT_EQ(queue.size(), c.keys_taken);
        if (c.keys_taken == 0) {
            EXPECT_TRUE(backend->poll_keys(queue, 50));
            EXPECT_EQ(queue.size(), 1u) << "the key waits for the program to wait";
        }
    }
}

TEST(HeadlessBackend, KeepsAVirtualClock) {
    const auto backend = headless_backend("");
    KeyQueue queue;
    EXPECT_EQ(backend->now_ms(), 0u);
    backend->sleep_ms(250);
    EXPECT_EQ(backend->now_ms(), 250u);
    // A poll with no wait leaves the clock alone, even when the script is empty.
    backend->poll_keys(queue, 0);
    EXPECT_EQ(backend->now_ms(), 250u);
    // With no key left a wait passes at once, so a loop waiting for a key or a time ends.
    backend->poll_keys(queue, 50);
    EXPECT_EQ(backend->now_ms(), 300u);
    // A negative sleep counts as none: the clock stays at 300 instead of going back to 295.
    backend->sleep_ms(-5);
    EXPECT_EQ(backend->now_ms(), 300u);
}

TEST(HeadlessBackend, RecordsTheToneSilently) {
    const auto backend = headless_backend("");
    // Zero stands for silence, both before the first tone and after `tone_off`.
    EXPECT_EQ(backend->tone_hz(), 0);
    backend->tone_on(250);
    EXPECT_EQ(backend->tone_hz(), 250);
    backend->tone_off();
    EXPECT_EQ(backend->tone_hz(), 0);
}

// The program reads 'a', draws, and asks for the next key: the screenshot shows the drawing.
TEST(HeadlessBackend, ScreenshotShowsTheScreenWhenTheProgramAsksForTheNextKey) {
    TempFolder folder;
    const std::string shot = folder.file("after-a.png");
    // The path goes into the script unquoted, so it must hold no space; a space would end the
    // token.
    HeadlessRun run("a screenshot:" + shot + " b");
    Platform& platform = run.platform;
    platform.console.write("before");
    EXPECT_EQ(platform.keyboard.read_key(), 'a');
    EXPECT_FALSE(std::filesystem::exists(shot)) << "taken before the program drew";
    platform.console.write(" after a");
    // This is a copy, so later writes to the console do not alter it.
    const Screen drawn = platform.screen;
    // `b` is next in the script, but a look without waiting does not get it, and the screenshot
    // standing before it is not taken either.
    EXPECT_FALSE(platform.keyboard.key_waiting()) << "a look without waiting is not a wait for a key";
    EXPECT_FALSE(std::filesystem::exists(shot)) << "taken while the program was busy";
    EXPECT_EQ(platform.keyboard.read_key(), 'b');
    // Changing the screen once more makes the comparison tell when the picture was taken: a late
    // screenshot would contain this text and differ from `drawn`.
    platform.console.write(" and after b");
    EXPECT_TRUE(shows(shot, drawn));
    EXPECT_TRUE(run.backend->screenshot_errors().empty());
}

TEST(HeadlessBackend, ScreenshotOfGraphicsShowsThePixels) {
    TempFolder folder;
    const std::string shot = folder.file("graphics.png");
    HeadlessRun run("Enter screenshot:" + shot + " Esc");
    Platform& platform = run.platform;
    platform.graphics.init(vga_driver, vga_hi_mode);
    platform.graphics.set_color(14);
    platform.graphics.line(0, 0, 639, 479);
    platform.graphics.set_fill_style(FillPattern::hatch, 4);
    platform.graphics.bar(100, 100, 300, 200);
    platform.keyboard.read_key();
    // The circle is drawn between the two reads. The second read takes the screenshot before it
    // returns Esc, so the picture must include the circle. Nothing is drawn afterwards, and the
    // live screen can serve as the expected image.
    platform.graphics.circle(320, 240, 100);
    platform.keyboard.read_key();
    EXPECT_TRUE(shows(shot, platform.screen));
}

TEST(HeadlessBackend, ShutDownTakesThePendingAndTheFinalScreenshots) {
    TempFolder folder;
    const std::string pending = folder.file("pending.png");
    const std::string final_shot = folder.file("final.png");
    // The screenshot is the script's last step, and the program asks for no key after Esc, so it
    // is still due when the program ends.
    HeadlessRun run("Esc screenshot:" + pending, final_shot);
    Platform& platform = run.platform;
    EXPECT_EQ(platform.keyboard.read_key(), 27);
    platform.console.write("Goodbye");
    ::testing::internal::CaptureStdout();
    // The code starts at -1 so that an `end_program` that returned without calling the exit hook
    // would not look like an exit with code 0.
    int code = -1;
    try {
        // The exit hook set by `HeadlessRun` throws `HeadlessExit`, which brings control back to
        // the test instead of ending the process.
        platform.end_program(0);
    } catch (const HeadlessExit& exit) {
        code = exit.code;
    }
    // Ending the program also puts the text left on the screen on standard output, with the
    // trailing blanks gone and a newline added.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Goodbye\n");
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(shows(pending, platform.screen));
    EXPECT_TRUE(shows(final_shot, platform.screen));
}

TEST(HeadlessBackend, AScreenshotThatCannotBeWrittenIsReportedAndTheRunGoesOn) {
    TempFolder folder;
    // The folder `missing` is not created, so opening the file for writing fails.
    const std::string bad = folder.file("missing/shot.png");
    HeadlessRun run("a screenshot:" + bad + " b");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(run.platform.keyboard.read_key(), 'a');
    // This read meets the failing screenshot on its way to `b` and must still return the key.
    EXPECT_EQ(run.platform.keyboard.read_key(), 'b');
    // The captured text is fetched before the ASSERT below, which would otherwise leave the test
    // early with stderr still redirected.
    const std::string reported = ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(run.backend->screenshot_errors().size(), 1u);
    const std::string& error = run.backend->screenshot_errors()[0];
    EXPECT_EQ(error, "cannot write the screenshot " + bad + ": No such file or directory");
    // The same message is kept in the backend's list and printed with the program's name in front.
    EXPECT_EQ(reported, "quib: " + error + "\n");
    // The failure leaves nothing behind: neither the missing folder nor a partial file.
    EXPECT_TRUE(folder.listing().empty());
}

}  // namespace
}  // namespace quib::test
