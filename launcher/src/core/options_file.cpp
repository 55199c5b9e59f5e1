// The options file of the catalogue's entries: its "[Entry N]" blocks written and read back.
#include "core/options_file.h"

#include <QCryptographicHash>

#include "core/run_configuration.h"
#include "core/uCmnFunc.h"
#include "core/uResStrs.h"

namespace lanvrick {
namespace {

// Turns the DOSBox options of the catalogue's entries into text and back. The text starts with a
// header, the number of entries and the catalogue's checksum, followed by a block for each entry
// that has options. Blocks name their entry only by its position, so the reader refuses a text
// whose count or checksum differs from the catalogue at hand. One key table serves both
// directions, and the first bad line makes the whole read fail, with the number of that line.
const QString kFolderKey = QStringLiteral("mount");
const QString kImageKey = QStringLiteral("imgmount");
const QString kRecordPrefix = QStringLiteral("[Entry ");
// Each drive from A to Y once.
constexpr std::size_t kMaxMounts = 25;

// Ties a key to the member it fills and to the check its value must pass. A further single-value
// option needs one row in the table below; the writer and the reader then both handle it.
struct ValueKey {
    const char* name;
    QString EntryDOSBoxOptions::*field;
    std::optional<QString> (*check)(const QString&);
};

const ValueKey kValueKeys[] = {
    {"cycles", &EntryDOSBoxOptions::Cycles, CheckCycles},
    {"machine", &EntryDOSBoxOptions::Machine, CheckMachine},
    {"memsize", &EntryDOSBoxOptions::MemorySize, CheckMemorySize},
};

OptionsFileRead Failure(int line, const QString& error) {
    return {{}, error, line};
}

// "[Entry N]" with N from 1 to `entry_count`: the index from 0, else nothing.
std::optional<int> RecordIndex(const QString& line, int entry_count) {
    if (!line.startsWith(kRecordPrefix) || !line.endsWith(u']')) {
        return std::nullopt;
    }
    // What lies between the prefix and the "]": for "[Entry 12]" that is 2 characters from
    // position 7, which gives index 11. The prefix itself has no "]", so the length cannot be
    // negative here.
    const std::optional<std::int32_t> number =
        ParseInt32(QStringView(line).mid(kRecordPrefix.size(), line.size() - kRecordPrefix.size() - 1));
    if (!number || *number < 1 || *number > entry_count) {
        return std::nullopt;
    }
    return *number - 1;
}

// One "key=value" line into `options`; the message when it cannot be taken.
std::optional<QString> ReadKeyLine(const QString& line, EntryDOSBoxOptions& options) {
    // Split at the first "=", so a path may hold further ones.
    const qsizetype equals = line.indexOf(u'=');
    if (equals < 0) {
        return QStringLiteral("not a key=value line");
    }
    const QString key = line.left(equals);
    const QString value = line.mid(equals + 1);
    for (const ValueKey& value_key : kValueKeys) {
        if (key != QLatin1String(value_key.name)) {
            continue;
        }
        QString& field = options.*value_key.field;
        // An empty member means "not given yet", which is how a repeated key is noticed. This
        // works only because an empty value is refused next; the checks would let it pass, since
        // to them it means DOSBox's own value.
        if (!field.isEmpty()) {
            return QStringLiteral("%1 given twice").arg(key);
        }
        if (value.isEmpty()) {
            return QStringLiteral("%1 without a value").arg(key);
        }
        if (const std::optional<QString> error = value_key.check(value)) {
            return error;
        }
        field = value;
        return std::nullopt;
    }
    if (key != kFolderKey && key != kImageKey) {
        return QStringLiteral("unknown key \"%1\"").arg(key);
    }
    // Limits the number only. Whether two mounts share a drive is left to CheckEntryOptions, which
    // runs when the launch block is built.
    if (options.Mounts.size() == kMaxMounts) {
        return QStringLiteral("more mounts than drives");
    }
    const QString drive = value.left(1);
    if (const std::optional<QString> error = CheckMountDrive(drive)) {
        return error;
    }
    // At least three characters, so that the blank can be read and the path is not empty. "D
    // /games" gives drive D and the path "/games"; blanks further on belong to the path.
    if (value.size() < 3 || value[1] != u' ') {
        return QStringLiteral("a mount is a drive letter, a blank and a path");
    }
    options.Mounts.push_back({drive, key == kFolderKey ? MountKind::Folder : MountKind::CdImage, value.mid(2)});
    return std::nullopt;
}

}  // namespace

QString OptionsFilePath(const QString& catalogue_path) {
    return ChangeFileExt(catalogue_path, QStringLiteral(".options.txt"));
}

// SHA-256 over the raw bytes, as lower-case hex. A change of line ends alone already gives another
// checksum.
QString CatalogueChecksum(const QByteArray& catalogue_bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(catalogue_bytes, QCryptographicHash::Sha256).toHex());
}

