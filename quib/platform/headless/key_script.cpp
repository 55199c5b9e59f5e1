// The key script parsed: key names with modifiers, codes, text, screenshots, typed-ahead keys.
#include "platform/headless/key_script.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>

#include "platform/pc_keys.h"

namespace quib {
namespace {

// Turns the text of a key script into the list of steps a headless run plays back.
// parse_key_script alternates between skipping blanks and comments and calling parse_token, which
// picks a parser by how the token begins. They all work on one Parser, moving its position forward
// and appending steps to its script. A token parser that returns false has already set the
// script's error through fail, and the first failure ends the parse. load_key_script only reads a
// file into a string; the caller passes that on for parsing.
constexpr std::string_view code_prefix = "code:";
constexpr std::string_view screenshot_prefix = "screenshot:";
constexpr std::string_view ahead_prefix = "ahead:";
constexpr std::string_view click_prefix = "click:";
constexpr std::string_view wheel_prefix = "wheel:";
constexpr std::string_view drop_prefix = "drop:";
constexpr std::string_view clipboard_prefix = "clipboard:";
// The desktop's screen is at most this large; a point beyond it is no point of the screen.
constexpr int screen_limit_px = 640;
// Applies in both directions. The message in parse_wheel spells the number out, so the two change
// together.
constexpr int wheel_limit = 100;
// Longer tokens are cut in messages, so a stray binary file gives a readable one.
constexpr std::size_t shown_token_length = 40;

// The parser's position in the text and what it has made so far.
struct Parser {
    // A view, not a copy: the caller's text must outlive the parse. The steps keep their own
    // strings, so the finished script does not depend on it.
    std::string_view text;
    std::size_t at = 0;
    // Counted from 1 and advanced only while skipping blanks. No token may contain a newline, so
    // during a token this is the line it stands on.
    int line = 1;
    KeyScript script;
};

// A fixed set of characters, independent of the locale and usable with negative char values, which
// std::isspace is not.
bool is_space(char ch) {
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\v' || ch == '\f';
}

// A # starts a comment only where a token could start: in a#b it is part of the token.
void skip_space_and_comments(Parser& parser) {
    while (parser.at < parser.text.size()) {
        const char ch = parser.text[parser.at];
        if (ch == '\n') {
            ++parser.line;
        } else if (ch == '#') {
            // Stops on the newline without consuming it, so the next round of the outer loop
            // counts the line.
            while (parser.at < parser.text.size() && parser.text[parser.at] != '\n') {
                ++parser.at;
            }
            continue;
        } else if (!is_space(ch)) {
            return;
        }
        ++parser.at;
    }
}

std::string shown(std::string_view token) {
    if (token.size() <= shown_token_length) {
        return std::string(token);
    }
    return std::string(token.substr(0, shown_token_length)) + "...";
}

// Always returns false, so a parser can record the error and give up in a single return statement.
bool fail(Parser& parser, std::string_view token, std::string_view reason) {
    parser.script.error = "line " + std::to_string(parser.line) + ", \"" + shown(token) + "\": " + std::string(reason);
    return false;
}

void add_key(Parser& parser, Keystroke key) {
    parser.script.steps.push_back(ScriptStep{ScriptStep::Kind::key, key, {}});
}

void add_clipboard(Parser& parser, std::string text) {
    ScriptStep step;
    step.kind = ScriptStep::Kind::clipboard;
    step.clipboard_text = std::move(text);
    parser.script.steps.push_back(std::move(step));
}

// Only text is lowered, so prefix must be given in lower case; a capital in it would never match.
bool starts_with_ignoring_case(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        // std::tolower is undefined for negative values other than EOF, hence the cast for bytes
        // above 127.
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) {
            return false;
        }
    }
    return true;
}

// "Shift+", "Ctrl+" and "Alt+" in front of a key name, in any order and case.
KeyModifiers take_modifiers(std::string_view& name) {
    KeyModifiers modifiers;
    for (;;) {
        // The size must exceed the prefix, so at least one character is left as the key: "shift++"
        // is Shift with the key +, while "shift+" alone stays whole and is looked up as a key
        // name.
        if (name.size() > 6 && starts_with_ignoring_case(name, "shift+")) {
            modifiers.shift = true;
            name.remove_prefix(6);
        } else if (name.size() > 5 && starts_with_ignoring_case(name, "ctrl+")) {
            modifiers.ctrl = true;
            name.remove_prefix(5);
        } else if (name.size() > 4 && starts_with_ignoring_case(name, "alt+")) {
            modifiers.alt = true;
            name.remove_prefix(4);
        } else {
            return modifiers;
        }
    }
}

