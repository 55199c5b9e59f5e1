// Writing a file beside its target and renaming it into place, safely for every kind of target.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/temporary_files.h"

namespace quib {

enum class ReplaceResult { written, cannot_create, write_failed };

// Whether the new file is flushed to the disk before it replaces the old one. A design the
// user saved must survive a power cut; a result that can be computed again need not wait.
enum class Durability { synced, unsynced };

// Writes every byte to the descriptor, going on after an interruption; false on an error.
bool write_all(int fd, std::string_view bytes);

// What a writer does between its tries to open a named pipe that nobody reads yet: the
// program's clock where it has one (headless, a virtual one), else a real wait.
using RetryDelay = std::function<void(int ms)>;
void wait_for_real(int ms);
inline constexpr int pipe_open_tries = 10;
inline constexpr int pipe_retry_ms = 1000;

// Whether the file may be written to. Root passes every permission test, so a file without
// any write bit is refused on its mode, for root as well. Nothing there is no refusal.
bool write_permitted(const std::string& path);

// Why open failed, in the program's words.
std::string open_failure_text(int error);

// A file written in pieces beside its target and renamed over it only by commit, so that a
// failure at any step, an interruption, or an object dropped uncommitted leaves the old file
// as it was. A link keeps leading to the new file; a device, pipe or terminal is written into
// instead. A target without write permission is never replaced.
class ReplacingFile {
public:
    ReplacingFile() = default;
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Creates the temporary file in the target's folder, or opens the device or pipe without
    // waiting (a pipe nobody reads is tried pipe_open_tries times, the delay between); false
    // with errno when it cannot: EACCES for a target without write permission, ENXIO for a
    // pipe that found no reader.
    bool open(const std::string& path, const RetryDelay& delay = wait_for_real);
    // False once any write has failed (later writes are then skipped).
    bool write(std::string_view bytes);
    // Flushes (when synced), closes and renames into place; the temporary file is removed on
    // failure, and errno says why.
    ReplaceResult commit(Durability durability);
    // The first half of commit, for files that replace theirs together: flushes (when
    // synced) and closes, leaving the complete file beside its target; false (the temporary
    // removed) on failure, and errno says why.
    bool finish(Durability durability);
    // The second half: renames the finished file over its target.
    ReplaceResult rename_into_place();
    // Closes and removes the temporary file; the target is left as it was.
    void discard();

private:
    std::string path_;
    TemporaryFile temporary_;
    int fd_ = -1;
    bool failed_ = false;
    bool closed_ = false;  // finished: complete, closed, not yet renamed
};

}  // namespace quib
