// Where the launcher looks for its files, passed in so that tests choose every folder.
#pragma once

#include <QString>
#include <QStringList>

namespace lanvrick {

// Where the launcher looks for its files. Passed in, so tests choose every folder.
struct SystemPaths {
    QString CurrentFolder;       // absolute, no trailing separator
    QString ProgramFile;         // absolute path of the launcher's executable
    QString ConfigHome;          // base of the per-user configuration folders; empty when unknown
    QStringList ProgramFolders;  // where a program named without a folder is looked for, in order
};

// The user's home folder: $HOME when it is set and not empty, else the one the user database
// gives for the process's user; empty when neither names one.
QString UserHomeFolder();

// The process's current folder, its executable, $XDG_CONFIG_HOME (or ~/.config when that is
// unset, empty or relative, as the XDG rules say; nothing when there is no home folder either)
// and the folders of $PATH followed by /usr/bin and /usr/games, where Debian puts DOSBox.
SystemPaths SystemPathsFromEnvironment();

// The per-user folder of the catalogue and the settings, with its trailing separator.
QString PerUserFolder(const SystemPaths& paths);

// The launcher's search for one of its files: `file_name` in the current folder, else
// `beside_program` when it exists, else `file_name` in the per-user folder, which is created
// (all missing levels) although the file itself waits for the first save.
QString LocateLauncherFile(const SystemPaths& paths, const QString& file_name, const QString& beside_program);

}  // namespace lanvrick