// A name of one character is looked up as the character typed, a longer one as the name of a key.
// Both lead to a scan code, which pc_keystroke combines with the modifiers.
bool parse_key(Parser& parser, std::string_view token) {
    std::string_view name = token;
    KeyModifiers modifiers = take_modifiers(name);
    std::optional<std::uint8_t> scan_code;
    if (name.size() == 1) {
        const auto key = key_for_char(name.front());
        if (key) {
            scan_code = key->scan;
            // "A" is Shift+a; with Ctrl or Alt the letter's case does not matter.
            if (!modifiers.ctrl && !modifiers.alt) {
                modifiers.shift = modifiers.shift || key->shift;
            }
        }
    } else {
        scan_code = scan_code_of_key_name(name);
    }
    if (!scan_code) {
        return fail(parser, token, "unknown key");
    }
    // A known key may still have no keystroke with these modifiers, which gets a message of its
    // own.
    const auto keystroke = pc_keystroke(*scan_code, modifiers);
    if (!keystroke) {
        return fail(parser, token, "the keyboard gives no keystroke for it");
    }
    add_key(parser, *keystroke);
    return true;
}

bool parse_code(Parser& parser, std::string_view token) {
    const std::string_view digits = token.substr(code_prefix.size());
    unsigned value = 0;
    const auto [end, status] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The end check refuses trailing characters: "code:6x" stops at the x. A number too large for
    // unsigned is caught by status, and 256 by the range, so the cast below loses nothing.
    if (digits.empty() || status != std::errc{} || end != digits.data() + digits.size() || value > 255) {
        return fail(parser, token, "a character code is a number from 0 to 255");
    }
    add_key(parser, Keystroke{static_cast<std::uint8_t>(value), 0, false});
    return true;
}

// The token ended at the first blank, so a path cannot contain one: "screenshot:a b.png" names the
// file a and leaves b.png as the next token.
bool parse_screenshot(Parser& parser, std::string_view token) {
    const std::string_view path = token.substr(screenshot_prefix.size());
    if (path.empty()) {
        return fail(parser, token, "a screenshot needs a file name");
    }
    parser.script.steps.push_back(ScriptStep{ScriptStep::Kind::screenshot, {}, std::string(path)});
    return true;
}

// Text between double quotes from the parser's position, ended on its own line, with the
// escapes \" and \\ for a quote and a backslash. The token runs from start to the closing quote.
bool take_quoted(Parser& parser, std::size_t start, std::string& typed) {
    // Starts after the opening quote, on which parser.at stands. The parser itself moves only once
    // the whole text is accepted.
    std::size_t at = parser.at + 1;
    for (;;) {
        if (at >= parser.text.size() || parser.text[at] == '\n') {
            return fail(parser, parser.text.substr(start, at - start), "unterminated quote");
        }
        char ch = parser.text[at];
        if (ch == '"') {
            break;
        }
        if (ch == '\\') {
            // A backslash at the very end of the text yields '\0' here, which is refused as an
            // escape like any other character.
            const char escaped = at + 1 < parser.text.size() ? parser.text[at + 1] : '\0';
            if (escaped != '"' && escaped != '\\') {
                return fail(parser, parser.text.substr(start, at + 2 - start), "only \\\" and \\\\ are escapes");
            }
            ch = escaped;
            ++at;
        }
        typed.push_back(ch);
        ++at;
    }
    ++at;
    const std::string_view token = parser.text.substr(start, at - start);
    // "ab"c is refused, but a comment may follow the closing quote directly.
    if (at < parser.text.size() && !is_space(parser.text[at]) && parser.text[at] != '#') {
        return fail(parser, token, "a space must follow the closing quote");
    }
    parser.at = at;
    return true;
}

