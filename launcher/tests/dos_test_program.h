// Tiny DOS .COM programs for the real runs, and the DOSBox processes a test started.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace lanvrick::test {

// What the DOS program of DOSProgram() writes into OUT.TXT of its folder before it ends.
extern const QByteArray kDOSProgramOutput;

// A tiny DOS .COM program that creates OUT.TXT in the current folder and writes
// kDOSProgramOutput into it.
QByteArray DOSProgram();

// A tiny DOS .COM program that creates OUT.TXT in the current folder and writes its command tail
// into it: the characters after its name as DOS keeps them, the blank before them included.
QByteArray DOSCommandTailProgram();

// The processes whose working folder is `folder`: how a test finds the DOSBox it started.
QList<qint64> ProcessesWorkingIn(const QString& folder);

// Waits up to `timeout_ms` for the processes working in `folder` to end, then kills any left;
// true when none had to be killed.
bool AwaitProcessesEnding(const QString& folder, int timeout_ms);

}  // namespace lanvrick::test
