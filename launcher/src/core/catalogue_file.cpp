// The catalogue file found, loaded and saved, with the copies kept when it changed elsewhere.
#include <QFile>
#include <QFileInfo>

#include "core/app_catalogue.h"
#include "core/atomic_file.h"
#include "core/catalogue_format.h"
#include "core/catalogue_reader.h"
#include "core/options_file.h"
#include "core/uCmnFunc.h"
#include "core/uResStrs.h"

namespace lanvrick {
namespace {

// Loading leaves a record that saving depends on: the size and checksum of the bytes seen, the
// text encoding, and any damage that cut the reading short. Saving compares the file on disk with
// that record, copies aside what the new text would lose, and then writes the catalogue and its
// options file as one group. file_path_ has to be set first, as loading and saving compare their
// path with it to decide whether the record applies. An error from any step before the write ends
// the save with the catalogue still in place.
const QString kCatalogueFileName = QStringLiteral("apps.txt");

}  // namespace

QString AppCatalogue::LocateCatalogueFile() {
    file_path_ =
        LocateLauncherFile(paths_, kCatalogueFileName,
                           IncludeTrailingPathDelimiter(ExtractFileDir(paths_.ProgramFile)) + kCatalogueFileName);
    // Taken from the path that was found, so the folder follows the file even when that is not
    // beside the program.
    folder_ = IncludeTrailingPathDelimiter(ExtractFileDir(file_path_));
    return file_path_;
}

// Adds to the entries already present. A read error is not returned but kept in damage_, which
// SaveCatalogue looks at before it writes over the same path.
void AppCatalogue::LoadCatalogue(const QString& path) {
    const FileContents file = ReadWholeFile(path);
    // Nothing is recorded for a file that cannot be read. While known_file_.Exists is false, a
    // save over a file_path_ that exists counts it as changed elsewhere and copies it first.
    if (!file.Ok) {
        return;
    }
    // The entry count before reading is the index of this file's first entry: with 10 present and
    // 5 read, they take 10 to 14. The last value is the number read, 0 until the reading is done.
    loaded_ = LoadedFile{path, CatalogueChecksum(file.Bytes), static_cast<int>(entries_.size()), 0};
    if (path == file_path_) {
        RememberFile(file.Bytes);
    }
    DecodedText decoded = DecodeText(file.Bytes);
    // Kept so that SaveCatalogue encodes the text as it was found.
    encoding_ = decoded.Encoding;
    CatalogueReader reader(std::move(decoded.Text));
    // Steps past the header line, so that the next number read is the group count.
    reader.ReadLine();
    const std::optional<std::int32_t> group_count = reader.ReadInteger();
    if (!group_count) {
        // Without a group count nothing after it can be placed, so the line of the error is also
        // the first one not loaded.
        damage_ = CatalogueDamage{path, reader.LastReadLine(), QString::fromUtf8(ResStrs::InvalidNumericInput),
                                  reader.LastReadLine()};
        return;
    }
    CatalogueReadResult read = ReadGroupsAndEntries(reader, *group_count, CatalogueLayout::Version2);
    // No return here: the groups and entries read before the error are still added below.
    if (!read.Error.isEmpty()) {
        damage_ = CatalogueDamage{path, read.ErrorLine, read.Error, read.FirstLineNotLoaded};
    }
    // Counted before the entries are moved out of the result.
    loaded_->EntryCount = static_cast<int>(read.Contents.Entries.size());
    group_names_.append(read.Contents.GroupNames);
    if (entries_.empty()) {
        entries_ = std::move(read.Contents.Entries);
    } else {
        entries_.insert(entries_.end(), std::make_move_iterator(read.Contents.Entries.begin()),
                        std::make_move_iterator(read.Contents.Entries.end()));
    }
}

// Called after a load and after a save over file_path_, so that the catalogue's own writing is not
// later taken for a change made elsewhere.
void AppCatalogue::RememberFile(const QByteArray& bytes) {
    known_file_ = KnownFile{true, bytes.size(), CatalogueChecksum(bytes)};
}

bool AppCatalogue::ChangedElsewhere() const {
    const QFileInfo file(file_path_);
    // Nothing there is nothing to lose.
    if (file_path_.isEmpty() || !file.exists()) {
        return false;
    }
    // A file is there now although none was recorded, so its contents are unknown to this
    // catalogue.
    if (!known_file_.Exists) {
        return true;
    }
    if (file.size() != known_file_.SizeBytes) {
        return true;
    }
    // Equal sizes prove nothing, so the contents are compared by checksum. A file that cannot be
    // read counts as changed, and the copy then attempted reports the reason.
    const FileContents now = ReadWholeFile(file_path_);
    return !now.Ok || CatalogueChecksum(now.Bytes) != known_file_.Checksum;
}

// Copies the catalogue and its options file as they now stand on disk. An error makes
// SaveCatalogue stop before it replaces either; a copy already made stays.
std::optional<QString> AppCatalogue::KeepOtherCopy(UserMessages& tell) {
    QStringList kept;
    for (const QString& path : {file_path_, OptionsFilePath(file_path_)}) {
        // Only the options file may be absent. A catalogue gone since the check makes the read
        // below fail, and the save with it.
        if (path != file_path_ && !QFileInfo::exists(path)) {
            continue;
        }
        const FileContents other = ReadWholeFile(path);
        if (!other.Ok) {
            return PathAndReason(path, other.Error);
        }
        const QString copy = FreeNumberedName(path + QStringLiteral(".other"));
        if (const std::optional<QString> error = WriteFileAtomically(copy, other.Bytes)) {
            return PathAndReason(copy, *error);
        }
        kept.append(copy);
    }
    ShowInformation(tell, FormatResStr(ResStrs::ChangedDatabaseKept, {file_path_, kept.join(QStringLiteral("\r\n"))}));
    // What this catalogue loaded is no longer there to be damaged.
    damage_.reset();
    return std::nullopt;
}

// Needs damage_ to be set. The whole damaged file is copied, because the lines that were not
// loaded exist nowhere in entries_ and would be lost by the save.
std::optional<QString> AppCatalogue::KeepDamagedFile(UserMessages& tell) {
    // A reference into damage_, so the reset has to come after its last use.
    const QString& path = damage_->Path;
    const FileContents damaged = ReadWholeFile(path);
    if (!damaged.Ok) {
        return PathAndReason(path, damaged.Error);
    }
    const QString copy = FreeNumberedName(path + QStringLiteral(".damaged"));
    if (const std::optional<QString> error = WriteFileAtomically(copy, damaged.Bytes)) {
        return PathAndReason(copy, *error);
    }
    ShowInformation(tell, FormatResStr(ResStrs::DamagedDatabaseKept,
                                       {path, damage_->Line, damage_->Error, damage_->FirstLineNotLoaded, copy}));
    damage_.reset();
    return std::nullopt;
}

std::optional<QString> AppCatalogue::SaveCatalogue(const QString& path) {
    return SaveCatalogue(path, messages_);
}

std::optional<QString> AppCatalogue::SaveCatalogue(const QString& path, UserMessages& tell) {
    const bool over_own_file = path == file_path_;
    // Comes before the damage check because KeepOtherCopy clears damage_, which spares a second
    // copy of the same file.
    if (over_own_file && ChangedElsewhere()) {
        if (const std::optional<QString> error = KeepOtherCopy(tell)) {
            return error;
        }
    }
    if (damage_ && path == damage_->Path && FileExists(path)) {
        if (const std::optional<QString> error = KeepDamagedFile(tell)) {
            return error;
        }
    }
    // An options file that could not be attached has to be moved away before the writing or
    // removal below can reach its path.
    if (const std::optional<QString> error = SetOptionsAsideBeforeSave(tell)) {
        return error;
    }
    const QString text = FormatCatalogue(CatalogueContents{group_names_, entries_});
    // These same bytes are written, named by checksum in the options file and remembered, so the
    // three agree.
    const QByteArray bytes = EncodeText(text, encoding_).Bytes;
    const QString options_path = OptionsFilePath(path);
    std::vector<FileToWrite> files = {{path, bytes}};
    // The options file comes last: one left from before by a crash between the two renames
    // names the older catalogue's checksum, so it is never given to the new one's entries.
    const std::optional<QByteArray> options = OptionsFileBytes(bytes);
    if (options) {
        files.push_back({options_path, *options});
    }
    // On failure known_file_ is left alone and still describes what was last loaded or saved.
    if (const std::optional<FileWriteFailure> failure = WriteFilesAtomically(files, WriteProtected::Refuse)) {
        return PathAndReason(failure->Path, failure->Error);
    }
    if (!options) {
        // Left in place it would not match the catalogue, and be set aside as foreign at the next start.
        QFile::remove(options_path);
    }
    // Saving to another path says nothing about the file at file_path_, so its record stays.
    if (over_own_file) {
        RememberFile(bytes);
    }
    return std::nullopt;
}

}  // namespace lanvrick
