#include "core/launch_block.h"

#include <algorithm>

#include "core/uCmnFunc.h"
#include "core/uResStrs.h"

namespace lanvrick {
namespace {

bool HasLineBreak(const QString& text) { return text.contains(u'\r') || text.contains(u'\n'); }

// DOSBox runs its start-up section like a batch file, so a "%" of a path must be doubled to stay
// a "%" rather than start a variable.
QString EscapePercent(QString text) { return text.replace(u'%', QStringLiteral("%%")); }

// "D:" in front of a path; elsewhere a colon is part of a name, as Linux allows.
bool StartsWithDrive(const QString& path) {
    const char16_t letter = path.isEmpty() ? 0 : (path[0].unicode() | 0x20);
    return path.size() >= 2 && path[1] == u':' && letter >= u'a' && letter <= u'z';
}

}  // namespace

ProgramPath SplitProgramPath(const QString& path) {
    const qsizetype separator = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    if (separator < 0) {
        return {QString(), path.mid(StartsWithDrive(path) ? 2 : 0)};
    }
    const bool is_root = separator == 0 || (separator == 2 && StartsWithDrive(path));
    return {path.left(is_root ? separator + 1 : separator), path.mid(separator + 1)};
}

LaunchBlock BuildLaunchBlock(const QString& path, const QString& parameters, const DOSBoxOptions& options) {
    const ProgramPath program = SplitProgramPath(path);
    if (program.Folder.contains(u'"') || HasLineBreak(program.Folder)) {
        return {{}, FormatResStr(ResStrs::FolderCannotBeMounted, {program.Folder})};
    }
    if (HasLineBreak(program.FileName)) {
        return {{}, FormatResStr(ResStrs::FileNameHasLineBreak, {program.FileName})};
    }
    const QString trimmed_parameters = Trim(parameters);
    if (HasLineBreak(trimmed_parameters)) {
        return {{}, QString::fromUtf8(ResStrs::ParametersHaveLineBreak)};
    }
    const QString& drive = options.DriveLetter;
    const QString mount_line = QStringLiteral("mount ") + drive + QStringLiteral(" \"") +
                               EscapePercent(program.Folder) + u'"';
    if (mount_line.toUtf8().size() > kMaxMountLineBytes) {
        return {{}, FormatResStr(ResStrs::FolderPathTooLong, {kMaxMountLineBytes, program.Folder})};
    }
    QString command = EscapePercent(program.FileName);
    if (!trimmed_parameters.isEmpty()) {
        command += u' ' + trimmed_parameters;
    }
    QStringList lines = {QString(), QString::fromUtf8(kLaunchBlockBegin), mount_line, drive + u':', command};
    if (options.AutoClose) {
        lines.append(QStringLiteral("exit"));
    }
    lines.append(QString::fromUtf8(kLaunchBlockEnd));
    return {lines, {}};
}

}  // namespace lanvrick
