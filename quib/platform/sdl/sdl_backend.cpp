// The real window's backend: SDL events taken into keys, the picture shown, the tone.
#include "platform/sdl/sdl_backend.h"

#include <algorithm>
#include <clocale>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "platform/sdl/picture_fit.h"
#include "platform/sdl/sdl_key_translation.h"
#include "platform/sdl/sdl_library.h"
#include "platform/sdl/sdl_tone.h"
#include "platform/sdl/sdl_window.h"

namespace quib {

struct SdlBackendParts {
    explicit SdlBackendParts(const SdlLibrary& library) : sdl(library), tone(library) {}

    const SdlLibrary& sdl;
    std::unique_ptr<SdlWindow> window;
    SdlTone tone;
    KeyTranslationState keys{};
    // Input given during a delay, kept in order for the next poll.
    InputQueue typed_while_sleeping;
};

namespace {

// SDL is quit only when nothing else in the process still uses it.
void leave_sdl(const SdlLibrary& sdl) {
    sdl.QuitSubSystem(SDL_INIT_VIDEO);
    if (sdl.WasInit(0) == 0) {
        sdl.Quit();
    }
}

void close_window(std::unique_ptr<SdlBackendParts>& parts) {
    if (parts) {
        const SdlLibrary& sdl = parts->sdl;
        parts.reset();
        leave_sdl(sdl);
    }
}

// Ctrl+Shift+C and Ctrl+Shift+V are the desktop's clipboard keys; to the PC keyboard they
// would be Ctrl+C and Ctrl+V.
std::optional<DesktopEvent::Kind> clipboard_key(const SDL_KeyboardEvent& key) {
    const bool ctrl = (key.keysym.mod & KMOD_CTRL) != 0;
    const bool shift = (key.keysym.mod & KMOD_SHIFT) != 0;
    if (key.type != SDL_KEYDOWN || !ctrl || !shift || (key.keysym.mod & KMOD_ALT) != 0) {
        return std::nullopt;
    }
    if (key.keysym.scancode == SDL_SCANCODE_C) {
        return DesktopEvent::Kind::copy;
    }
    if (key.keysym.scancode == SDL_SCANCODE_V) {
        return DesktopEvent::Kind::paste;
    }
    return std::nullopt;
}

std::string clipboard_text(const SdlLibrary& sdl) {
    char* const text = sdl.GetClipboardText();
    std::string result = text != nullptr ? text : "";
    sdl.free(text);
    return result;
}

// The desktop event an SDL event stands for, if any.
std::optional<DesktopEvent> desktop_event(const SDL_Event& event, SdlBackendParts& parts) {
    using Kind = DesktopEvent::Kind;
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT) {
            if (const auto at = parts.window->screen_point(event.button.x, event.button.y)) {
                return DesktopEvent{Kind::click, at->x, at->y};
            }
        }
        return std::nullopt;
    case SDL_MOUSEWHEEL: {
        const int steps = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
        return steps == 0 ? std::nullopt
                          : std::optional<DesktopEvent>(DesktopEvent{.kind = Kind::wheel, .steps = steps});
    }
    case SDL_DROPFILE: {
        DesktopEvent drop{.kind = Kind::drop, .text = event.drop.file != nullptr ? event.drop.file : ""};
        parts.sdl.free(event.drop.file);
        return drop;
    }
    case SDL_DROPTEXT:
        // Text dragged onto the window is no file; SDL leaves its copy to us.
        parts.sdl.free(event.drop.file);
        return std::nullopt;
    case SDL_QUIT: return DesktopEvent{.kind = Kind::close};
    case SDL_KEYDOWN:
        if (const auto kind = clipboard_key(event.key)) {
            // The key-up still brings the modifiers up to date.
            return *kind == Kind::copy ? DesktopEvent{.kind = Kind::copy}
                                       : DesktopEvent{.kind = Kind::paste, .text = clipboard_text(parts.sdl)};
        }
        return std::nullopt;
    default: return std::nullopt;
    }
}

void take_event(const SDL_Event& event, SdlBackendParts& parts, InputQueue& queue) {
    if (event.type == SDL_WINDOWEVENT &&
        (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
        parts.window->redraw();
        return;
    }
    if (auto desktop = desktop_event(event, parts)) {
        queue.push_back(std::move(*desktop));
        return;
    }
    for (const auto& keystroke : translate_event(event, parts.keys)) {
        queue.push_back(keystroke);
    }
}

void take_pending_events(SdlBackendParts& parts, InputQueue& queue) {
    SDL_Event event;
    while (parts.sdl.PollEvent(&event) != 0) {
        take_event(event, parts, queue);
    }
}

// Longest wait between two looks at the event queue: far below what a typist notices.
constexpr std::uint64_t event_poll_interval_ms = 10;

// Takes events until the deadline, or until the queue has a key when stop_at_key is set.
// The queue is polled rather than waited on: SDL's blocking wait on X11 wakes itself through
// a second connection, and a wake-up still on its way when the window is closed ends the
// process with an X error ("BadWindow" from X_SendEvent) and exit status 1.
void take_events_until(std::uint64_t deadline_ms, bool stop_at_key, SdlBackendParts& parts, InputQueue& queue) {
    for (;;) {
        take_pending_events(parts, queue);
        if (stop_at_key && !queue.empty()) {
            return;
        }
        const std::uint64_t now = parts.sdl.GetTicks64();
        if (now >= deadline_ms) {
            return;
        }
        parts.sdl.Delay(static_cast<Uint32>(std::min(deadline_ms - now, event_poll_interval_ms)));
    }
}

}  // namespace

