// Files replaced through a temporary beside them; links, devices and pipes handled.
#include "platform/replacing_file.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace quib {
namespace {

// The mode a new file gets: the old file's, or what the umask leaves of rw for everyone.
mode_t mode_for(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) {
        return info.st_mode & 07777;
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The file a link leads to is the one replaced, so that the link stays; a dangling link is
// replaced itself.
std::string file_behind(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
        return path;
    }
    char* const resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr) {
        return path;
    }
    std::string target(resolved);
    std::free(resolved);
    return target;
}

// A device, a pipe or a terminal (such as /dev/stdout): renaming a new file over it would put a
// plain file in its place, so it is written into instead.
bool is_written_into(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode);
}

// Opens a device or pipe without waiting: a pipe nobody reads would hold a blocking open for
// ever. Once open, writes wait for the reader as usual.
int open_written_into(const std::string& path, const RetryDelay& delay) {
    struct stat info {};
    const bool pipe = ::stat(path.c_str(), &info) == 0 && S_ISFIFO(info.st_mode);
    for (int tries = 1;; ++tries) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
            const int flags = ::fcntl(fd, F_GETFL);
            if (flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0) {
                return fd;
            }
            const int reason = errno;
            ::close(fd);
            errno = reason;
            return -1;
        }
        if (!pipe || errno != ENXIO || tries == pipe_open_tries) {
            return -1;
        }
        delay(pipe_retry_ms);
    }
}

// Writes into a pipe or device with SIGPIPE held back, so that a reader who goes away makes
// the write fail (EPIPE) instead of ending the program with the user's design unsaved. A
// SIGPIPE this write raised is taken off the pending set before the mask is restored.
bool write_all_into(int fd, std::string_view bytes) {
    sigset_t pipe_signal;
    sigemptyset(&pipe_signal);
    sigaddset(&pipe_signal, SIGPIPE);
    sigset_t before;
    sigset_t pending;
    ::pthread_sigmask(SIG_BLOCK, &pipe_signal, &before);
    ::sigpending(&pending);
    const bool was_pending = sigismember(&pending, SIGPIPE) == 1;
    const bool written = write_all(fd, bytes);
    const int reason = errno;
    if (!written && reason == EPIPE && !was_pending) {
        const timespec now{0, 0};
        while (::sigtimedwait(&pipe_signal, nullptr, &now) < 0 && errno == EINTR) {
        }
    }
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
    errno = reason;
    return written;
}

}  // namespace

void wait_for_real(int ms) {
    timespec left{ms / 1000, (ms % 1000) * 1000000L};
    while (::nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}

bool write_permitted(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return true;
    }
    return (info.st_mode & 0222) != 0 && ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

std::string open_failure_text(int error) {
    switch (error) {
    case EACCES: return "no write permission";
    case ENXIO: return "nothing reads the named pipe";
    default: return std::strerror(error);
    }
}

bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

ReplacingFile::~ReplacingFile() {
    discard();
}

bool ReplacingFile::open(const std::string& path, const RetryDelay& delay) {
    discard();
    if (path.empty() || path.back() == '/') {
        errno = EISDIR;
        return false;
    }
    if (!write_permitted(path)) {
        errno = EACCES;
        return false;
    }
    if (is_written_into(path)) {
        fd_ = open_written_into(path, delay);
        return fd_ >= 0;
    }
    path_ = file_behind(path);
    fd_ = temporary_.create(path_);
    if (fd_ < 0) {
        return false;
    }
    failed_ = ::fchmod(fd_, mode_for(path_)) != 0;
    return true;
}

bool ReplacingFile::write(std::string_view bytes) {
    if (fd_ < 0 || failed_) {
        return false;
    }
    failed_ = !(temporary_.exists() ? write_all(fd_, bytes) : write_all_into(fd_, bytes));
    return !failed_;
}

ReplaceResult ReplacingFile::commit(Durability durability) {
    if (fd_ < 0) {
        return ReplaceResult::cannot_create;
    }
    return finish(durability) ? rename_into_place() : ReplaceResult::write_failed;
}

bool ReplacingFile::finish(Durability durability) {
    if (fd_ < 0) {
        return closed_;
    }
    // Written into: a device cannot be synced.
    const bool flushed = !failed_ && (!temporary_.exists() || durability == Durability::unsynced || ::fsync(fd_) == 0);
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    closed_ = flushed && closed;
    if (!closed_) {
        const int reason = errno;
        discard();
        errno = reason;
    }
    return closed_;
}

ReplaceResult ReplacingFile::rename_into_place() {
    if (!closed_) {
        return ReplaceResult::write_failed;
    }
    closed_ = false;
    if (!temporary_.exists()) {
        return ReplaceResult::written;
    }
    const InterruptionsHeld held;
    if (::rename(temporary_.path(), path_.c_str()) != 0) {
        const int reason = errno;
        discard();
        errno = reason;
        return ReplaceResult::write_failed;
    }
    temporary_.renamed();
    return ReplaceResult::written;
}

void ReplacingFile::discard() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    temporary_.remove();
    failed_ = false;
    closed_ = false;
}

}  // namespace quib
