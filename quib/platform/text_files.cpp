// Text files read and replaced, and the file-name helpers every reader and writer shares.
#include "platform/text_files.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace quib {
namespace {

// Reads files into memory, replaces them through ReplacingFile, and takes paths apart into folder
// and name. replace_file opens, writes and commits one file in a single pass. replace_files splits
// the commit into finish and rename_into_place, so that no rename starts until the whole set has
// been written and finished. Most path helpers work on the string alone; folder_exists and
// read_text_file ask the file system.
struct FileCloser {
    void operator()(std::FILE* stream) const { std::fclose(stream); }
};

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
    // The check comes before fopen because opening a named pipe for reading would wait for a
    // writer.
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
        // The last request shrinks to what the limit leaves: with max_bytes 5000 the loop asks for
        // 4096 bytes, then 904. A longer file is cut there, with no sign to the caller.
        const std::size_t want = std::min(sizeof buffer, max_bytes - bytes.size());
        const std::size_t got = std::fread(buffer, 1, want, stream.get());
        bytes.append(buffer, got);
        // A short count means end of file or a read error; ferror after the loop tells them apart.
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
    // For "/a" the cut at slash 0 would give an empty string, so the root is named outright.
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string_view own_name(std::string_view path) {
    const std::size_t separator = path.find_last_of("/\\");
    return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

void add_extension_when_none(std::string& path, std::string_view extension) {
    // In "v1.2/plan" only "plan" is searched, so the folder's dot does not keep the extension off.
    if (own_name(path).find('.') == std::string_view::npos) {
        path.append(extension);
    }
}

ReplaceResult replace_file(const std::string& path, std::string_view bytes, const RetryDelay& delay) {
    ReplacingFile file;
    if (!file.open(path, delay)) {
        return ReplaceResult::cannot_create;
    }
    file.write(bytes);
    return file.commit(Durability::synced);
}

ReplaceResult replace_files(const std::vector<FileBytes>& files, Durability durability, const RetryDelay& delay) {
    std::vector<ReplacingFile> replacing(files.size());
    for (std::size_t k = 0; k < files.size(); ++k) {
        if (!replacing[k].open(files[k].path, delay)) {
            return ReplaceResult::cannot_create;
        }
    }
    for (std::size_t k = 0; k < files.size(); ++k) {
        if (!replacing[k].write(files[k].bytes) || !replacing[k].finish(durability)) {
            return ReplaceResult::write_failed;
        }
    }
    // An interruption waits until the whole set is in place, so it never ends the program
    // with half of the set new.
    const InterruptionsHeld held;
    for (ReplacingFile& file : replacing) {
        if (file.rename_into_place() != ReplaceResult::written) {
            return ReplaceResult::write_failed;
        }
    }
    return ReplaceResult::written;
}

}  // namespace quib
