// SIGTERM and SIGHUP noted by a handler and acted on by the event loop, where saving is safe.
#include "core/termination_signals.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <cerrno>

namespace lanvrick {
namespace {

// The one thing a signal handler may reach: the pipe's writing end. A handler takes no argument
// to carry it, so it lives here, set while a TerminationSignals exists.
int g_noted_signals_fd = -1;

extern "C" void NoteSignal(int signal_number) {
    const int saved_errno = errno;
    const unsigned char number = static_cast<unsigned char>(signal_number);
    // A full pipe already holds a signal to act on; nothing is lost by dropping this one.
    [[maybe_unused]] const ssize_t written = ::write(g_noted_signals_fd, &number, 1);
    errno = saved_errno;
}

sigset_t TerminationSignalSet() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGHUP);
    return set;
}

}  // namespace

void HoldTerminationSignals() {
    const sigset_t set = TerminationSignalSet();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

TerminationSignals::TerminationSignals(std::function<void(int signal_number)> on_signal)
    : on_signal_(std::move(on_signal)) {
    if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) {
        // Without a pipe the signals keep their default: they end the program as before.
        pipe_[0] = pipe_[1] = -1;
        const sigset_t set = TerminationSignalSet();
        pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
        return;
    }
    g_noted_signals_fd = pipe_[1];
    notifier_ = std::make_unique<QSocketNotifier>(pipe_[0], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { ReadNotedSignals(); });
    struct sigaction action {};
    action.sa_handler = NoteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, &former_term_);
    ::sigaction(SIGHUP, &action, &former_hup_);
    const sigset_t set = TerminationSignalSet();
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

TerminationSignals::~TerminationSignals() {
    if (pipe_[0] < 0) {
        return;
    }
    ::sigaction(SIGTERM, &former_term_, nullptr);
    ::sigaction(SIGHUP, &former_hup_, nullptr);
    g_noted_signals_fd = -1;
    notifier_.reset();
    ::close(pipe_[0]);
    ::close(pipe_[1]);
}

void TerminationSignals::ReadNotedSignals() {
    unsigned char number = 0;
    while (::read(pipe_[0], &number, 1) == 1) {
        on_signal_(number);
    }
}

}  // namespace lanvrick
