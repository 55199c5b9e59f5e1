// SIGINT caught during a search: a flag set, the handler given back afterwards.
#include "app/optimize_interrupt.h"

#include <signal.h>

namespace quib {
namespace {

// A signal handler reaches only what lives at file scope.
std::atomic<bool> interrupt_requested{false};
struct sigaction displaced_action {};
bool handler_installed = false;
static_assert(std::atomic<bool>::is_always_lock_free, "set by a signal handler");

extern "C" void note_interrupt(int signal) {
    if (interrupt_requested.exchange(true)) {
        // The second Ctrl+C: the user does not want to wait for the writing either.
        struct sigaction default_action {};
        default_action.sa_handler = SIG_DFL;
        sigemptyset(&default_action.sa_mask);
        ::sigaction(signal, &default_action, nullptr);
        ::raise(signal);
    }
}

}  // namespace

InterruptStop::InterruptStop() {
    interrupt_requested.store(false);
    ::sigaction(SIGINT, nullptr, &displaced_action);
    // An interrupt ignored on purpose (a background job) stays ignored.
    if ((displaced_action.sa_flags & SA_SIGINFO) == 0 && displaced_action.sa_handler == SIG_IGN) {
        return;
    }
    struct sigaction action {};
    action.sa_handler = note_interrupt;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGINT, &action, nullptr);
    handler_installed = true;
}

InterruptStop::~InterruptStop() {
    if (handler_installed) {
        ::sigaction(SIGINT, &displaced_action, nullptr);
        handler_installed = false;
    }
}

const std::atomic<bool>& InterruptStop::requested() const {
    return interrupt_requested;
}

}  // namespace quib
