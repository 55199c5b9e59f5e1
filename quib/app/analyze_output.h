#pragma once

#include <string>

namespace quib {

// While it exists, what the program writes to standard output goes nowhere: at a fatal end
// it copies its text screen there, whose lines the analysis prints to standard error itself,
// and standard output is kept for the result.
class StandardOutputSetAside {
public:
    StandardOutputSetAside();
    ~StandardOutputSetAside();
    StandardOutputSetAside(const StandardOutputSetAside&) = delete;
    StandardOutputSetAside& operator=(const StandardOutputSetAside&) = delete;
    // Standard output is the real one again.
    void restore();

private:
    int saved_fd_ = -1;
};

// The text to the file at path (written beside it and renamed over it, so that a failure
// leaves nothing behind), or to standard output when path is empty. False with the reason.
bool write_result(const std::string& path, const std::string& text, std::string& error);

}  // namespace quib
