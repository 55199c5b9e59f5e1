// The check of a catalogue file on load, and the upgrade of an old layout to the current one.
#include "core/app_catalogue.h"
#include "core/atomic_file.h"
#include "core/catalogue_format.h"
#include "core/catalogue_reader.h"
#include "core/uCmnFunc.h"
#include "core/uResStrs.h"

namespace lanvrick {
namespace {

// Checks a catalogue file and brings an old layout up to date. CheckCatalogue decodes the file,
// tells the layout from its first line and reads an old layout whole into memory before anything
// on disk is touched. From that result CheckAndUpgradeCatalogue rewrites the file in the current
// layout, while LoadCatalogueWithoutUpgrade takes the entries into the catalogue and leaves the
// file alone. A rejection has already been shown to the user when the check returns, so neither
// caller shows a message for it.
constexpr int kCurrentVersion = 2;

// What the check of a catalogue file found: the current layout, or an old one read whole.
struct CheckedCatalogue {
    bool Accepted = false;  // false: the file was rejected and the user told why
    int Version = kCurrentVersion;
    // Stays empty for the current layout, whose entries the check does not read.
    CatalogueContents OldContents;  // the groups and entries of an old layout
    // Kept so that an upgraded file is written back in the encoding it was decoded from.
    TextEncoding Encoding = TextEncoding::Utf8;
};

// The empty result has Accepted false, so a caller can show the message and reject in one return.
CheckedCatalogue Reject(UserMessages& messages, const QString& text) {
    ShowError(messages, text);
    return {};
}

// The read error's text after the file and the line, as a damaged current file's is told.
CheckedCatalogue RejectReadError(UserMessages& messages, const QString& path, int line, const QString& error) {
    return Reject(messages, FormatResStr(ResStrs::ErrorReadingDatabase,
                                         {FormatResStr(ResStrs::ReadErrorAtLine, {path, line, error})}));
}

CheckedCatalogue CheckCatalogue(const QString& path, UserMessages& messages) {
    const FileContents file = ReadWholeFile(path);
    if (!file.Ok) {
        return Reject(messages, FormatResStr(ResStrs::ErrorReadingDatabase, {file.Error}));
    }
    const DecodedText decoded = DecodeText(file.Bytes);
    CatalogueReader reader(decoded.Text);
    // A text with no line at all counts as an empty first line and goes through the same tests as
    // any other.
    const QString first_line = reader.ReadLine().value_or(QString());
    const QString prefix = QString::fromUtf8(kCatalogueHeaderPrefix);

    int version = 0;
    std::optional<std::int32_t> group_count;
    if (first_line.startsWith(prefix)) {
        const std::optional<std::int32_t> header_version = ParseInt32(QStringView(first_line).mid(prefix.size()));
        // A version that is no number leaves the optional empty; it equals neither 2 nor 1, so it
        // ends in the rejection below.
        if (header_version == kCurrentVersion) {
            return {true, kCurrentVersion, {}, decoded.Encoding};
        }
        if (header_version != 1) {
            return Reject(messages, QString::fromUtf8(ResStrs::InvalidDatabaseFormat));
        }
        version = 1;
        group_count = reader.ReadInteger();
        if (!group_count) {
            return RejectReadError(messages, path, reader.LastReadLine(),
                                   QString::fromUtf8(ResStrs::InvalidNumericInput));
        }
    } else {
        // Without a header the first line is itself the number of groups. In both old layouts the
        // reader now stands just after that number, where ReadGroupsAndEntries goes on.
        group_count = ParseInt32(first_line);
        if (!group_count) {
            return Reject(messages, QString::fromUtf8(ResStrs::InvalidDatabaseFormat));
        }
    }

    CatalogueReadResult read = ReadGroupsAndEntries(
        reader, *group_count, version == 1 ? CatalogueLayout::Version1 : CatalogueLayout::Version0);
    if (!read.Error.isEmpty()) {
        return RejectReadError(messages, path, read.ErrorLine, read.Error);
    }
    return {true, version, std::move(read.Contents), decoded.Encoding};
}

}  // namespace

bool AppCatalogue::CheckAndUpgradeCatalogue(const QString& path) {
    const CheckedCatalogue checked = CheckCatalogue(path, messages_);
    if (!checked.Accepted || checked.Version == kCurrentVersion) {
        return checked.Accepted;
    }
    // Only versions 0 and 1 get here, with all their groups and entries in memory, so the file can
    // be replaced from them.
    const EncodedText converted = EncodeText(FormatCatalogue(checked.OldContents), checked.Encoding);
    if (const std::optional<QString> error = WriteFileAtomically(path, converted.Bytes, WriteProtected::Refuse)) {
        // A failed write returns false although the check accepted the file, because the file was
        // not brought to the current layout.
        ShowError(messages_, FormatResStr(ResStrs::ErrorWritingUpdatedDatabase, {*error}));
        return false;
    }
    ShowInformation(messages_, FormatResStr(ResStrs::DatabaseUpdated, {checked.Version, kCurrentVersion}));
    return true;
}

bool AppCatalogue::LoadCatalogueWithoutUpgrade(const QString& path) {
    CheckedCatalogue checked = CheckCatalogue(path, messages_);
    if (!checked.Accepted) {
        return false;
    }
    if (checked.Version == kCurrentVersion) {
        LoadCatalogue(path);
        return true;
    }
    encoding_ = checked.Encoding;
    // The group indexes of the entries are moved in unchanged, so they name the right groups only
    // if group_names_ was empty before.
    group_names_.append(checked.OldContents.GroupNames);
    entries_.insert(entries_.end(), std::make_move_iterator(checked.OldContents.Entries.begin()),
                    std::make_move_iterator(checked.OldContents.Entries.end()));
    return true;
}

}  // namespace lanvrick
