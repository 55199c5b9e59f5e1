#include "platform/replacing_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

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
    path_ = path;
    temporary_ = path + ".XXXXXX";
    fd_ = ::mkstemp(temporary_.data());
    if (fd_ < 0) {
        temporary_.clear();
        return false;
    }
    failed_ = ::fchmod(fd_, mode_for(path)) != 0;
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
    const bool flushed = !failed_ && (durability == Durability::unsynced || ::fsync(fd_) == 0);
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    if (!flushed || !closed || ::rename(temporary_.c_str(), path_.c_str()) != 0) {
        discard();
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
