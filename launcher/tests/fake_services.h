// Fakes of the runner's seams: program starter, console runner, document opener, screen.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <ostream>
#include <vector>

#include "core/process_services.h"

namespace lanvrick::test {

// These fakes stand in for the services that start programs, open documents and measure the
// screen, so a test can run the launcher's code without touching the desktop. The starter, console
// and document fakes note each call in a public list and then give an answer the test has set
// beforehand. StartedProgram is the record the starter and the console share; its equality and
// PrintTo let GoogleTest compare whole calls and print them readably when they differ.
struct StartedProgram {
    QString Program;
    QStringList Arguments;
    QString Folder;

    friend bool operator==(const StartedProgram&, const StartedProgram&) = default;
    friend void PrintTo(const StartedProgram& started, std::ostream* out) {
        *out << started.Program.toStdString() << " [" << started.Arguments.join(u'|').toStdString() << "] in "
             << started.Folder.toStdString();
    }
};

class FakeStarter : public ProgramStarter {
public:
    bool StartDetached(const QString& program, const QStringList& arguments, const QString& folder) override {
        // The call is noted before the answer, so a start that is set to fail still shows up in
        // the list.
        started.push_back({program, arguments, folder});
        return succeeds;
    }
    std::vector<StartedProgram> started;
    bool succeeds = true;
};

// Answers with `result`, after `effect` has done what the program would (such as writing
// "stdout.txt").
class FakeConsole : public ConsoleProgramRunner {
public:
    ConsoleRunResult Run(const QString& program, const QStringList& arguments, const QString& folder,
                         std::chrono::milliseconds time_limit) override {
        runs.push_back({program, arguments, folder});
        // Kept in step with `runs`: the limit at an index belongs to the run at the same index.
        time_limits.push_back(time_limit);
        // An empty std::function throws when called, hence the check. The effect runs before
        // `result` is read, so it may also change the answer.
        if (effect) {
            effect(folder);
        }
        return result;
    }
    std::vector<StartedProgram> runs;
    std::vector<std::chrono::milliseconds> time_limits;
    std::function<void(const QString& folder)> effect;
    ConsoleRunResult result = ConsoleRunResult::Exited(0);
};

class FakeDocuments : public DocumentOpener {
public:
    bool OpenDocument(const QString& path) override {
        opened.append(path);
        return succeeds;
    }
    QStringList opened;
    bool succeeds = true;
};

class FixedScreen : public ScreenInfo {
public:
    std::optional<QSize> PrimaryScreenSize() const override { return size; }
    // Left empty, it plays a machine whose screen size is unknown.
    std::optional<QSize> size;
};

}  // namespace lanvrick::test

// GoogleTest finds PrintTo by argument-dependent lookup, so it must live in the namespace of Qt's
// own types, which a Qt build may have moved out of the global one.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QStringList& list, std::ostream* out) {
    *out << '[' << list.join(QStringLiteral("|")).toStdString() << ']';
}
QT_END_NAMESPACE
