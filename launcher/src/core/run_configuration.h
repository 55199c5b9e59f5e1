// The per-run DOSBox configuration: the launch block placed in [autoexec], the display set.
#pragma once

#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/entry_options.h"
#include "core/launcher_settings.h"

namespace lanvrick {

// DOSBox's own configuration file and the per-run one beside the catalogue have this name.
inline constexpr char kDOSBoxConfigFileName[] = "dosbox.conf";

// The lines of a configuration text; line ends may be CR LF, LF or CR.
QStringList SplitConfigurationLines(const QString& text);

// `lines` with every earlier launch block taken out and `block` put at the end of the
// "[autoexec]" section: just above the blank line that separates it from the next section, else
// after the section's last line. A configuration without that section gets it, at the end.
QStringList PlaceLaunchBlock(QStringList lines, const QStringList& block);

// Writes the per-run configuration: `source` with the block placed in it, every line ended by
// CR LF, then the display keys of `options` set ("fullresolution" is the screen's size, or
// "desktop" without a screen), and the entry's cycles, machine and memory size where it has them.
// The file replaces `target` only when complete. Returns the error's text when `source` cannot be
// read or `target` cannot be written.
std::optional<QString> WriteRunConfiguration(const QString& source, const QString& target, const QStringList& block,
                                             const DOSBoxOptions& options, std::optional<QSize> screen_size_px,
                                             const EntryDOSBoxOptions& entry_options = {});

}  // namespace lanvrick
