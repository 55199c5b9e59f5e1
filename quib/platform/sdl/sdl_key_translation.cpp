// SDL key and text events turned into PC keystrokes, each key counted once.
#include "platform/sdl/sdl_key_translation.h"

#include <optional>
#include <string_view>
#include <utility>

#include "platform/font.h"
#include "platform/utf8_text.h"

namespace quib {
namespace {

// Whether a key types text (so that its character arrives as a text event).
enum class KeyText { never, always, with_num_lock };

// The two things key_down must know of a key: the PC scan code to report, and whether its
// character will follow in a text event, in which case the key-down gives no keystroke of its own.
struct PhysicalKey {
    std::uint8_t scan = 0;
    KeyText text = KeyText::never;
};

// A printable key, found by the character it types on the US layout.
std::optional<PhysicalKey> typing_key(char us_char) {
    // The scan code comes from the same lookup that text_input falls back on, so a character has
    // one scan code on either path.
    const auto key = key_for_char(us_char);
    if (!key) {
        return std::nullopt;
    }
    return PhysicalKey{key->scan, KeyText::always};
}

// SDL scan codes name physical keys (USB usages), as PC scan codes do.
std::optional<PhysicalKey> physical_key(SDL_Scancode code) {
    // SDL numbers the letters without gaps, so the distance from A gives the character:
    // SDL_SCANCODE_C is 2 past A and becomes 'c'. The position counts here, not the user's layout;
    // the character really typed comes with the text event.
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) {
        return typing_key(static_cast<char>('a' + (code - SDL_SCANCODE_A)));
    }
    // Only 1 to 9 can be reckoned this way. SDL puts 0 after 9, where the sum would give ':'
    // instead of '0', so the switch below takes it.
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) {
        return typing_key(static_cast<char>('1' + (code - SDL_SCANCODE_1)));
    }
    // F3 is 2 past F1 and becomes scan::f1 + 2. F11 and F12 fall through to the switch, which has
    // no case for them, and so give nothing.
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F10) {
        return PhysicalKey{static_cast<std::uint8_t>(scan::f1 + (code - SDL_SCANCODE_F1)), KeyText::never};
    }
    switch (code) {
    case SDL_SCANCODE_0: return typing_key('0');
    case SDL_SCANCODE_SPACE: return typing_key(' ');
    case SDL_SCANCODE_MINUS: return typing_key('-');
    case SDL_SCANCODE_EQUALS: return typing_key('=');
    case SDL_SCANCODE_LEFTBRACKET: return typing_key('[');
    case SDL_SCANCODE_RIGHTBRACKET: return typing_key(']');
    case SDL_SCANCODE_BACKSLASH: return typing_key('\\');
    case SDL_SCANCODE_NONUSHASH: return typing_key('\\');
    case SDL_SCANCODE_SEMICOLON: return typing_key(';');
    case SDL_SCANCODE_APOSTROPHE: return typing_key('\'');
    case SDL_SCANCODE_GRAVE: return typing_key('`');
    case SDL_SCANCODE_COMMA: return typing_key(',');
    case SDL_SCANCODE_PERIOD: return typing_key('.');
    case SDL_SCANCODE_SLASH: return typing_key('/');
    // The US layout has no such key, so there is no character for typing_key to find it by and its
    // scan code is written out.
    case SDL_SCANCODE_NONUSBACKSLASH: return PhysicalKey{86, KeyText::always};
    case SDL_SCANCODE_ESCAPE: return PhysicalKey{scan::esc, KeyText::never};
    case SDL_SCANCODE_BACKSPACE: return PhysicalKey{scan::backspace, KeyText::never};
    case SDL_SCANCODE_TAB: return PhysicalKey{scan::tab, KeyText::never};
    case SDL_SCANCODE_RETURN: return PhysicalKey{scan::enter, KeyText::never};
    case SDL_SCANCODE_INSERT: return PhysicalKey{scan::insert, KeyText::never};
    case SDL_SCANCODE_DELETE: return PhysicalKey{scan::del, KeyText::never};
    case SDL_SCANCODE_HOME: return PhysicalKey{scan::home, KeyText::never};
    case SDL_SCANCODE_END: return PhysicalKey{scan::end, KeyText::never};
    case SDL_SCANCODE_PAGEUP: return PhysicalKey{scan::page_up, KeyText::never};
    case SDL_SCANCODE_PAGEDOWN: return PhysicalKey{scan::page_down, KeyText::never};
    case SDL_SCANCODE_UP: return PhysicalKey{scan::up, KeyText::never};
    case SDL_SCANCODE_DOWN: return PhysicalKey{scan::down, KeyText::never};
    case SDL_SCANCODE_LEFT: return PhysicalKey{scan::left, KeyText::never};
    case SDL_SCANCODE_RIGHT: return PhysicalKey{scan::right, KeyText::never};
    // The PC keypad shares its scan codes with the grey keys it doubles for.
    case SDL_SCANCODE_KP_ENTER: return PhysicalKey{scan::enter, KeyText::never};
    // Looking these up by character would give the main keyboard's keys, as '/' and '-' do above,
    // so the keypad's own scan codes are written out. They type their sign whether Num Lock is on
    // or not.
    case SDL_SCANCODE_KP_DIVIDE: return PhysicalKey{53, KeyText::always};
    case SDL_SCANCODE_KP_MULTIPLY: return PhysicalKey{55, KeyText::always};
    case SDL_SCANCODE_KP_MINUS: return PhysicalKey{74, KeyText::always};
    case SDL_SCANCODE_KP_PLUS: return PhysicalKey{78, KeyText::always};
    // One scan code serves both uses: when types_text says yes, the text event brings '7' and
    // takes scan::home with it; otherwise key_down makes the Home keystroke from the same code.
    case SDL_SCANCODE_KP_7: return PhysicalKey{scan::home, KeyText::with_num_lock};
    case SDL_SCANCODE_KP_8: return PhysicalKey{scan::up, KeyText::with_num_lock};
    case SDL_SCANCODE_KP_9: return PhysicalKey{scan::page_up, KeyText::with_num_lock};
    case SDL_SCANCODE_KP_4: return PhysicalKey{scan::left, KeyText::with_num_lock};
    case SDL_SCANCODE_KP_5: return PhysicalKey{76, KeyText::with_num_lock};
    case SDL_SCANCODE_KP_6: return PhysicalKey{scan::right, KeyText::with_num_lock};
    case SDL_SCANCODE_KP_1: return PhysicalKey{scan::end, KeyText::with_num_lock};
    case SDL_SCANCODE_KP_2: return PhysicalKey{scan::down, KeyText::with_num_lock};
    case SDL_SCANCODE_KP_3: return PhysicalKey{scan::page_down, KeyText::with_num_lock};
    case SDL_SCANCODE_KP_0: return PhysicalKey{scan::insert, KeyText::with_num_lock};
    case SDL_SCANCODE_KP_PERIOD: return PhysicalKey{scan::del, KeyText::with_num_lock};
    // Shift, Ctrl and Alt themselves end here too; key_down has already noted the modifiers by
    // then.
    default: return std::nullopt;
    }
}

