// The real program starter and console runner behind the runner's seams.
#pragma once

#include "core/process_services.h"

namespace lanvrick {

// Starts a program as its own process, with nothing waiting for it and its input and output
// going nowhere.
class SystemProgramStarter : public ProgramStarter {
public:
    bool StartDetached(const QString& program, const QStringList& arguments, const QString& folder) override;
};

// Runs a program in a process group of its own with its input from /dev/null and its output in
// "stdout.txt", and waits for it within the time limit.
class SystemConsoleRunner : public ConsoleProgramRunner {
public:
    ConsoleRunResult Run(const QString& program, const QStringList& arguments, const QString& folder,
                         std::chrono::milliseconds time_limit) override;
};

}  // namespace lanvrick
