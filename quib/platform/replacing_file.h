#pragma once

#include <string>
#include <string_view>

namespace quib {

enum class ReplaceResult { written, cannot_create, write_failed };

// Whether the new file is flushed to the disk before it replaces the old one. A design the
// user saved must survive a power cut; a result that can be computed again need not wait.
enum class Durability { synced, unsynced };

// Writes every byte to the descriptor, going on after an interruption; false on an error.
bool write_all(int fd, std::string_view bytes);

// A file written in pieces beside its target and renamed over it only by commit, so that a
// failure at any step, or an object dropped uncommitted, leaves the old file as it was. A link
// keeps leading to the new file; a device, pipe or terminal is written into instead.
class ReplacingFile {
public:
    ReplacingFile() = default;
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Creates the temporary file in the target's folder; false when it cannot.
    bool open(const std::string& path);
    // False once any write has failed (later writes are then skipped).
    bool write(std::string_view bytes);
    // Flushes (when synced), closes and renames into place; the temporary file is removed on
    // failure, and errno says why.
    ReplaceResult commit(Durability durability);
    // Closes and removes the temporary file; the target is left as it was.
    void discard();

private:
    std::string path_;
    std::string temporary_;
    int fd_ = -1;
    bool failed_ = false;
};

}  // namespace quib
