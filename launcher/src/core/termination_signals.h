// SIGTERM and SIGHUP noted by a handler and acted on by the event loop, where saving is safe.
#pragma once

#include <signal.h>

#include <QSocketNotifier>
#include <functional>
#include <memory>

namespace lanvrick {

// Holds SIGTERM and SIGHUP back for this thread and every thread it starts, so that one arriving
// before TerminationSignals exists waits for it instead of ending the program. Called first thing
// in main, before any other thread is started.
void HoldTerminationSignals();

// While it lives, SIGTERM and SIGHUP (a logout, a shutdown, a closed terminal) end nothing at
// once: the handler only writes the signal's number to a pipe, and `on_signal` runs from the
// event loop. Creating it installs the handler and lets held signals through; destroying it puts
// the former handling back. One at a time.
class TerminationSignals {
public:
    explicit TerminationSignals(std::function<void(int signal_number)> on_signal);
    ~TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

private:
    void ReadNotedSignals();

    std::function<void(int)> on_signal_;
    int pipe_[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> notifier_;
    struct sigaction former_term_ {};
    struct sigaction former_hup_ {};
};

}  // namespace lanvrick