SdlBackend::SdlBackend(const SdlLibrary& sdl, std::unique_ptr<SdlBackendParts> parts)
    : sdl_(sdl), parts_(std::move(parts)) {}

SdlBackend::~SdlBackend() {
    close_window(parts_);
}

void SdlBackend::present(const Screen& screen) {
    if (parts_) {
        parts_->window->show(render_screen(screen));
    }
}

bool SdlBackend::poll_keys(KeyQueue& queue, int wait_ms) {
    InputQueue input;
    const bool more = poll_input(input, wait_ms);
    for (const Input& item : input) {
        if (const Keystroke* key = std::get_if<Keystroke>(&item)) {
            queue.push_back(*key);
        } else if (std::get<DesktopEvent>(item).kind == DesktopEvent::Kind::close) {
            queue.push_back(Keystroke{27, scan::esc, false});
        }
    }
    return more;
}

bool SdlBackend::poll_input(InputQueue& queue, int wait_ms) {
    if (!parts_) {
        return true;
    }
    while (!parts_->typed_while_sleeping.empty()) {
        queue.push_back(parts_->typed_while_sleeping.front());
        parts_->typed_while_sleeping.pop_front();
    }
    take_pending_events(*parts_, queue);
    if (queue.empty() && wait_ms > 0) {
        take_events_until(sdl_.GetTicks64() + static_cast<std::uint64_t>(wait_ms), true, *parts_, queue);
    }
    return true;
}

std::uint64_t SdlBackend::now_ms() {
    return sdl_.GetTicks64();
}

void SdlBackend::sleep_ms(int ms) {
    if (!parts_) {
        return;
    }
    const std::uint64_t deadline_ms = sdl_.GetTicks64() + static_cast<std::uint64_t>(ms > 0 ? ms : 0);
    take_events_until(deadline_ms, false, *parts_, parts_->typed_while_sleeping);
}

void SdlBackend::set_clipboard(std::string_view utf8) {
    if (parts_) {
        sdl_.SetClipboardText(std::string(utf8).c_str());
    }
}

void SdlBackend::set_title(std::string_view utf8) {
    if (!parts_) {
        return;
    }
    // X makes the title's text properties through the C library's locale; in the C locale the
    // program keeps, a title beyond ASCII would reach the window manager garbled or not at all.
    const std::string previous = std::setlocale(LC_CTYPE, nullptr);
    const bool switched = std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr;
    parts_->window->set_title(std::string(utf8));
    if (switched) {
        std::setlocale(LC_CTYPE, previous.c_str());
    }
}

void SdlBackend::tone_on(int hz) {
    if (parts_) {
        parts_->tone.on(hz);
    }
}

void SdlBackend::tone_off() {
    if (parts_) {
        parts_->tone.off();
    }
}

void SdlBackend::shut_down(const Screen&) {
    close_window(parts_);
}

Image SdlBackend::read_back_pixels() {
    return parts_ ? parts_->window->read_back() : Image{};
}

std::uint32_t SdlBackend::window_id() const {
    return parts_ ? parts_->window->id() : 0;
}

bool shows_a_window(const char* driver, const char* asked_for) {
    const std::string_view name = driver == nullptr ? std::string_view() : std::string_view(driver);
    if (name != "offscreen" && name != "dummy") {
        return true;
    }
    return asked_for != nullptr && std::string_view(asked_for).find(name) != std::string_view::npos;
}

namespace {

// The scale asked for, or the one the display's usable area suits.
int window_scale(const SdlLibrary& sdl, const SdlOptions& options) {
    if (!options.scale_from_display) {
        return options.scale;
    }
    SDL_Rect usable{};
    if (sdl.GetDisplayUsableBounds(0, &usable) != 0) {
        return options.scale;
    }
    return start_scale(usable.w, usable.h, screen_width_px, vga_height_px, options.scale, max_sdl_scale);
}

}  // namespace

std::unique_ptr<Backend> create_sdl_backend(const SdlOptions& options, std::string& error) {
    if (options.scale < 1 || options.scale > max_sdl_scale) {
        error = "the scale must be a whole number from 1 to " + std::to_string(max_sdl_scale);
        return nullptr;
    }
    const SdlLibrary* const library = sdl_library(error);
    if (library == nullptr) {
        return nullptr;
    }
    const SdlLibrary& sdl = *library;
    // Interrupt and terminate signals end the program as they do in a terminal; only
    // closing the window is turned into a question.
    sdl.SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The window's own framebuffer carries the software renderer's picture; otherwise SDL
    // would start OpenGL just to find out whether to copy it through a texture.
    sdl.SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (sdl.InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot open the window: ") + sdl.GetError();
        leave_sdl(sdl);
        return nullptr;
    }
    if (!shows_a_window(sdl.GetCurrentVideoDriver(), sdl.GetHint(SDL_HINT_VIDEODRIVER))) {
        error = "cannot open the window: no display can be reached";
        leave_sdl(sdl);
        return nullptr;
    }
    auto parts = std::make_unique<SdlBackendParts>(sdl);
    parts->window = SdlWindow::open(sdl, options.title, window_scale(sdl, options), error);
    if (!parts->window) {
        close_window(parts);
        return nullptr;
    }
    if (!options.icon.rgb.empty()) {
        parts->window->set_icon(options.icon);
    }
    sdl.StartTextInput();
    return std::unique_ptr<Backend>(new SdlBackend(sdl, std::move(parts)));
}

}  // namespace quib
