// The ways the runner reaches the system (programs, console runs, documents, screens), as seams.
#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <chrono>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace lanvrick {

// The ways the runner reaches the system, passed in so that tests can fake them.

class ProgramStarter {
public:
    virtual ~ProgramStarter() = default;
    // Starts `program` with `arguments` (no shell reads them) in `folder` (the current folder when
    // empty) and returns at once; false when it could not be started.
    virtual bool StartDetached(const QString& program, const QStringList& arguments, const QString& folder) = 0;
};

struct ConsoleRunResult {
    bool Ran = false;               // started and waited for until it ended
    std::uint32_t ExitCode = 0;     // when Ran
    std::uint32_t ErrorNumber = 0;  // the system's, when it could not be started or waited for
    QString ErrorText;              // the system's text for ErrorNumber
    QString ErrorPath;              // the file the error concerns ("stdout.txt" or the program)
    bool TimedOut = false;          // still running when the time limit passed, and ended

    static ConsoleRunResult Exited(std::uint32_t exit_code) {
        ConsoleRunResult result;
        result.Ran = true;
        result.ExitCode = exit_code;
        return result;
    }
    static ConsoleRunResult Failed(std::uint32_t error_number, QString error_text, QString error_path = {}) {
        ConsoleRunResult result;
        result.ErrorNumber = error_number;
        result.ErrorText = std::move(error_text);
        result.ErrorPath = std::move(error_path);
        return result;
    }
    static ConsoleRunResult Stopped() {
        ConsoleRunResult result;
        result.TimedOut = true;
        return result;
    }
};

class ConsoleProgramRunner {
public:
    virtual ~ConsoleProgramRunner() = default;
    // Runs `program` hidden in `folder` with its standard output in `folder`/"stdout.txt" and
    // waits for it to end; when `time_limit` passes first, it is ended (with anything it
    // started) and the result says TimedOut.
    virtual ConsoleRunResult Run(const QString& program, const QStringList& arguments, const QString& folder,
                                 std::chrono::milliseconds time_limit) = 0;
};

class DocumentOpener {
public:
    virtual ~DocumentOpener() = default;
    // Opens the file with the desktop's handler for its type; false when none took it.
    virtual bool OpenDocument(const QString& path) = 0;
};

class ScreenInfo {
public:
    virtual ~ScreenInfo() = default;
    // The primary screen's size in pixels, or nothing when there is no screen.
    virtual std::optional<QSize> PrimaryScreenSize() const = 0;
    // The areas of all screens that windows may use, in desktop coordinates; by default the
    // primary screen at the origin.
    virtual std::vector<QRect> ScreenAreas() const {
        const std::optional<QSize> primary = PrimaryScreenSize();
        return primary ? std::vector<QRect>{QRect(QPoint(0, 0), *primary)} : std::vector<QRect>{};
    }
};

}  // namespace lanvrick
