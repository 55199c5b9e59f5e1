#include "platform/text_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>

namespace quib {
namespace {

struct FileCloser {
    void operator()(std::FILE* stream) const { std::fclose(stream); }
};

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

std::string host_path(std::string_view path) {
    std::string host(path);
    for (char& ch : host) {
        if (ch == '\\') {
            ch = '/';
        }
    }
    return host;
}

std::optional<std::string> read_text_file(const std::string& path, std::size_t max_bytes) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    std::unique_ptr<std::FILE, FileCloser> stream(std::fopen(path.c_str(), "rb"));
    if (!stream) {
        return std::nullopt;
    }
    std::string bytes;
    char buffer[4096];
    while (bytes.size() < max_bytes) {
        const std::size_t want = std::min(sizeof buffer, max_bytes - bytes.size());
        const std::size_t got = std::fread(buffer, 1, want, stream.get());
        bytes.append(buffer, got);
        if (got < want) {
            break;
        }
    }
    if (std::ferror(stream.get())) {
        return std::nullopt;
    }
    return bytes;
}

bool folder_exists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string folder_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

FileReplacement::FileReplacement(const std::string& path) : path_(path) {
    if (path.empty() || path.back() == '/') {
        return;
    }
    temporary_ = path + ".XXXXXX";
    fd_ = ::mkstemp(temporary_.data());
    if (fd_ >= 0 && ::fchmod(fd_, mode_for(path)) != 0) {
        failed_ = true;
    }
}

FileReplacement::~FileReplacement() { discard(); }

bool FileReplacement::write(std::string_view bytes) {
    if (fd_ < 0 || failed_ || !write_all(fd_, bytes)) {
        failed_ = true;
    }
    return !failed_;
}

bool FileReplacement::commit() {
    if (fd_ < 0) {
        return false;
    }
    const bool written = !failed_ && ::fsync(fd_) == 0;
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    if (!written || !closed || ::rename(temporary_.c_str(), path_.c_str()) != 0) {
        ::unlink(temporary_.c_str());
        return false;
    }
    return true;
}

void FileReplacement::discard() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
        ::unlink(temporary_.c_str());
    }
}

ReplaceResult replace_file(const std::string& path, std::string_view bytes) {
    FileReplacement file(path);
    if (!file.created()) {
        return ReplaceResult::cannot_create;
    }
    if (!file.write(bytes) || !file.commit()) {
        return ReplaceResult::write_failed;
    }
    return ReplaceResult::written;
}

}  // namespace quib
