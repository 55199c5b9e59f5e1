// Reading and replacing the program's files, and the rules of paths, folders and extensions.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/replacing_file.h"

namespace quib {

// A program path to the host's form: DOS backslashes become the host's separator.
std::string host_path(std::string_view path);

// The bytes of a regular file, at most max_bytes of them; nothing when it cannot be read.
std::optional<std::string> read_text_file(const std::string& path, std::size_t max_bytes);

// Writes the bytes to a new file in the target's folder, flushes it to the disk and only
// then renames it over the target, so a failure at any step leaves the old file as it was.
// A named pipe is written into once a reader comes, tried with the delay between.
ReplaceResult replace_file(const std::string& path, std::string_view bytes, const RetryDelay& delay);

// One file of a set replaced together.
struct FileBytes {
    std::string path;
    std::string bytes;
};

// Replaces the files as one: each is written beside its target (and flushed to the disk when
// synced), and only when every one is complete are they renamed over their targets, in order.
// A failure before the renames leaves every old file as it was; cannot_create when one cannot
// be created (nothing is written then).
ReplaceResult replace_files(const std::vector<FileBytes>& files, Durability durability, const RetryDelay& delay);

bool folder_exists(const std::string& path);

// The folder that holds the file named by path ("." for a bare name).
std::string folder_of(const std::string& path);

// The file's own name, after the last separator of its path (either kind): a folder's name
// may hold a dot.
std::string_view own_name(std::string_view path);

// Appends the extension (".qib", ".dev", ...) when the file's own name has no dot.
void add_extension_when_none(std::string& path, std::string_view extension);

}  // namespace quib
