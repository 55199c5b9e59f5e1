// The per-run DOSBox configuration: the old blocks taken out, the new one placed, keys set.
#include "core/run_configuration.h"

#include "core/atomic_file.h"
#include "core/launch_block.h"
#include "core/profile_file.h"
#include "core/text_encoding.h"
#include "core/uCmnFunc.h"
#include "core/uResStrs.h"

namespace lanvrick {
namespace {

const QString kAutoexecHeader = QStringLiteral("[autoexec]");

bool IsBlankLine(const QString& line) {
    return Trim(line).isEmpty();
}

// Takes out every "# Begin ... # End" block with the empty line written in front of it, so that
// a run whose source is the last run's target does not leave the old block to run first.
void RemoveLaunchBlocks(QStringList& lines) {
    const QString begin = QString::fromUtf8(kLaunchBlockBegin);
    const QString end = QString::fromUtf8(kLaunchBlockEnd);
    qsizetype i = 0;
    while (i < lines.size()) {
        if (Trim(lines[i]) != begin) {
            ++i;
            continue;
        }
        qsizetype last = i + 1;
        // The first end marker closes the block, so a second begin marker met on the way counts as
        // part of it.
        while (last < lines.size() && Trim(lines[last]) != end) {
            ++last;
        }
        if (last == lines.size()) {
            return;  // no end marker: what follows is not ours to drop
        }
        // Only a truly empty line goes with the block; one holding blanks stays. With index 4
        // empty and the block at 5 to 8, `first` is 4 and 8 + 1 - 4 = 5 lines go.
        const qsizetype first = (i > 0 && lines[i - 1].isEmpty()) ? i - 1 : i;
        lines.remove(first, last + 1 - first);
        // The lines below have moved up to `first`, so the scan goes on there and finds a block
        // that followed directly.
        i = first;
    }
}

void SetDisplayKeys(ProfileFile& profile, const DOSBoxOptions& options, std::optional<QSize> screen_size_px) {
    const QString sdl = QStringLiteral("sdl");
    profile.WriteString(sdl, QStringLiteral("fullscreen"),
                        options.FullScreen ? QStringLiteral("true") : QStringLiteral("false"));
    // Without the aspect option the source's own resolution, output and aspect lines stay in
    // force.
    if (!options.KeepFullscreenAspect) {
        return;
    }
    const QString resolution = screen_size_px ? QStringLiteral("%1x%2")
                                                    .arg(static_cast<unsigned>(screen_size_px->width()))
                                                    .arg(static_cast<unsigned>(screen_size_px->height()))
                                              : QStringLiteral("desktop");
    profile.WriteString(sdl, QStringLiteral("fullresolution"), resolution);
    profile.WriteString(sdl, QStringLiteral("output"), QStringLiteral("overlay"));
    profile.WriteString(QStringLiteral("render"), QStringLiteral("aspect"), QStringLiteral("true"));
}

// Only the values the entry sets are written, so an entry without options leaves the file as before.
void SetEntryKeys(ProfileFile& profile, const EntryDOSBoxOptions& entry_options) {
    const struct {
        const char* section;
        const char* key;
        const QString& value;
    } keys[] = {
        {"cpu", "cycles", entry_options.Cycles},
        {"dosbox", "machine", entry_options.Machine},
        {"dosbox", "memsize", entry_options.MemorySize},
    };
    for (const auto& key : keys) {
        if (!key.value.isEmpty()) {
            profile.WriteString(QString::fromLatin1(key.section), QString::fromLatin1(key.key), key.value);
        }
    }
}

}  // namespace

// A break ends a line rather than starting one: "a\r\n\r\nb" gives "a", "" and "b", while "a\n"
// gives just "a" and an empty text gives no lines.
QStringList SplitConfigurationLines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n') {
            continue;
        }
        lines.append(text.mid(start, i - start));
        // CR LF is one break; taken as two, it would add an empty line after each line.
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            ++i;
        }
        start = i + 1;
    }
    if (start < text.size()) {
        lines.append(text.mid(start));
    }
    return lines;
}

QStringList PlaceLaunchBlock(QStringList lines, const QStringList& block) {
    RemoveLaunchBlocks(lines);
    qsizetype autoexec = 0;
    while (autoexec < lines.size() && Trim(lines[autoexec]) != kAutoexecHeader) {
        ++autoexec;
    }
    if (autoexec == lines.size()) {
        // Without the section DOSBox would take the block for settings of the last section.
        // The header goes after the empty line that opens the block, keeping the sections apart.
        QStringList with_header = block;
        with_header.insert((!block.isEmpty() && block[0].isEmpty()) ? 1 : 0, kAutoexecHeader);
        return lines + with_header;
    }
    qsizetype header = autoexec + 1;
    while (header < lines.size() && !Trim(lines[header]).startsWith(u'[')) {
        ++header;
    }
    if (header == lines.size()) {
        return lines + block;
    }
    // The blank line stays between the sections. With "[autoexec]" at 10, a command at 11, a blank
    // at 12 and the next header at 13, the block goes in at 12 and the blank moves down behind it.
    const bool blank_above = header - 1 > autoexec && IsBlankLine(lines[header - 1]);
    const qsizetype position = blank_above ? header - 1 : header;
    for (qsizetype i = 0; i < block.size(); ++i) {
        lines.insert(position + i, block[i]);
    }
    return lines;
}

std::optional<QString> WriteRunConfiguration(const QString& source, const QString& target, const QStringList& block,
                                             const DOSBoxOptions& options, std::optional<QSize> screen_size_px,
                                             const EntryDOSBoxOptions& entry_options) {
    const FileContents file = ReadWholeFile(source);
    if (!file.Ok) {
        return FormatResStr(ResStrs::CannotOpenFile, {source, file.Error});
    }
    const DecodedText decoded = DecodeText(file.Bytes);
    const QStringList lines = PlaceLaunchBlock(SplitConfigurationLines(decoded.Text), block);
    QString text;
    for (const QString& line : lines) {
        text += line + QStringLiteral("\r\n");
    }
    // EncodeText falls back to UTF-8 when the text holds a character Windows-1252 lacks, so the
    // encoding may differ from the source's.
    ProfileFile profile = ProfileFile::FromBytes(EncodeText(text, decoded.Encoding).Bytes);
    SetDisplayKeys(profile, options, screen_size_px);
    SetEntryKeys(profile, entry_options);
    if (const std::optional<QString> error = WriteFileAtomically(target, profile.ToBytes())) {
        return FormatResStr(ResStrs::CannotCreateFile, {target, *error});
    }
    return std::nullopt;
}

}  // namespace lanvrick
