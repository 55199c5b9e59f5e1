#pragma once

#include <QString>

namespace lanvrick {

// Where the launcher looks for its files. Passed in, so tests choose every folder.
struct SystemPaths {
    QString CurrentFolder;  // absolute, no trailing separator
    QString ProgramFile;    // absolute path of the launcher's executable
    QString ConfigHome;     // base of the per-user configuration folders
};

// The process's current folder, its executable and $XDG_CONFIG_HOME (or ~/.config when that
// is unset, empty or relative, as the XDG rules say).
SystemPaths SystemPathsFromEnvironment();

// The per-user folder of the catalogue and the settings, with its trailing separator.
QString PerUserFolder(const SystemPaths& paths);

}  // namespace lanvrick
