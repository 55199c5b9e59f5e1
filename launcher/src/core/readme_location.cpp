// The readme found beside the program or in the installed share folder.
#include "core/readme_location.h"

#include <QDir>

#include "core/uCmnFunc.h"

namespace lanvrick {

QString ReadmePath(const QString& program_folder) {
    const QString beside = IncludeTrailingPathDelimiter(program_folder) + QStringLiteral("readme.txt");
    if (FileExists(beside)) {
        return beside;
    }
    const QString installed = QDir::cleanPath(program_folder + QStringLiteral("/../share/lanvrick/readme.txt"));
    return FileExists(installed) ? installed : beside;
}

}  // namespace lanvrick
