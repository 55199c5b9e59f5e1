// Programs spawned detached, or in a process group of their own and waited for within a limit.
#include "core/system_process_services.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QProcess>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <thread>
#include <vector>

#include "core/uCmnFunc.h"

extern char** environ;

namespace lanvrick {
namespace {

ConsoleRunResult Failure(int error_number, const QByteArray& path) {
    return ConsoleRunResult::Failed(static_cast<std::uint32_t>(error_number),
                                    QString::fromLocal8Bit(std::strerror(error_number)), QFile::decodeName(path));
}

// Closes the descriptor however the run ends.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

// Holds the file actions for one spawn and releases them whatever happens.
class SpawnActions {
public:
    SpawnActions() { posix_spawn_file_actions_init(&actions_); }
    ~SpawnActions() { posix_spawn_file_actions_destroy(&actions_); }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;
    posix_spawn_file_actions_t* Get() { return &actions_; }

private:
    posix_spawn_file_actions_t actions_{};
};

// Holds the attributes for one spawn: the child leads a process group of its own, so that it can
// be ended together with whatever it started.
class SpawnAttributes {
public:
    SpawnAttributes() {
        posix_spawnattr_init(&attributes_);
        posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attributes_, 0);
    }
    ~SpawnAttributes() { posix_spawnattr_destroy(&attributes_); }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;
    posix_spawnattr_t* Get() { return &attributes_; }

private:
    posix_spawnattr_t attributes_{};
};

enum class WaitOutcome { Ended, TimedOut, Failed };

// Waits for `child` until `time_limit` has passed, polling, as there is no wait with a time limit
// for one child; a child still running then is killed with its group and collected.
WaitOutcome WaitWithin(pid_t child, std::chrono::milliseconds time_limit, int& status) {
    const auto deadline = std::chrono::steady_clock::now() + time_limit;
    for (;;) {
        const pid_t ended = ::waitpid(child, &status, WNOHANG);
        if (ended == child) {
            return WaitOutcome::Ended;
        }
        if (ended < 0 && errno != EINTR) {
            return WaitOutcome::Failed;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ::kill(-child, SIGKILL);
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WaitOutcome::TimedOut;
}

}  // namespace

// The program gets no terminal of the launcher's: output into a pipe whose reader has gone would
// end it, and a started program must outlive whatever started the launcher.
bool SystemProgramStarter::StartDetached(const QString& program, const QStringList& arguments, const QString& folder) {
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(folder);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    return process.startDetached();
}

ConsoleRunResult SystemConsoleRunner::Run(const QString& program, const QStringList& arguments, const QString& folder,
                                          std::chrono::milliseconds time_limit) {
    const QByteArray program_bytes = QFile::encodeName(program);
    const QByteArray output_path = QFile::encodeName(
        (folder.isEmpty() ? QString() : IncludeTrailingPathDelimiter(folder)) + QStringLiteral("stdout.txt"));
    const QByteArray folder_bytes = QFile::encodeName(folder);
    std::vector<QByteArray> argument_bytes;
    for (const QString& argument : arguments) {
        argument_bytes.push_back(argument.toLocal8Bit());
    }
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program_bytes.constData()));
    for (QByteArray& argument : argument_bytes) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);

    // Opened here rather than in the child, so that a failure can name the file. Not blocking, so
    // that a pipe without a reader fails at once instead of waiting for one.
    const FileDescriptor output(
        ::open(output_path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0666));
    if (output.Get() < 0) {
        return Failure(errno, output_path);
    }
    ::fcntl(output.Get(), F_SETFL, ::fcntl(output.Get(), F_GETFL) & ~O_NONBLOCK);
    SpawnActions actions;
    int error = posix_spawn_file_actions_addopen(actions.Get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (error == 0) {
        error = posix_spawn_file_actions_adddup2(actions.Get(), output.Get(), STDOUT_FILENO);
    }
    if (error == 0 && !folder.isEmpty()) {
        error = posix_spawn_file_actions_addchdir_np(actions.Get(), folder_bytes.constData());
    }
    SpawnAttributes attributes;
    pid_t child = 0;
    if (error == 0) {
        error = posix_spawn(&child, program_bytes.constData(), actions.Get(), attributes.Get(), argv.data(), environ);
    }
    if (error != 0) {
        return Failure(error, program_bytes);
    }
    int status = 0;
    switch (WaitWithin(child, time_limit, status)) {
    case WaitOutcome::Ended: break;
    case WaitOutcome::TimedOut: return ConsoleRunResult::Stopped();
    case WaitOutcome::Failed: return Failure(errno, program_bytes);
    }
    // A program ended by a signal gets the exit code a shell would report for it.
    const int exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return ConsoleRunResult::Exited(static_cast<std::uint32_t>(exit_code));
}

}  // namespace lanvrick
