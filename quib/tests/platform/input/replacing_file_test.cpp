// Replacing files: links kept, pipes written into, failures leaving nothing behind.
#include "platform/replacing_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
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
    std::filesystem::create_symlink("design.qib", folder.file("link.qib"));
    ASSERT_EQ(replace_file(folder.file("link.qib"), "new", wait_for_real), ReplaceResult::written);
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
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_EQ(replace_file(pipe, "f,S21\n", wait_for_real), ReplaceResult::written);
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
    EXPECT_EQ(replace_file(folder.file("sub"), "text", wait_for_real), ReplaceResult::write_failed);
    EXPECT_EQ(errno, EISDIR);
    EXPECT_EQ(folder.listing(), std::vector<std::string>{"sub"});
}

// A reader that comes within the tries gets the data: here it opens the pipe during the
// writer's third wait, on the writer's own clock, so no real time passes.
TEST(ReplacingFile, APipeReaderThatComesWithinTheTriesGetsTheData) {
    TempFolder folder;
    const std::string pipe = folder.file("results");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    int reader = -1;
    int waits = 0;
    const RetryDelay delay = [&](int ms) {
        EXPECT_EQ(ms, 1000);
        if (++waits == 3) {
            reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
        }
    };
    EXPECT_EQ(replace_file(pipe, "f,S21\n", delay), ReplaceResult::written);
    EXPECT_EQ(waits, 3);
    ASSERT_GE(reader, 0);
    char read[16] = {};
    EXPECT_EQ(::read(reader, read, sizeof read), 6);
    ::close(reader);

    waits = 0;
    EXPECT_EQ(replace_file(pipe, "lost", [&](int) { ++waits; }), ReplaceResult::cannot_create);
    EXPECT_EQ(errno, ENXIO);
    EXPECT_EQ(waits, 9) << "ten tries, a wait between each two";
}

// A reader that goes away while the pipe is written makes the write fail: the program lives on
// (a SIGPIPE would end it and lose the design in the window) and nothing is left pending.
TEST(ReplacingFile, APipeWhoseReaderWentAwayFailsTheWriteAndEndsNothing) {
    ASSERT_EQ(std::signal(SIGPIPE, SIG_DFL), SIG_DFL);
    TempFolder folder;
    const std::string pipe = folder.file("results");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    ReplacingFile file;
    ASSERT_TRUE(file.open(pipe));
    ::close(reader);
    EXPECT_FALSE(file.write("f,S21\n"));
    EXPECT_EQ(file.commit(Durability::unsynced), ReplaceResult::write_failed);
    sigset_t pending;
    sigpending(&pending);
    EXPECT_EQ(sigismember(&pending, SIGPIPE), 0);
    EXPECT_EQ(std::signal(SIGPIPE, SIG_DFL), SIG_DFL) << "a broken pipe is left as it was";
}

// How a child writing a file ended: the signal that ended it, or 0 for an exit.
int ending_signal(pid_t child) {
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

// An interruption while the file is being written removes the temporary, leaves the target,
// and ends the program by that same signal (a shell then reports 130, 143 or 129). A signal
// ignored on purpose stays ignored, and once the file is in place the signals are as before.
TEST(ReplacingFile, AnInterruptionRemovesTheTemporaryAndEndsByTheSameSignal) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        TempFolder folder;
        const std::string target = folder.file("design.qib");
        std::ofstream(target) << "old";
        const pid_t child = ::fork();
        if (child == 0) {
            ReplacingFile file;
            const bool opened = file.open(target) && file.write("half of the new design");
            std::raise(signal);
            ::_exit(opened ? 0 : 1);
        }
        EXPECT_EQ(ending_signal(child), signal);
        EXPECT_EQ(contents(target), "old");
        EXPECT_EQ(folder.listing(), std::vector<std::string>{"design.qib"});
    }

    TempFolder folder;
    const std::string target = folder.file("design.qib");
    const pid_t child = ::fork();
    if (child == 0) {
        std::signal(SIGHUP, SIG_IGN);
        ReplacingFile file;
        const bool opened = file.open(target) && file.write("new");
        std::raise(SIGHUP);
        const bool written = opened && file.commit(Durability::unsynced) == ReplaceResult::written;
        struct sigaction after {};
        ::sigaction(SIGTERM, nullptr, &after);
        ::_exit(written && after.sa_handler == SIG_DFL ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(contents(target), "new");
    EXPECT_EQ(folder.listing(), std::vector<std::string>{"design.qib"});
}

// The temporary's name says whose it is, and matches no file a user would name so.
TEST(ReplacingFile, TheTemporaryIsNamedAfterTheTargetAndTheProcess) {
    TempFolder folder;
    const std::string target = folder.file("r.csv");
    ReplacingFile file;
    ASSERT_TRUE(file.open(target));
    const std::vector<std::string> names = folder.listing();
    ASSERT_EQ(names.size(), 1u);
    const std::string prefix = "r.csv.quib-tmp-" + std::to_string(::getpid()) + "-";
    EXPECT_TRUE(names[0].starts_with(prefix)) << names[0];
    EXPECT_EQ(names[0].size(), prefix.size() + 6) << names[0];
}

}  // namespace
}  // namespace quib::test
