/*
 * Reads the launcher's folders from the running process and derives the per-user folder from them.
 */
#include "system_paths.h"

#include <QDir>
#include <QFileInfo>

#include "uCmnFunc.h"

namespace lanvrick {

SystemPaths SystemPathsFromEnvironment() {
    SystemPaths paths;
    paths.CurrentFolder = QDir::currentPath();
    // The kernel keeps this link to the running executable, so the path depends neither on argv[0]
    // nor on the current folder.
    paths.ProgramFile = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    paths.ConfigHome =
        (!xdg.isEmpty() && QDir::isAbsolutePath(xdg)) ? xdg : QDir::homePath() + QStringLiteral("/.config");
    return paths;
}

QString PerUserFolder(const SystemPaths& paths) {
    return IncludeTrailingPathDelimiter(paths.ConfigHome) + QStringLiteral("Quendar/Lanvrick/");
}

}  // namespace lanvrick