// Each KMOD mask covers the left and the right key, so either one counts. Num Lock is not kept,
// which is why types_text is given SDL's raw modifier bits.
KeyModifiers modifiers_of(std::uint16_t mod) {
    return KeyModifiers{(mod & KMOD_SHIFT) != 0, (mod & KMOD_CTRL) != 0, (mod & KMOD_ALT) != 0};
}

// Shift turns the keypad's digits into cursor keys when Num Lock is on, and back.
bool types_text(const PhysicalKey& key, std::uint16_t mod) {
    switch (key.text) {
    case KeyText::never: return false;
    case KeyText::always: return true;
    // True when exactly one of the two is in force: Num Lock alone or Shift alone gives the digit,
    // both together or neither gives the cursor key.
    case KeyText::with_num_lock: return ((mod & KMOD_NUM) != 0) != ((mod & KMOD_SHIFT) != 0);
    }
    return false;
}

// Gives a keystroke at once or leaves the scan code in state for text_input, never both. The
// modifiers are stored first, so that they are right even when the key is unknown.
std::vector<Keystroke> key_down(const SDL_KeyboardEvent& key, KeyTranslationState& state) {
    state.modifiers = modifiers_of(key.keysym.mod);
    // A key that typed nothing, such as a dead accent, must not leave its scan code to the next
    // character: the text event after accent and E takes the code of E.
    state.text_scan = 0;
    const auto physical = physical_key(key.keysym.scancode);
    if (!physical) {
        return {};
    }
    const bool ctrl_or_alt = state.modifiers.ctrl || state.modifiers.alt;
    // This must stay the counterpart of the test at the top of text_input. With Ctrl or Alt the
    // text is dropped there, so the keystroke has to be made here; without them, making it here as
    // well would count the key twice.
    if (types_text(*physical, key.keysym.mod) && !ctrl_or_alt) {
        state.text_scan = physical->scan;
        return {};
    }
    if (const auto keystroke = pc_keystroke(physical->scan, state.modifiers)) {
        return {*keystroke};
    }
    return {};
}

