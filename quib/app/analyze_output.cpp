#include "app/analyze_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "platform/replacing_file.h"

namespace quib {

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

StandardOutputSetAside::~StandardOutputSetAside() { restore(); }

void StandardOutputSetAside::restore() {
    if (saved_fd_ < 0) {
        return;
    }
    std::fflush(stdout);
    ::dup2(saved_fd_, STDOUT_FILENO);
    ::close(saved_fd_);
    saved_fd_ = -1;
}

bool write_result(const std::string& path, const std::string& text, std::string& error) {
    if (path.empty()) {
        const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0;
        if (!written) {
            error = "cannot write the result to standard output";
        }
        return written;
    }
    // The result can be computed again, so it is not flushed to the disk before the rename.
    ReplacingFile file;
    if (!file.open(path)) {
        error = "cannot create a file beside " + path;
        return false;
    }
    file.write(text);
    switch (file.commit(Durability::unsynced)) {
    case ReplaceResult::written: return true;
    case ReplaceResult::cannot_create: error = "cannot create a file beside " + path; return false;
    case ReplaceResult::write_failed: error = "cannot write " + path; return false;
    }
    return false;
}

}  // namespace quib
