// The keyboard buffer: the screen presented while waiting, keys read, keys typed into it.
#include "platform/keyboard.h"

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <variant>

namespace quib {
namespace {

// Presenting costs a frame; a program polling in a loop needs the window no fresher.
constexpr std::uint64_t present_interval_ms = 15;
// How long one poll of a blocking read waits before it looks again.
constexpr int read_poll_wait_ms = 50;

}  // namespace

// The backend and the screen are held by reference and must outlive the keyboard.
Keyboard::Keyboard(Backend& backend, const Screen& screen, std::function<void()> on_input_end)
    : backend_(backend), screen_(screen), on_input_end_(std::move(on_input_end)) {}

void Keyboard::present() {
    backend_.present(screen_);
    // The clock is read after presenting, so a slow present does not use up the interval that
    // follows.
    last_present_ms_ = backend_.now_ms();
    presented_ = true;
}

void Keyboard::present_when_due() {
    // The first call presents whatever the clock says. After a present at 1000 ms, a call at 1010
    // is skipped and one at 1015 presents.
    if (!presented_ || backend_.now_ms() - last_present_ms_ >= present_interval_ms) {
        present();
    }
}

void Keyboard::keys_first() {
    while (!queue_.empty() && std::holds_alternative<DesktopEvent>(queue_.front())) {
        if (std::get<DesktopEvent>(queue_.front()).kind == DesktopEvent::Kind::close) {
            // The Esc takes the place of the event, which also ends the loop: click, close, 'a'
            // becomes Esc, 'a'. Events behind the first key stay queued.
            queue_.front() = Keystroke{27, scan::esc, false};
        } else {
            queue_.pop_front();
        }
    }
}

bool Keyboard::key_waiting() {
    keys_first();
    // The second half of an extended key counts as waiting, since read_key returns it at once.
    if (extended_pending_ || !queue_.empty()) {
        return true;
    }
    present_when_due();
    backend_.poll_input(queue_, 0);
    // The poll may have brought only events, which must not be reported as a key.
    keys_first();
    return !queue_.empty();
}

bool Keyboard::input_waiting() {
    // Unlike key_waiting this drops no events, so a window that wants them has to ask here first.
    if (extended_pending_ || !queue_.empty()) {
        return true;
    }
    present_when_due();
    backend_.poll_input(queue_, 0);
    return !queue_.empty();
}

bool Keyboard::poll_input(int wait_ms) {
    return backend_.poll_input(queue_, wait_ms);
}

std::optional<DesktopEvent> Keyboard::take_event() {
    // A pending scan code belongs to a key already half read, so no event may come before it.
    if (extended_pending_ || queue_.empty() || !std::holds_alternative<DesktopEvent>(queue_.front())) {
        return std::nullopt;
    }
    DesktopEvent event = std::move(std::get<DesktopEvent>(queue_.front()));
    queue_.pop_front();
    return event;
}

void Keyboard::put_first(Input input) {
    queue_.push_front(std::move(input));
}

std::uint8_t Keyboard::read_key() {
    // F1 is stored as 0 and 59: the first call returns 0 and the next returns 59 without touching
    // the queue.
    if (extended_pending_) {
        extended_pending_ = false;
        return last_.scan;
    }
    present();
    keys_first();
    while (queue_.empty()) {
        const bool more = backend_.poll_input(queue_, read_poll_wait_ms);
        keys_first();
        // Keys delivered by the very last poll are still read; the end counts only once the queue
        // is empty.
        if (!more && queue_.empty()) {
            if (on_input_end_) {
                on_input_end_();
            }
            // Reached only when there is no handler or the handler came back.
            std::fputs("quib: the keyboard input has ended but the program went on waiting for a key\n", stderr);
            std::abort();
        }
    }
    last_ = std::get<Keystroke>(queue_.front());
    queue_.pop_front();
    extended_pending_ = last_.ch == 0;
    return last_.ch;
}

bool Keyboard::shift_held() const {
    return last_.shift;
}

std::uint8_t Keyboard::last_scan_code() const {
    return last_.scan;
}

void Keyboard::type(Keystroke key) {
    queue_.push_back(key);
}

}  // namespace quib
