/*
 * Gathers the folders the launcher works with from its process and environment, and uses them to
 * find its files. SystemPathsFromEnvironment fills the record once; the other functions take
 * folders from that record alone, and LocateLauncherFile returns a path whether or not the file
 * exists yet.
 */
#include "core/system_paths.h"

#include <QDir>
#include <QFileInfo>

#include "core/uCmnFunc.h"

namespace lanvrick {

SystemPaths SystemPathsFromEnvironment() {
    SystemPaths paths;
    paths.CurrentFolder = QDir::currentPath();
    // On Linux this link leads to the running executable, however the program was called.
    paths.ProgramFile = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    paths.ConfigHome =
        (!xdg.isEmpty() && QDir::isAbsolutePath(xdg)) ? xdg : QDir::homePath() + QStringLiteral("/.config");
    for (const QString& folder : qEnvironmentVariable("PATH").split(u':', Qt::SkipEmptyParts)) {
        // A relative entry would depend on where the launcher happened to start.
        if (QDir::isAbsolutePath(folder)) {
            paths.ProgramFolders.append(folder);
        }
    }
    // Placed last, so a program found in a $PATH folder wins, and still present when $PATH is
    // unset.
    paths.ProgramFolders.append({QStringLiteral("/usr/bin"), QStringLiteral("/usr/games")});
    return paths;
}

QString PerUserFolder(const SystemPaths& paths) {
    return IncludeTrailingPathDelimiter(paths.ConfigHome) + QStringLiteral("Quendar/Lanvrick/");
}

QString LocateLauncherFile(const SystemPaths& paths, const QString& file_name, const QString& beside_program) {
    const QString in_current_folder = IncludeTrailingPathDelimiter(paths.CurrentFolder) + file_name;
    if (FileExists(in_current_folder)) {
        return in_current_folder;
    }
    if (FileExists(beside_program)) {
        return beside_program;
    }
    // A folder that cannot be made shows when the file is first saved.
    const QString per_user = PerUserFolder(paths);
    ForceDirectories(per_user);
    return per_user + file_name;
}

}  // namespace lanvrick
