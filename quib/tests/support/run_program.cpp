// A program run as a child with its input from an unlinked file and its output collected.
#include "tests/support/run_program.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string_view>

namespace quib::test {
namespace {

// Runs a child by fork and execv with its standard streams redirected: input comes from a file
// filled beforehand, output and errors go into two pipes. The parent polls both pipes until each
// has ended or the time limit passes, then reaps the child and works out the exit code. A read
// that adds nothing to the string is how the loop learns that a stream has ended.
void drain(int fd, std::string& into) {
    char buffer[4096];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n > 0) {
        into.append(buffer, static_cast<std::size_t>(n));
    }
}

// The standard input as an unlinked file: a program that ends before reading all of it (which
// is what some tests check) can then never end the test by a broken pipe, nor block it.
int input_file(const std::string& text) {
    std::FILE* file = std::tmpfile();
    if (file == nullptr) {
        return -1;
    }
    // The duplicate descriptor keeps the unlinked file alive after fclose, which would otherwise
    // delete it.
    const int fd = dup(fileno(file));
    std::fclose(file);
    if (fd < 0) {
        return -1;
    }
    std::string_view left(text);
    while (!left.empty()) {
        // write may take fewer bytes than offered, so the rest goes round again.
        const ssize_t n = write(fd, left.data(), left.size());
        if (n <= 0) {
            close(fd);
            return -1;
        }
        left.remove_prefix(static_cast<std::size_t>(n));
    }
    // The child inherits this file offset; without the rewind it would start at the end and read
    // nothing.
    lseek(fd, 0, SEEK_SET);
    return fd;
}

}  // namespace

ProgramRun run_program(const std::string& program, const std::vector<std::string>& arguments,
                       const RunOptions& options) {
    const int input = input_file(options.standard_input);
    int out_pipe[2];
    int err_pipe[2];
    ProgramRun run;
    if (input < 0 || pipe(out_pipe) != 0 || pipe(err_pipe) != 0) {
        return run;
    }
    const pid_t child = fork();
    if (child == 0) {
        dup2(input, 0);
        dup2(out_pipe[1], 1);
        dup2(err_pipe[1], 2);
        for (int fd : {input, out_pipe[0], out_pipe[1], err_pipe[0], err_pipe[1]}) {
            close(fd);
        }
        // The folder changes before execv, so a relative program path is resolved from the working
        // folder.
        if (!options.working_folder.empty() && chdir(options.working_folder.c_str()) != 0) {
            _exit(127);
        }
        if (options.without_display) {
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
        }
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and stdio buffers copied
        // from the parent by fork.
        _exit(127);
    }
    close(input);
    // While the parent held a write end, that pipe could never report its end and the loop would
    // run into the time limit.
    close(out_pipe[1]);
    close(err_pipe[1]);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(options.time_limit_s);
    pollfd fds[2] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
    int open_streams = 2;
    bool timed_out = false;
    while (open_streams > 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            timed_out = true;
            kill(child, SIGKILL);
            break;
        }
        // The 100 ms limit brings the loop back to the deadline check even when the child writes
        // nothing.
        if (poll(fds, 2, 100) <= 0) {
            continue;
        }
        for (pollfd& fd : fds) {
            if (fd.fd >= 0 && (fd.revents & (POLLIN | POLLHUP)) != 0) {
                std::string& into = &fd == &fds[0] ? run.standard_output : run.standard_error;
                const std::size_t before = into.size();
                drain(fd.fd, into);
                if (into.size() == before) {
                    close(fd.fd);
                    // poll skips negative descriptors, so the other stream can go on alone.
                    fd.fd = -1;
                    --open_streams;
                }
            }
        }
    }
    for (pollfd& fd : fds) {
        if (fd.fd >= 0) {
            close(fd.fd);
        }
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child that exits with 3 gives 3; one ended by a signal or by the time limit gives −1.
    run.exit_code = !timed_out && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// "a\n\nb\n" gives "a", "" and "b": the last line end adds no empty line.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

}  // namespace quib::test
