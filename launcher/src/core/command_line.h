// The launcher's command line (--list, --run, --help, --version) and its exit codes.
#pragma once

#include <QStringList>
#include <ostream>

#include "core/dosbox_runner.h"
#include "core/system_paths.h"

namespace lanvrick {

// Exit codes of the command line.
enum class ExitCode { Done = 0, Failed = 1, Usage = 2 };

// `lanvrick --list`, `--run NAME`, `--help` and `--version` (`arguments` without the program's name): the
// catalogue and the settings are found and checked as the window does it; listings go to `out`,
// message boxes and complaints to `err`.
ExitCode RunCommandLine(const QStringList& arguments, const SystemPaths& paths, ProgramStarter& starter,
                        ConsoleProgramRunner& console, DocumentOpener& documents, std::ostream& out, std::ostream& err);

}  // namespace lanvrick
