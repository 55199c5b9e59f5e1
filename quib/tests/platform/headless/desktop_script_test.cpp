// Key scripts with the desktop's clicks, wheel, clipboard and dropped files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <variant>

#include "platform/headless/headless_backend.h"
#include "platform/headless/key_script.h"
#include "tests/support/temp_folder.h"

namespace quib {
namespace {

// Builds the step a desktop token should parse to. The fields not set here keep their defaults, so
// a whole-step comparison also notices a parser that fills in something extra.
ScriptStep event_step(DesktopEvent event) {
    ScriptStep step;
    step.kind = ScriptStep::Kind::event;
    step.event = std::move(event);
    return step;
}

ScriptStep clipboard_step(std::string text) {
    ScriptStep step;
    step.kind = ScriptStep::Kind::clipboard;
    step.clipboard_text = std::move(text);
    return step;
}

TEST(DesktopScript, TokensGiveTheirEvents) {
    using Kind = DesktopEvent::Kind;
    struct Case {
        const char* script;
        ScriptStep step;
    };
    // In the quoted clipboard row the script itself reads `"t 50 \"x\""`: the quotes let the text
    // hold spaces, and `\"` stands for a quote. The paste step carries no text, because the script
    // cannot know it when it is parsed.
    const Case cases[] = {
        {"click:12,345", event_step({.kind = Kind::click, .x_px = 12, .y_px = 345})},
        {"wheel:3", event_step({.kind = Kind::wheel, .steps = 3})},
        {"wheel:-2", event_step({.kind = Kind::wheel, .steps = -2})},
        {"drop:designs/a.qib", event_step({.kind = Kind::drop, .text = "designs/a.qib"})},
        {"Ctrl+Shift+C", event_step({.kind = Kind::copy})},
        {"shift+ctrl+v", event_step({.kind = Kind::paste})},
        {"clipboard:50\xCE\xA9", clipboard_step("50\xCE\xA9")},
        {"clipboard:\"t 50 \\\"x\\\"\"", clipboard_step("t 50 \"x\"")},
        {"clipboard:", clipboard_step("")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const KeyScript script = parse_key_script(c.script);
        ASSERT_EQ(script.error, "");
        // The size is asserted before `steps[0]` is read, since indexing an empty vector is
        // undefined.
        ASSERT_EQ(script.steps.size(), 1u);
        EXPECT_EQ(script.steps[0], c.step);
    }
    // Ctrl+C stays the keyboard's.
    EXPECT_EQ(parse_key_script("Ctrl+C").steps.at(0).kind, ScriptStep::Kind::key);
}

TEST(DesktopScript, BadTokensAreRefusedWithTheirLine) {
    struct Case {
        const char* script;
        const char* error_part;
    };
    // The refused values sit next to the accepted ranges: 640 is one past the last screen column,
    // and the wheel refuses both 0 and 101. The first two rows also check the line number, which
    // moves to 2 after the newline.
    const Case cases[] = {
        {"click:12", "line 1, \"click:12\": a click is click:X,Y"},
        {"a\nclick:-1,5", "line 2, \"click:-1,5\": a click"},
        {"click:5,x", "a click"},
        {"click:640,5", "a click"},
        {"wheel:0", "the wheel takes"},
        {"wheel:101", "the wheel takes"},
        {"wheel:", "the wheel takes"},
        {"drop:", "a dropped file needs a file name"},
        {"clipboard:\"open", "unterminated quote"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const KeyScript script = parse_key_script(c.script);
        // The error is searched for a part of the message, so the short rows do not fix its whole
        // wording.
        EXPECT_NE(script.error.find(c.error_part), std::string::npos) << script.error;
        // A bad token discards the good ones before it too: the `a` ahead of `click:-1,5` must not
        // remain as a step.
        EXPECT_TRUE(script.steps.empty());
    }
}

std::string read_file(const std::string& path) {
    // Binary mode keeps line ends as they were written. A file that cannot be opened reads as an
    // empty string, which then fails the caller's comparison.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(DesktopScript, APasteBringsTheClipboardTheScriptSetAndACopyIsWrittenToTheFile) {
    test::TempFolder folder;
    std::string error;
    // The last option names the file that receives copied text.
    const auto backend = HeadlessBackend::create(
        HeadlessOptions{"clipboard:\"t 50\xCE\xA9\" a Ctrl+Shift+V click:1,2", "", folder.file("copied.txt")}, error);
    ASSERT_TRUE(backend) << error;
    InputQueue input;
    // The script has four tokens but three inputs. The clipboard step produces no input of its own
    // and is carried out on the way to the others.
    for (int k = 0; k < 3; ++k) {
        ASSERT_TRUE(backend->poll_input(input, 50));
    }
    ASSERT_EQ(input.size(), 3u);
    EXPECT_EQ(std::get<Keystroke>(input[0]).ch, 'a');
    // The paste event reaches the program with the clipboard's text already in it, although the
    // parsed step had none.
    EXPECT_EQ(std::get<DesktopEvent>(input[1]),
              (DesktopEvent{.kind = DesktopEvent::Kind::paste, .text = "t 50\xCE\xA9"}));
    EXPECT_EQ(std::get<DesktopEvent>(input[2]),
              (DesktopEvent{.kind = DesktopEvent::Kind::click, .x_px = 1, .y_px = 2}));
    // A copy does two things: it writes the text to the file and replaces what the script had put
    // on the clipboard.
    backend->set_clipboard("f 5 GHz\nS21 -3 dB");
    EXPECT_EQ(read_file(folder.file("copied.txt")), "f 5 GHz\nS21 -3 dB");
    EXPECT_EQ(backend->clipboard(), "f 5 GHz\nS21 -3 dB");
}

TEST(DesktopScript, AReaderOfKeysOnlyPassesOverTheEvents) {
    std::string error;
    const auto backend = HeadlessBackend::create(HeadlessOptions{"click:1,2 b", ""}, error);
    ASSERT_TRUE(backend) << error;
    KeyQueue keys;
    // Both polls must report true, yet the queue ends with just `b`: the click is dropped, not
    // turned into a keystroke and not left to block the key after it.
    ASSERT_TRUE(backend->poll_keys(keys, 50));
    ASSERT_TRUE(backend->poll_keys(keys, 50));
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].ch, 'b');
}

}  // namespace
}  // namespace quib
