// The result written in blocks to standard output or to a file renamed into place.
#include "app/analyze_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string_view>
#include <utility>

namespace quib {
namespace {

// Gathers result text in memory and sends it on in blocks of 64 KiB or slightly more, with the
// rest at the end, while stray program output is diverted from the real standard output. A failed
// open or write is only remembered: later text is dropped, and finish reports the failure. A file
// target appears under its own name only through the commit in finish.
constexpr std::size_t block_bytes = 1 << 16;

}  // namespace

StandardOutputSetAside::StandardOutputSetAside() {
    std::fflush(stdout);
    saved_fd_ = ::dup(STDOUT_FILENO);
    const int nowhere = ::open("/dev/null", O_WRONLY);
    if (saved_fd_ >= 0 && nowhere >= 0) {
        ::dup2(nowhere, STDOUT_FILENO);
    }
    if (nowhere >= 0) {
        ::close(nowhere);
    }
}

StandardOutputSetAside::~StandardOutputSetAside() {
    if (saved_fd_ < 0) {
        return;
    }
    // Flushed while the descriptor still leads to /dev/null; after the dup2 this text would land
    // in the real output.
    std::fflush(stdout);
    ::dup2(saved_fd_, STDOUT_FILENO);
    ::close(saved_fd_);
}

int StandardOutputSetAside::result_fd() const {
    return saved_fd_ >= 0 ? saved_fd_ : STDOUT_FILENO;
}

ResultWriter::ResultWriter(std::string path, int standard_output_fd, RetryDelay delay)
    : path_(std::move(path)), standard_output_fd_(standard_output_fd), delay_(std::move(delay)) {
    // The piece that fills a block may overshoot it, so room for a second block avoids regrowing.
    text_.reserve(2 * block_bytes);
}

void ResultWriter::flush_if_full() {
    if (text_.size() >= block_bytes) {
        write_out();
    }
}

void ResultWriter::write_out() {
    if (failed_) {
        // Dropping the text keeps memory bounded while a sweep goes on after a failure.
        text_.clear();
        return;
    }
    if (path_.empty()) {
        failed_ = !write_all(standard_output_fd_, text_);
    } else {
        if (!opened_) {
            opened_ = true;
            failed_ = !file_.open(path_, delay_);
            // errno is saved at once, before later calls can change it.
            open_error_ = failed_ ? errno : 0;
        }
        failed_ = failed_ || !file_.write(text_);
    }
    text_.clear();
}

bool ResultWriter::finish(std::string& error) {
    write_out();
    if (path_.empty()) {
        if (failed_) {
            error = "cannot write the result to standard output";
        }
        return !failed_;
    }
    if (open_error_ != 0) {
        error = "cannot write " + path_ + ": " + open_failure_text(open_error_);
        return false;
    }
    if (failed_ || file_.commit(Durability::unsynced) != ReplaceResult::written) {
        abandon();
        error = "cannot write " + path_;
        return false;
    }
    return true;
}

void ResultWriter::abandon() {
    // On standard output the points computed before the failure are results too.
    if (path_.empty()) {
        write_out();
    }
    text_.clear();
    // Anything appended after this is dropped by write_out.
    failed_ = true;
    file_.discard();
}

}  // namespace quib
