// The launch block written into DOSBox's start-up section, and the program path it splits.
#pragma once

#include <QString>
#include <QStringList>

#include "core/entry_options.h"
#include "core/launcher_settings.h"

namespace lanvrick {

inline constexpr char kLaunchBlockBegin[] = "# Begin Lanvrick code";
inline constexpr char kLaunchBlockEnd[] = "# End Lanvrick code";

// DOSBox overflows a buffer and aborts on a mount line of about 250 bytes (its folder near 239);
// the limit keeps a margin below what was seen to work.
inline constexpr int kMaxMountLineBytes = 238;

// A program's path split at its last "/" or "\": the folder keeps its separator when it is a
// root ("/" or "D:\"); without a separator a drive's colon ends the folder part, which is empty.
struct ProgramPath {
    QString Folder;
    QString FileName;
};

ProgramPath SplitProgramPath(const QString& path);

// The lines of the start-up block, or the message that says why no safe block can be written.
struct LaunchBlock {
    QStringList Lines;
    QString Error;  // empty when the block was built
};

// The block that mounts the folder of `path` as the drive of `options`, switches to it, starts
// the program with `parameters` (trimmed; a "%" in them is left for DOSBox to expand; a batch file
// with CALL, so that it returns) and, with AutoClose, closes DOSBox afterwards. The extra mounts of
// `entry_options` come after the program's own; values that are wrong, paths DOSBox cannot take,
// a program's name no DOS command line holds or parameters DOS would cut give the message instead.
LaunchBlock BuildLaunchBlock(const QString& path, const QString& parameters, const DOSBoxOptions& options,
                             const EntryDOSBoxOptions& entry_options = {});

}  // namespace lanvrick
