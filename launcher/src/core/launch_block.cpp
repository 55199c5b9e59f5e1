// The start-up block that mounts a program's folder and runs it, with its mounts and escapes.
#include "core/launch_block.h"

#include <algorithm>

#include "core/dos_command_line.h"
#include "core/uCmnFunc.h"
#include "core/uResStrs.h"

namespace lanvrick {
namespace {

// Each value ends up inside one line of the block, so a break in it would cut that line and make
// the rest a command of its own.
bool HasLineBreak(const QString& text) {
    return text.contains(u'\r') || text.contains(u'\n');
}

// DOSBox runs its start-up section like a batch file, so a "%" of a path must be doubled to stay
// a "%" rather than start a variable.
QString EscapePercent(QString text) {
    return text.replace(u'%', QStringLiteral("%%"));
}

// "D:" in front of a path; elsewhere a colon is part of a name, as Linux allows.
bool StartsWithDrive(const QString& path) {
    // Setting bit 0x20 folds "D" to "d", so one range test covers both cases; an empty path yields
    // 0 and path[0] is not touched.
    const char16_t letter = path.isEmpty() ? 0 : (path[0].unicode() | 0x20);
    return path.size() >= 2 && path[1] == u':' && letter >= u'a' && letter <= u'z';
}

// "mount D "/path"" or "imgmount D "/path" -t iso"; the path's "%" doubled.
QString MountLine(const QString& drive, MountKind kind, const QString& folder_or_image) {
    // The path goes between quotes without escaping any quote in it, so callers must refuse paths
    // that contain one.
    const QString quoted = QStringLiteral(" \"") + EscapePercent(folder_or_image) + u'"';
    return kind == MountKind::Folder ? QStringLiteral("mount ") + drive + quoted
                                     : QStringLiteral("imgmount ") + drive + quoted + QStringLiteral(" -t iso");
}

// The lines of the extra mounts, or the message of the first one that cannot be written.
LaunchBlock ExtraMountLines(const EntryDOSBoxOptions& entry_options, const QString& program_drive) {
    if (const std::optional<QString> error = CheckEntryOptions(entry_options, program_drive)) {
        return {{}, *error};
    }
    QStringList lines;
    for (const ExtraMount& mount : entry_options.Mounts) {
        if (mount.Path.contains(u'"') || HasLineBreak(mount.Path)) {
            return {{}, FormatResStr(ResStrs::MountPathCannotBeMounted, {mount.Drive, mount.Path})};
        }
        const QString line = MountLine(mount.Drive, mount.Kind, mount.Path);
        // Measured in UTF-8 bytes after the "%" was doubled, so "é" and "%" each cost two. With
        // the limit of 238, a folder line spends 10 bytes on the rest and leaves 228 for the path;
        // an image line spends 20 and leaves 218.
        if (line.toUtf8().size() > kMaxMountLineBytes) {
            return {{}, FormatResStr(ResStrs::MountPathTooLong, {mount.Drive, kMaxMountLineBytes, mount.Path})};
        }
        lines.append(line);
    }
    return {lines, {}};
}

}  // namespace

ProgramPath SplitProgramPath(const QString& path) {
    const qsizetype separator = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    if (separator < 0) {
        // "C:GAME.EXE" gives an empty folder and "GAME.EXE".
        return {QString(), path.mid(StartsWithDrive(path) ? 2 : 0)};
    }
    // "/GAME.EXE" gives "/" and "D:\GAME.EXE" gives "D:\", since a root without its separator
    // would name something else; "/games/doom/DOOM.EXE" gives "/games/doom".
    const bool is_root = separator == 0 || (separator == 2 && StartsWithDrive(path));
    return {path.left(is_root ? separator + 1 : separator), path.mid(separator + 1)};
}

LaunchBlock BuildLaunchBlock(const QString& path, const QString& parameters, const DOSBoxOptions& options,
                             const EntryDOSBoxOptions& entry_options) {
    const ProgramPath program = SplitProgramPath(path);
    if (program.Folder.contains(u'"') || HasLineBreak(program.Folder)) {
        return {{}, FormatResStr(ResStrs::FolderCannotBeMounted, {program.Folder})};
    }
    if (HasLineBreak(program.FileName)) {
        return {{}, FormatResStr(ResStrs::FileNameHasLineBreak, {program.FileName})};
    }
    if (const ProgramNameCheck name = CheckProgramName(program.FileName, path); name.Fit == ProgramNameFit::Refused) {
        return {{}, name.Message};
    }
    const QString trimmed_parameters = Trim(parameters);
    if (HasLineBreak(trimmed_parameters)) {
        return {{}, QString::fromUtf8(ResStrs::ParametersHaveLineBreak)};
    }
    if (const std::optional<QString> too_long = CheckParametersLength(trimmed_parameters)) {
        return {{}, *too_long};
    }
    const QString& drive = options.DriveLetter;
    const QString mount_line = MountLine(drive, MountKind::Folder, program.Folder);
    if (mount_line.toUtf8().size() > kMaxMountLineBytes) {
        return {{}, FormatResStr(ResStrs::FolderPathTooLong, {kMaxMountLineBytes, program.Folder})};
    }
    const LaunchBlock extra_mounts = ExtraMountLines(entry_options, drive);
    if (!extra_mounts.Error.isEmpty()) {
        return extra_mounts;
    }
    // Started without CALL, a batch file would never come back to the "exit" line.
    QString command =
        (IsBatchFile(program.FileName) ? QStringLiteral("CALL ") : QString()) + EscapePercent(program.FileName);
    if (!trimmed_parameters.isEmpty()) {
        command += u' ' + trimmed_parameters;
    }
    QStringList lines = QStringList{QString(), QString::fromUtf8(kLaunchBlockBegin), mount_line} + extra_mounts.Lines +
                        QStringList{drive + u':', command};
    if (options.AutoClose) {
        lines.append(QStringLiteral("exit"));
    }
    lines.append(QString::fromUtf8(kLaunchBlockEnd));
    return {lines, {}};
}

}  // namespace lanvrick
