#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quib {

// A program path to the host's form: DOS backslashes become the host's separator.
std::string host_path(std::string_view path);

// The bytes of a regular file, at most max_bytes of them; nothing when it cannot be read.
std::optional<std::string> read_text_file(const std::string& path, std::size_t max_bytes);

enum class ReplaceResult { written, cannot_create, write_failed };

// A new file in the target's folder that takes the target's place only when it is complete:
// commit flushes it to the disk and renames it over the target. Until then, and whenever a
// step fails, the old file stays as it was; an uncommitted file is removed.
class FileReplacement {
public:
    explicit FileReplacement(const std::string& path);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // False when the new file could not be made (no such folder, no permission, a bad name).
    bool created() const { return fd_ >= 0; }
    bool write(std::string_view bytes);
    bool commit();

private:
    void discard();

    std::string path_;
    std::string temporary_;
    int fd_ = -1;
    bool failed_ = false;
};

// Writes the bytes to a new file in the target's folder, flushes it to the disk and only
// then renames it over the target, so a failure at any step leaves the old file as it was.
ReplaceResult replace_file(const std::string& path, std::string_view bytes);

bool folder_exists(const std::string& path);

// The folder that holds the file named by path ("." for a bare name).
std::string folder_of(const std::string& path);

}  // namespace quib
