#include "platform/replacing_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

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

}  // namespace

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

bool ReplacingFile::open(const std::string& path) {
    discard();
    if (path.empty() || path.back() == '/') {
        return false;
    }
    if (is_written_into(path)) {
        fd_ = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
        return fd_ >= 0;
    }
    path_ = file_behind(path);
    temporary_ = path_ + ".XXXXXX";
    fd_ = ::mkstemp(temporary_.data());
    if (fd_ < 0) {
        temporary_.clear();
        return false;
    }
    failed_ = ::fchmod(fd_, mode_for(path_)) != 0;
    return true;
}

bool ReplacingFile::write(std::string_view bytes) {
    if (fd_ < 0 || failed_) {
        return false;
    }
    failed_ = !write_all(fd_, bytes);
    return !failed_;
}

ReplaceResult ReplacingFile::commit(Durability durability) {
    if (fd_ < 0) {
        return ReplaceResult::cannot_create;
    }
    if (temporary_.empty()) {  // written into: a device cannot be synced
        const bool closed = ::close(fd_) == 0;
        fd_ = -1;
        return !failed_ && closed ? ReplaceResult::written : ReplaceResult::write_failed;
    }
    const bool flushed = !failed_ && (durability == Durability::unsynced || ::fsync(fd_) == 0);
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    if (!flushed || !closed || ::rename(temporary_.c_str(), path_.c_str()) != 0) {
        const int reason = errno;
        discard();
        errno = reason;
        return ReplaceResult::write_failed;
    }
    temporary_.clear();
    return ReplaceResult::written;
}

void ReplacingFile::discard() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        temporary_.clear();
    }
    failed_ = false;
}

}  // namespace quib
