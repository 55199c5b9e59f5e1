/*
 * Checks replace_file on targets that are not plain files: a symbolic link, a named pipe and a
 * directory. Each test sets up the target in a TempFolder, replaces it, and then checks the
 * result, the kind of entry that remains and the folder listing, which would show a leftover
 * temporary file.
 */
#include "platform/replacing_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/text_files.h"
#include "tests/support/temp_folder.h"

namespace quib::test {
namespace {

// Reads the file byte for byte; one that cannot be opened gives an empty string.
std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ReplacingFile, ALinkKeepsLeadingToTheNewFile) {
    TempFolder folder;
    std::ofstream(folder.file("design.qib")) << "old";
    // The link's target is relative, so it is looked up in the folder of the link and not in the
    // current one.
    std::filesystem::create_symlink("design.qib", folder.file("link.qib"));
    ASSERT_EQ(replace_file(folder.file("link.qib"), "new"), ReplaceResult::written);
    EXPECT_TRUE(std::filesystem::is_symlink(folder.file("link.qib")));
    EXPECT_EQ(contents(folder.file("design.qib")), "new");
    EXPECT_EQ(folder.listing(), (std::vector<std::string>{"design.qib", "link.qib"}));
}

// A pipe (like /dev/stdout or /dev/null) is written into; renaming over it would leave a
// plain file where the pipe or device was.
TEST(ReplacingFile, APipeIsWrittenIntoAndStaysAPipe) {
    TempFolder folder;
    const std::string pipe = folder.file("results");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // A reader must be present before the pipe is written to. O_NONBLOCK lets this open return at
    // once, where a plain one would wait for a writer.
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_EQ(replace_file(pipe, "f,S21\n"), ReplaceResult::written);
    // The buffer starts as zeros and is longer than the six bytes expected, so the text read ends
    // in a NUL.
    char read[16] = {};
    EXPECT_EQ(::read(reader, read, sizeof read), 6);
    EXPECT_EQ(std::string(read), "f,S21\n");
    ::close(reader);
    EXPECT_TRUE(std::filesystem::is_fifo(pipe));
    EXPECT_EQ(folder.listing(), std::vector<std::string>{"results"});
}

TEST(ReplacingFile, AFailedReplaceLeavesNothingAndSaysWhy) {
    TempFolder folder;
    std::filesystem::create_directory(folder.file("sub"));
    EXPECT_EQ(replace_file(folder.file("sub"), "text"), ReplaceResult::write_failed);
    // Looked at before the folder is listed, since later library calls may change errno.
    EXPECT_EQ(errno, EISDIR);
    EXPECT_EQ(folder.listing(), std::vector<std::string>{"sub"});
}

}  // namespace
}  // namespace quib::test