QString FormatOptionsFile(const std::vector<TAppEntry>& entries, const QString& catalogue_checksum) {
    QStringList lines = {QString::fromUtf8(kOptionsFileHeader), QString::number(entries.size()), catalogue_checksum};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const EntryDOSBoxOptions& options = entries[i].Options;
        // An entry without options gets no block but still counts, so the numbers stay positions
        // in the catalogue: options on the first and third entries give "[Entry 1]" and "[Entry
        // 3]".
        if (options.IsEmpty()) {
            continue;
        }
        lines.append(kRecordPrefix + QString::number(i + 1) + u']');
        for (const ValueKey& value_key : kValueKeys) {
            if (!(options.*value_key.field).isEmpty()) {
                lines.append(QLatin1String(value_key.name) + u'=' + options.*value_key.field);
            }
        }
        for (const ExtraMount& mount : options.Mounts) {
            lines.append((mount.Kind == MountKind::Folder ? kFolderKey : kImageKey) + u'=' + mount.Drive + u' ' +
                         mount.Path);
        }
    }
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

OptionsFileRead ReadOptionsFile(const QString& text, int entry_count, const QString& catalogue_checksum) {
    const QStringList lines = SplitConfigurationLines(text);
    // value() gives an empty text for a line that is not there, so a file cut short fails these
    // comparisons instead of reading past the list.
    if (lines.value(0) != QString::fromUtf8(kOptionsFileHeader)) {
        return Failure(1, QStringLiteral("not an options file"));
    }
    // A count that is not a number compares unequal as well, since an empty optional never equals
    // an int.
    if (ParseInt32(lines.value(1)) != entry_count || lines.value(2) != catalogue_checksum) {
        return Failure(0, QString::fromUtf8(ResStrs::OptionsDoNotMatch));
    }
    OptionsFileRead read;
    for (qsizetype i = 3; i < lines.size(); ++i) {
        const int line_number = static_cast<int>(i) + 1;
        const QString& line = lines[i];
        if (line.isEmpty()) {
            continue;
        }
        if (line.startsWith(u'[')) {
            const std::optional<int> index = RecordIndex(line, entry_count);
            // In increasing order, so that no entry gets two blocks.
            if (!index || (!read.Records.empty() && *index <= read.Records.back().EntryIndex)) {
                return Failure(line_number, QStringLiteral("not an entry of the database in order"));
            }
            // The key lines that follow go into this last record, until the next "[" line. A block
            // without any keys stays as a record with empty options.
            read.Records.push_back({*index, {}});
            continue;
        }
        if (read.Records.empty()) {
            return Failure(line_number, QStringLiteral("a value before the first entry"));
        }
        if (const std::optional<QString> error = ReadKeyLine(line, read.Records.back().Options)) {
            return Failure(line_number, *error);
        }
    }
    return read;
}

}  // namespace lanvrick