// Each character becomes a key step of its own, so "Hi" adds two and "" adds none. Steps added
// before a character without a key are dropped by parse_key_script.
bool parse_quoted(Parser& parser) {
    const std::size_t start = parser.at;
    std::string typed;
    if (!take_quoted(parser, start, typed)) {
        return false;
    }
    const std::string_view token = parser.text.substr(start, parser.at - start);
    for (const char ch : typed) {
        const auto key = key_for_char(ch);
        if (!key) {
            return fail(parser, token, "no key types one of its characters");
        }
        add_key(parser, *pc_keystroke(key->scan, KeyModifiers{key->shift, false, false}));
    }
    return true;
}

// "clipboard:TEXT" to the next blank, or "clipboard:"any text"" with the quotes' escapes.
bool parse_clipboard(Parser& parser) {
    // Start stays on the prefix, so messages quote the token from "clipboard:" on.
    const std::size_t start = parser.at;
    parser.at += clipboard_prefix.size();
    std::string text;
    if (parser.at < parser.text.size() && parser.text[parser.at] == '"') {
        if (!take_quoted(parser, start, text)) {
            return false;
        }
        add_clipboard(parser, std::move(text));
        return true;
    }
    // Without quotes, backslashes and # are plain text, and nothing after the colon means an empty
    // clipboard text.
    while (parser.at < parser.text.size() && !is_space(parser.text[parser.at])) {
        text.push_back(parser.text[parser.at++]);
    }
    add_clipboard(parser, std::move(text));
    return true;
}

void add_event(Parser& parser, DesktopEvent event) {
    ScriptStep step;
    step.kind = ScriptStep::Kind::event;
    step.event = std::move(event);
    parser.script.steps.push_back(std::move(step));
}

// A whole number from low to high, the whole of digits ("-" allowed in front).
std::optional<int> whole_number(std::string_view digits, int low, int high) {
    int value = 0;
    const auto [end, status] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // std::from_chars takes no plus sign and no leading blank, so "+5" is refused, as are "5x" and
    // numbers that overflow int.
    if (digits.empty() || status != std::errc{} || end != digits.data() + digits.size() || value < low ||
        value > high) {
        return std::nullopt;
    }
    return value;
}

// "click:X,Y": the left button at a point of the program's screen.
bool parse_click(Parser& parser, std::string_view token) {
    const std::string_view point = token.substr(click_prefix.size());
    // Splits at the first comma: "1,2,3" leaves "2,3" for Y, which whole_number refuses. Without a
    // comma both stay empty and the same message is given.
    const std::size_t comma = point.find(',');
    const auto x =
        comma == std::string_view::npos ? std::nullopt : whole_number(point.substr(0, comma), 0, screen_limit_px - 1);
    const auto y =
        comma == std::string_view::npos ? std::nullopt : whole_number(point.substr(comma + 1), 0, screen_limit_px - 1);
    if (!x || !y) {
        return fail(parser, token, "a click is click:X,Y with X and Y pixels of the screen, from 0 to 639");
    }
    add_event(parser, DesktopEvent{DesktopEvent::Kind::click, *x, *y});
    return true;
}

// "wheel:N": N notches, positive away from the user.
bool parse_wheel(Parser& parser, std::string_view token) {
    const auto steps = whole_number(token.substr(wheel_prefix.size()), -wheel_limit, wheel_limit);
    if (!steps || *steps == 0) {
        return fail(parser, token, "the wheel takes wheel:N, N a whole number from -100 to 100 other than 0");
    }
    add_event(parser, DesktopEvent{.kind = DesktopEvent::Kind::wheel, .steps = *steps});
    return true;
}

bool parse_drop(Parser& parser, std::string_view token) {
    const std::string_view path = token.substr(drop_prefix.size());
    if (path.empty()) {
        return fail(parser, token, "a dropped file needs a file name");
    }
    add_event(parser, DesktopEvent{.kind = DesktopEvent::Kind::drop, .text = std::string(path)});
    return true;
}

