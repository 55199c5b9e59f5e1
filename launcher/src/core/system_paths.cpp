// The home folder, the paths from the environment and the search for the launcher's files.
#include "core/system_paths.h"

#include <pwd.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <vector>

#include "core/uCmnFunc.h"

namespace lanvrick {

QString UserHomeFolder() {
    const QString home = qEnvironmentVariable("HOME");
    if (!home.isEmpty()) {
        return home;
    }
    // Without HOME the folder would be taken from the root: the user database knows better.
    const long buffer_size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(static_cast<std::size_t>(buffer_size > 0 ? buffer_size : 16384));
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
        found->pw_dir == nullptr) {
        return QString();
    }
    return QFile::decodeName(found->pw_dir);
}

SystemPaths SystemPathsFromEnvironment() {
    SystemPaths paths;
    paths.CurrentFolder = QDir::currentPath();
    paths.ProgramFile = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg)) {
        paths.ConfigHome = xdg;
    } else if (const QString home = UserHomeFolder(); !home.isEmpty()) {
        paths.ConfigHome = home + QStringLiteral("/.config");
    }
    for (const QString& folder : qEnvironmentVariable("PATH").split(u':', Qt::SkipEmptyParts)) {
        // A relative entry would depend on where the launcher happened to start.
        if (QDir::isAbsolutePath(folder)) {
            paths.ProgramFolders.append(folder);
        }
    }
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
