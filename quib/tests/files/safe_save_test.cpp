// Saving: the name asked, read-only folders, a full disk, missing folders, free space.
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "files/circuit_file.h"
#include "tests/files/file_fixture.h"

namespace quib::test {
namespace {

// Saving answers the prompt with the given name.
class SafeSave : public FileTest {
protected:
    // The hook reads `answer` when the prompt appears, so a test sets it after construction and
    // before saving. The two prompt lines are joined with a bar into `asked`.
    SafeSave() {
        start_with_board();
        state->hooks.ask = [this](ProgramState&, std::string_view line1, std::string_view line2) {
            asked = std::string(line1) + "|" + std::string(line2);
            return answer;
        };
    }

    // Runs the save in a child process, which can lose its rights or be limited in file size
    // without touching this one; returns the messages the child showed.
    std::string save_in_child(bool drop_rights, rlim_t file_size_limit) {
        int pipe_ends[2];
        EXPECT_EQ(::pipe(pipe_ends), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(pipe_ends[0]);
            // Crossing the file size limit raises SIGXFSZ, which would kill the child by default.
            // Ignored, it turns into a failed write that the save itself has to handle, as on a
            // full disk.
            std::signal(SIGXFSZ, SIG_IGN);
            if (file_size_limit != RLIM_INFINITY) {
                const rlimit limit{file_size_limit, file_size_limit};
                ::setrlimit(RLIMIT_FSIZE, &limit);
            }
            // Root passes over permission bits, so a child running as root must change its user id
            // before a read-only folder can refuse it. If that fails, exit code 2 fails the
            // parent's check.
            if (drop_rights && ::geteuid() == 0 && ::setuid(65534) != 0) {
                ::_exit(2);
            }
            // The child starts with a copy of this process's messages; clearing it leaves just
            // those of the save.
            shown.clear();
            save_circuit_file(*state, file);
            // The child's memory is its own, so the text must travel through the pipe, which the
            // file size limit does not touch. `_exit` then skips the exit handlers and stream
            // flushing inherited from the test program.
            const ssize_t written = ::write(pipe_ends[1], shown.data(), shown.size());
            ::_exit(written == static_cast<ssize_t>(shown.size()) ? 0 : 1);
        }
        ::close(pipe_ends[1]);
        std::string messages;
        char buffer[256];
        ssize_t got = 0;
        // The read returns 0 once no write end is open, which is why the parent closed its own
        // copy first. Reading before `waitpid` also keeps a child with much to say from blocking
        // on a full pipe.
        while ((got = ::read(pipe_ends[0], buffer, sizeof buffer)) > 0) {
            messages.append(buffer, static_cast<std::size_t>(got));
        }
        ::close(pipe_ends[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        return messages;
    }

    std::string answer;
    std::string asked;
};

TEST_F(SafeSave, WritesTheAnswerWithTheExtension) {
    answer = "filter";
    save_circuit_file(*state, file);
    EXPECT_EQ(asked, "File to save:|<start.qib>");
    EXPECT_EQ(contents_of("filter.qib"), saved_text());
    EXPECT_EQ(file.current_file_name, "filter.qib");
    // The exact listing also shows that the save leaves no helper file behind.
    EXPECT_EQ(folder.listing(), (std::vector<std::string>{"data", "filter.qib", "start.qib"}));
}

TEST_F(SafeSave, EmptyAnswerSavesUnderTheCurrentName) {
    answer = "";
    state->parts[0].text.assign("a x 5");
    save_circuit_file(*state, file);
    // The row's label is not saved: "a x 5" in memory becomes the line "x 5".
    EXPECT_NE(contents_of("start.qib").find("\r\nx 5\r\n"), std::string::npos);
}

TEST_F(SafeSave, ReadOnlyFolderKeepsTheOldFile) {
    std::filesystem::create_directory("locked");
    write_bytes("locked/old.qib", "old design\r\n");
    // The working folder stays open to the child, so only the target's folder refuses it.
    ::chmod(folder.file("").c_str(), 0755);
    ::chmod("locked", 0555);
    answer = "locked/old.qib";
    const std::string messages = save_in_child(true, RLIM_INFINITY);
    ::chmod("locked", 0755);
    EXPECT_EQ(messages, "Invalid filename||\n");
    EXPECT_EQ(contents_of("locked/old.qib"), "old design\r\n");
    EXPECT_EQ(std::filesystem::directory_iterator("locked")->path().filename(), "old.qib");
}

TEST_F(SafeSave, FullDiskKeepsTheOldFile) {
    write_bytes("old.qib", "old design\r\n");
    // Slots count from 1. A saved key line such as "  97   1  a" takes 13 bytes with its line end,
    // so 1999 of them need about 26,000 bytes, far beyond the 4096 allowed below.
    for (int k = 1; k <= 1999; ++k) {
        state->key_log[static_cast<std::size_t>(k)] = KeyLogEntry{'a', 1};
    }
    state->key_log_count = 1999;
    answer = "old.qib";
    const std::string messages = save_in_child(false, 4096);
    EXPECT_EQ(messages, "|Full or bad disk|\n");
    EXPECT_EQ(contents_of("old.qib"), "old design\r\n");
    // Neither a partly written file nor a helper file may remain after the failure.
    EXPECT_EQ(folder.listing(), (std::vector<std::string>{"data", "old.qib", "start.qib"}));
}

TEST_F(SafeSave, MissingFolderIsAnInvalidName) {
    answer = "no/such/folder/x.qib";
    save_circuit_file(*state, file);
    EXPECT_EQ(shown, "Invalid filename||\n");
}

TEST_F(SafeSave, FreeSpaceIsAskedOfTheTargetsFolder) {
    // A folder that exists reports some space, while a missing one reports 0 instead of the space
    // of the working folder.
    EXPECT_GT(state->platform.dos.free_disk_bytes(folder.file("data")), 0u);
    EXPECT_EQ(state->platform.dos.free_disk_bytes(folder.file("missing")), 0u);
}

}  // namespace
}  // namespace quib::test
