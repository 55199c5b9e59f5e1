// The keyboard buffer: the screen presented while waiting, keys read, keys typed into it.
#include "platform/keyboard.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace quib {
namespace {

// Presenting costs a frame; a program polling in a loop needs the window no fresher.
constexpr std::uint64_t present_interval_ms = 15;
// How long one poll of a blocking read waits before it looks again.
constexpr int read_poll_wait_ms = 50;

}  // namespace

Keyboard::Keyboard(Backend& backend, const Screen& screen, std::function<void()> on_input_end)
    : backend_(backend), screen_(screen), on_input_end_(std::move(on_input_end)) {}

void Keyboard::present() {
    backend_.present(screen_);
    last_present_ms_ = backend_.now_ms();
    presented_ = true;
}

bool Keyboard::key_waiting() {
    if (extended_pending_ || !queue_.empty()) {
        return true;
    }
    if (!presented_ || backend_.now_ms() - last_present_ms_ >= present_interval_ms) {
        present();
    }
    backend_.poll_keys(queue_, 0);
    return !queue_.empty();
}

std::uint8_t Keyboard::read_key() {
    if (extended_pending_) {
        extended_pending_ = false;
        return last_.scan;
    }
    present();
    while (queue_.empty()) {
        if (!backend_.poll_keys(queue_, read_poll_wait_ms) && queue_.empty()) {
            if (on_input_end_) {
                on_input_end_();
            }
            std::fputs("quib: the keyboard input has ended but the program went on waiting for a key\n", stderr);
            std::abort();
        }
    }
    last_ = queue_.front();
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