// Ctrl+Shift+C and Ctrl+Shift+V belong to the desktop's clipboard, not to the keyboard.
std::optional<DesktopEvent::Kind> clipboard_key(std::string_view token) {
    // Strips the modifiers from a copy, so a token that is no clipboard key reaches
    // parse_single_key whole.
    std::string_view name = token;
    const KeyModifiers modifiers = take_modifiers(name);
    if (!modifiers.ctrl || !modifiers.shift || modifiers.alt || name.size() != 1) {
        return std::nullopt;
    }
    const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(name.front())));
    if (letter == 'c') {
        return DesktopEvent::Kind::copy;
    }
    if (letter == 'v') {
        return DesktopEvent::Kind::paste;
    }
    return std::nullopt;
}

// The prefix is matched in lower case only, unlike the modifiers of a key name.
bool parse_single_key(Parser& parser, std::string_view token) {
    return token.starts_with(code_prefix) ? parse_code(parser, token) : parse_key(parser, token);
}

// "ahead:h": the key h, typed before the program waits for it.
bool parse_ahead(Parser& parser, std::string_view token) {
    const std::string_view key = token.substr(ahead_prefix.size());
    if (key.empty() || key.starts_with(screenshot_prefix) || key.starts_with(ahead_prefix)) {
        return fail(parser, token, "ahead: needs one key after it");
    }
    if (!parse_single_key(parser, key)) {
        return false;
    }
    // A successful parse_single_key has added exactly one step, so the last one is the key just
    // parsed.
    parser.script.steps.back().typed_ahead = true;
    return true;
}

// Expects the position on the first character of a token, inside the text, as
// skip_space_and_comments leaves it.
bool parse_token(Parser& parser) {
    if (parser.text[parser.at] == '"') {
        return parse_quoted(parser);
    }
    // Tested before the token is cut at a blank, because quoted clipboard text may contain blanks.
    if (parser.text.substr(parser.at).starts_with(clipboard_prefix)) {
        return parse_clipboard(parser);
    }
    const std::size_t start = parser.at;
    while (parser.at < parser.text.size() && !is_space(parser.text[parser.at])) {
        ++parser.at;
    }
    const std::string_view token = parser.text.substr(start, parser.at - start);
    if (token.starts_with(screenshot_prefix)) {
        return parse_screenshot(parser, token);
    }
    if (token.starts_with(ahead_prefix)) {
        return parse_ahead(parser, token);
    }
    if (token.starts_with(click_prefix)) {
        return parse_click(parser, token);
    }
    if (token.starts_with(wheel_prefix)) {
        return parse_wheel(parser, token);
    }
    if (token.starts_with(drop_prefix)) {
        return parse_drop(parser, token);
    }
    // Must come before parse_single_key, which would treat these combinations as ordinary keys.
    if (const auto kind = clipboard_key(token)) {
        add_event(parser, DesktopEvent{.kind = *kind});
        return true;
    }
    return parse_single_key(parser, token);
}

}  // namespace

// Text with nothing but blanks and comments gives no steps and no error, so callers tell failure
// by the error and not by an empty list.
KeyScript parse_key_script(std::string_view text) {
    Parser parser;
    parser.text = text;
    for (;;) {
        skip_space_and_comments(parser);
        if (parser.at >= parser.text.size()) {
            // A member of a local is not moved implicitly on return; without std::move the script
            // would be copied.
            return std::move(parser.script);
        }
        if (!parse_token(parser)) {
            // A script with an error carries no steps, so its first half cannot be played by
            // mistake.
            parser.script.steps.clear();
            return std::move(parser.script);
        }
    }
}

// Sets text only on success and error only on failure. The file is read as binary, and the parser
// takes the \r of Windows line ends as a blank.
bool load_key_script(const std::string& path, std::string& text, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        error = "cannot read the key script " + path + ": " + std::strerror(errno);
        return false;
    }
    std::string contents;
    char buffer[4096];
    std::size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        contents.append(buffer, count);
    }
    // std::fread returns 0 both at the end of the file and on an error; only std::ferror tells
    // them apart, and it must be asked before the file is closed.
    const bool failed = std::ferror(file) != 0;
    // Kept because std::fclose may change errno before the message is built.
    const int read_errno = errno;
    std::fclose(file);
    if (failed) {
        error = "cannot read the key script " + path + ": " + std::strerror(read_errno);
        return false;
    }
    text = std::move(contents);
    return true;
}

}  // namespace quib