// One event may carry several characters; each that code page 437 has becomes a keystroke, in the
// order of the text.
std::vector<Keystroke> text_input(const SDL_TextInputEvent& input, KeyTranslationState& state) {
    // Alt+letter and Ctrl+letter were taken at key-down; X still reports their letter.
    if (state.modifiers.ctrl || state.modifiers.alt) {
        state.text_scan = 0;
        return {};
    }
    std::vector<Keystroke> keystrokes;
    std::string_view text(input.text);
    while (!text.empty()) {
        // The loop relies on this call to shorten text even when it returns nothing, since both
        // skips below go straight back to the test.
        const auto code_point = take_code_point(text);
        if (!code_point) {
            continue;
        }
        // A character the code page lacks is skipped before the scan code is taken, which leaves
        // the code for the next character that can be shown.
        const int code = unicode_to_cp437(*code_point);
        if (code < 0) {
            continue;
        }
        // Taking the code also clears it, so only the first character gets the pressed key's. If
        // one event brings "ab", the 'b' finds 0 here and is looked up below.
        auto scan = std::exchange(state.text_scan, 0);
        // Text without a key-down of its own (an input method) gets the key that types it.
        if (scan == 0 && *code_point < 0x80) {
            if (const auto key = key_for_char(static_cast<char>(*code_point))) {
                scan = key->scan;
            }
        }
        // Ctrl and Alt are known to be up at this point, so Shift is the only modifier left to
        // pass on.
        keystrokes.push_back(Keystroke{static_cast<std::uint8_t>(code), scan, state.modifiers.shift});
    }
    return keystrokes;
}

}  // namespace

// Events must be given in the order SDL delivers them, with the same state each time, because a
// text event is completed by what the key-down before it left there.
std::vector<Keystroke> translate_event(const SDL_Event& event, KeyTranslationState& state) {
    switch (event.type) {
    case SDL_KEYDOWN: return key_down(event.key, state);
    // Without this a released Ctrl would still seem held, and text arriving with no key-down of
    // its own would be dropped. The waiting scan code is left alone.
    case SDL_KEYUP: state.modifiers = modifiers_of(event.key.keysym.mod); return {};
    case SDL_TEXTINPUT: return text_input(event.text, state);
    case SDL_QUIT:
        // SDL sends this once when the window is closed (it follows the window's close event).
        return {Keystroke{27, scan::esc, false}};
    default: return {};
    }
}

}  // namespace quib
