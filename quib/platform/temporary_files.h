// The temporary files writers make beside their targets: their names, their removal when the
// program is interrupted, and the sweep of those that killed processes left behind.
#pragma once

#include <csignal>
#include <string>

namespace quib {

// Holds off SIGINT, SIGTERM and SIGHUP for its lifetime (in this thread), so that a temporary
// file and its record are made, renamed or removed together.
class InterruptionsHeld {
public:
    InterruptionsHeld();
    ~InterruptionsHeld();
    InterruptionsHeld(const InterruptionsHeld&) = delete;
    InterruptionsHeld& operator=(const InterruptionsHeld&) = delete;

private:
    sigset_t before_{};
};

// A temporary file of a target: TARGET.quib-tmp-PID-XXXXXX, a name no user file has. While one
// exists, SIGINT, SIGTERM and SIGHUP remove it and then end the program by the same signal (a
// signal the program ignores stays ignored). Hold interruptions around a rename into place
// and renamed(), so that no signal falls between them.
class TemporaryFile {
public:
    TemporaryFile() = default;
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // Creates the file beside the target, first removing the target's temporaries whose
    // process no longer runs; the descriptor, or −1 with errno.
    int create(const std::string& target);
    // The file has been renamed into place: nothing is left to remove.
    void renamed();
    // Removes the file.
    void remove();

    bool exists() const { return slot_ >= 0; }
    const char* path() const;

private:
    int slot_ = -1;
};

// The prefix of every temporary of the target, up to the process number.
std::string temporary_prefix(const std::string& target);

// Removes the target's temporaries whose process no longer runs (killed by a signal that
// cannot be caught, or by a power cut); those of running processes are left alone.
void remove_stale_temporaries(const std::string& target);

}  // namespace quib
