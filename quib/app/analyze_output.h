// The result to standard output or to a file replaced when complete; the program's output aside.
#pragma once

#include <string>

#include "platform/replacing_file.h"

namespace quib {

// While it exists, what the program writes to standard output goes nowhere: at a fatal end
// it copies its text screen there, whose lines the analysis prints to standard error itself.
// The result goes to the real standard output, through result_fd.
class StandardOutputSetAside {
public:
    StandardOutputSetAside();
    ~StandardOutputSetAside();
    StandardOutputSetAside(const StandardOutputSetAside&) = delete;
    StandardOutputSetAside& operator=(const StandardOutputSetAside&) = delete;
    // The real standard output.
    int result_fd() const;

private:
    int saved_fd_ = -1;
};

// The result as the points come, in blocks: to standard output (a sweep that fails midway
// leaves what was written), or to a file written beside the target and renamed over it only
// by finish, so that a failure leaves nothing behind. The file is created with the first
// block; it is not flushed to the disk, as the result can always be computed again.
class ResultWriter {
public:
    // An empty path is standard output, written through the descriptor given; a named pipe
    // that nobody reads yet is tried again after each delay.
    ResultWriter(std::string path, int standard_output_fd, RetryDelay delay = wait_for_real);
    // Where the next piece of the result is appended.
    std::string& text() { return text_; }
    // Writes the text out once it fills a block.
    void flush_if_full();
    // Writes the rest and puts the file in place; false with the reason.
    bool finish(std::string& error);
    // Ends the result early: standard output gets every point so far, a file beside the
    // target is removed.
    void abandon();

private:
    void write_out();

    std::string path_;
    int standard_output_fd_ = -1;
    std::string text_;
    RetryDelay delay_;
    ReplacingFile file_;
    bool opened_ = false;
    bool failed_ = false;
    int open_error_ = 0;  // errno of an open that failed
};

}  // namespace quib
