// SDL events to PC keystrokes: key-downs, text events, modifiers, closing the window.
#include "platform/sdl/sdl_key_translation.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/font.h"

namespace quib {
namespace {

// Feeds hand-made SDL events to translate_event and compares the PC keystrokes that come back,
// with no window and no event queue. Small builders make one event each, and translate_all runs a
// list of them through one shared state, because a printable key arrives in two parts: the
// key-down gives the scan code and the shift flag, and the text event after it gives the
// character. The order of events in a list therefore matters. A keystroke with character 0 is a
// key without a character, known by its scan code.
SDL_Event key_event(Uint32 type, SDL_Scancode code, Uint16 mod) {
    SDL_Event event{};
    event.type = type;
    event.key.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = code;
    event.key.keysym.mod = mod;
    return event;
}

SDL_Event down(SDL_Scancode code, Uint16 mod = KMOD_NONE) {
    return key_event(SDL_KEYDOWN, code, mod);
}
SDL_Event up(SDL_Scancode code, Uint16 mod = KMOD_NONE) {
    return key_event(SDL_KEYUP, code, mod);
}

SDL_Event text(const char* utf8) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    event.text.type = SDL_TEXTINPUT;
    // The event starts out zeroed and the last byte is never written, so the text stays terminated
    // even when a longer one is cut.
    std::strncpy(event.text.text, utf8, sizeof(event.text.text) - 1);
    return event;
}

SDL_Event of_type(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    return event;
}

SDL_Event window_close() {
    SDL_Event event = of_type(SDL_WINDOWEVENT);
    event.window.event = SDL_WINDOWEVENT_CLOSE;
    return event;
}

std::vector<Keystroke> translate_all(const std::vector<SDL_Event>& events) {
    // A fresh state for every list keeps a held modifier or a waiting key-down of one case from
    // leaking into the next.
    KeyTranslationState state;
    std::vector<Keystroke> keystrokes;
    for (const auto& event : events) {
        // One event can give no keystroke, one, or several, as when a single text holds two
        // characters.
        for (const auto& keystroke : translate_event(event, state)) {
            keystrokes.push_back(keystroke);
        }
    }
    return keystrokes;
}

// Writes all three fields of each keystroke, so comparing two descriptions is as strict as
// comparing the lists, and a failure shows both in readable form.
std::string describe(const std::vector<Keystroke>& keystrokes) {
    std::string text;
    for (const auto& key : keystrokes) {
        text += "{" + std::to_string(key.ch) + "," + std::to_string(key.scan) + (key.shift ? ",shift} " : "} ");
    }
    // A named result for the empty list keeps a failure message from showing a blank where no
    // keystroke was made.
    return text.empty() ? "nothing" : text;
}

struct Case {
    const char* name;
    std::vector<SDL_Event> events;
    std::vector<Keystroke> expected;
};

// The events SDL delivers for one key press on X, and what the PC keyboard buffer gets.
TEST(SdlKeyTranslation, EventsBecomePcKeystrokes) {
    // Keys without a printable character, and letters with Ctrl or Alt, act on the key-down; any
    // text that follows with Alt or Ctrl held is dropped. Ctrl gives the letter's place in the
    // alphabet, so Ctrl+R is 18, while Alt+O gives 0 with scan code 24. Text without a key-down
    // finds its scan code from the character where it can, as for b, and otherwise has 0. Closing
    // the window sends two events but must give one Esc. The overlong pair would decode to an
    // exclamation mark, so it must be rejected, not decoded.
    const Case cases[] = {
        {"F1", {down(SDL_SCANCODE_F1)}, {{0, 59, false}}},
        {"F10", {down(SDL_SCANCODE_F10)}, {{0, 68, false}}},
        {"Shift+Left", {down(SDL_SCANCODE_LSHIFT, KMOD_LSHIFT), down(SDL_SCANCODE_LEFT, KMOD_LSHIFT)}, {{0, 75, true}}},
        {"right Shift+Left",
         {down(SDL_SCANCODE_RSHIFT, KMOD_RSHIFT), down(SDL_SCANCODE_LEFT, KMOD_RSHIFT)},
         {{0, 75, true}}},
        {"Alt+O and its letter",
         {down(SDL_SCANCODE_LALT, KMOD_LALT), down(SDL_SCANCODE_O, KMOD_LALT), text("o")},
         {{0, 24, false}}},
        {"right Alt+O", {down(SDL_SCANCODE_O, KMOD_RALT), text("o")}, {{0, 24, false}}},
        {"Ctrl+R", {down(SDL_SCANCODE_LCTRL, KMOD_LCTRL), down(SDL_SCANCODE_R, KMOD_LCTRL)}, {{18, 19, false}}},
        {"Ctrl+A", {down(SDL_SCANCODE_A, KMOD_RCTRL)}, {{1, 30, false}}},
        {"Ctrl+Z", {down(SDL_SCANCODE_Z, KMOD_LCTRL)}, {{26, 44, false}}},
        {"a", {down(SDL_SCANCODE_A), text("a"), up(SDL_SCANCODE_A)}, {{97, 30, false}}},
        {"Shift+a",
         {down(SDL_SCANCODE_LSHIFT, KMOD_LSHIFT), down(SDL_SCANCODE_A, KMOD_LSHIFT), text("A")},
         {{65, 30, true}}},
        {"Caps Lock a", {down(SDL_SCANCODE_A, KMOD_CAPS), text("A")}, {{65, 30, false}}},
        {"space", {down(SDL_SCANCODE_SPACE), text(" ")}, {{32, 57, false}}},
        {"printable key-down alone", {down(SDL_SCANCODE_A)}, {}},
        {"Esc", {down(SDL_SCANCODE_ESCAPE)}, {{27, 1, false}}},
        {"Enter", {down(SDL_SCANCODE_RETURN)}, {{13, 28, false}}},
        {"keypad Enter", {down(SDL_SCANCODE_KP_ENTER)}, {{13, 28, false}}},
        {"Tab", {down(SDL_SCANCODE_TAB)}, {{9, 15, false}}},
        {"Backspace", {down(SDL_SCANCODE_BACKSPACE)}, {{8, 14, false}}},
        {"Del", {down(SDL_SCANCODE_DELETE)}, {{0, 83, false}}},
        {"Ins", {down(SDL_SCANCODE_INSERT)}, {{0, 82, false}}},
        {"Home", {down(SDL_SCANCODE_HOME)}, {{0, 71, false}}},
        {"End", {down(SDL_SCANCODE_END)}, {{0, 79, false}}},
        {"PgUp", {down(SDL_SCANCODE_PAGEUP)}, {{0, 73, false}}},
        {"PgDn", {down(SDL_SCANCODE_PAGEDOWN)}, {{0, 81, false}}},
        {"Up", {down(SDL_SCANCODE_UP)}, {{0, 72, false}}},
        {"Down", {down(SDL_SCANCODE_DOWN)}, {{0, 80, false}}},
        {"Right", {down(SDL_SCANCODE_RIGHT)}, {{0, 77, false}}},
        {"keypad 4 without Num Lock", {down(SDL_SCANCODE_KP_4)}, {{0, 75, false}}},
        {"keypad 4 with Num Lock", {down(SDL_SCANCODE_KP_4, KMOD_NUM), text("4")}, {{'4', 75, false}}},
        {"keypad minus", {down(SDL_SCANCODE_KP_MINUS), text("-")}, {{'-', 74, false}}},
        {"Shift+1", {down(SDL_SCANCODE_1, KMOD_LSHIFT), text("!")}, {{'!', 2, true}}},
        {"key repeat",
         {down(SDL_SCANCODE_B), text("b"), down(SDL_SCANCODE_B), text("b")},
         {{98, 48, false}, {98, 48, false}}},
        {"text with Alt held", {down(SDL_SCANCODE_LALT, KMOD_LALT), text("x")}, {}},
        {"text with Ctrl held", {down(SDL_SCANCODE_LCTRL, KMOD_LCTRL), text("x")}, {}},
        {"text after Alt is let go",
         {down(SDL_SCANCODE_LALT, KMOD_LALT), up(SDL_SCANCODE_LALT), down(SDL_SCANCODE_X), text("x")},
         {{'x', 45, false}}},
        {"Ω", {down(SDL_SCANCODE_UNKNOWN), text("Ω")}, {{234, 0, false}}},
        {"µ", {text("µ")}, {{230, 0, false}}},
        {"°", {text("°")}, {{248, 0, false}}},
        {"║", {text("║")}, {{186, 0, false}}},
        {"text without its key-down", {text("b")}, {{98, 48, false}}},
        {"two characters in one text", {down(SDL_SCANCODE_A), text("aΩ")}, {{97, 30, false}, {234, 0, false}}},
        {"character outside code page 437", {text("€")}, {}},
        {"broken UTF-8 is skipped",
         {text("\xff"
               "a"
               "\xce")},
         {{97, 30, false}}},
        {"overlong UTF-8 is skipped",
         {text("\xc0\xa1"
               "b")},
         {{98, 48, false}}},
        {"closing the window", {window_close(), of_type(SDL_QUIT)}, {{27, 1, false}}},
        {"key-up alone", {up(SDL_SCANCODE_F1)}, {}},
    };
    for (const auto& c : cases) {
        const auto got = translate_all(c.events);
        EXPECT_EQ(describe(got), describe(c.expected)) << "case: " << c.name;
    }
}

// Every character of code page 437 typed as Unicode arrives as its code.
TEST(SdlKeyTranslation, UnicodeTextGivesItsCodePage437Code) {
    // Code 0 is left out because it would end the text string before its first character.
    for (int code = 1; code < 256; ++code) {
        const char32_t ch = cp437_to_unicode(static_cast<std::uint8_t>(code));
        std::string utf8;
        // The character is encoded by hand in one, two or three bytes, which is enough below
        // 0x10000. Omega, 0x3A9, takes two: 0xC0 | 0x0E = 0xCE and 0x80 | 0x29 = 0xA9.
        if (ch < 0x80) {
            utf8 += static_cast<char>(ch);
        } else if (ch < 0x800) {
            utf8 += static_cast<char>(0xC0 | (ch >> 6));
            utf8 += static_cast<char>(0x80 | (ch & 0x3F));
        } else {
            // Three bytes carry 4, 6 and 6 bits. The double vertical line, 0x2551, splits into
            // 0x2, 0x15 and 0x11 and becomes E2 95 91.
            utf8 += static_cast<char>(0xE0 | (ch >> 12));
            utf8 += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (ch & 0x3F));
        }
        const auto got = translate_all({text(utf8.c_str())});
        // This has to stop the test on a wrong count, since the next line reads the first element.
        ASSERT_EQ(got.size(), 1u) << "code " << code;
        // Only the character is compared: the scan code depends on whether a key for it is known,
        // and the table above covers that.
        EXPECT_EQ(got[0].ch, code) << "code " << code;
    }
}

}  // namespace
}  // namespace quib
