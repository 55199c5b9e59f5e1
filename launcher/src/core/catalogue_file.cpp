#include <QFile>

#include "core/app_catalogue.h"
#include "core/atomic_file.h"
#include "core/catalogue_format.h"
#include "core/catalogue_reader.h"
#include "core/options_file.h"
#include "core/uCmnFunc.h"
#include "core/uResStrs.h"

namespace lanvrick {
namespace {

const QString kCatalogueFileName = QStringLiteral("apps.txt");

}  // namespace

QString AppCatalogue::LocateCatalogueFile() {
    file_path_ =
        LocateLauncherFile(paths_, kCatalogueFileName,
                           IncludeTrailingPathDelimiter(ExtractFileDir(paths_.ProgramFile)) + kCatalogueFileName);
    folder_ = IncludeTrailingPathDelimiter(ExtractFileDir(file_path_));
    return file_path_;
}

void AppCatalogue::LoadCatalogue(const QString& path) {
    const FileContents file = ReadWholeFile(path);
    if (!file.Ok) {
        return;
    }
    loaded_ = LoadedFile{path, CatalogueChecksum(file.Bytes), static_cast<int>(entries_.size()), 0};
    DecodedText decoded = DecodeText(file.Bytes);
    encoding_ = decoded.Encoding;
    CatalogueReader reader(std::move(decoded.Text));
    reader.ReadLine();
    const std::optional<std::int32_t> group_count = reader.ReadInteger();
    if (!group_count) {
        damage_ = CatalogueDamage{path, reader.LastReadLine(), QString::fromUtf8(ResStrs::InvalidNumericInput),
                                  reader.LastReadLine()};
        return;
    }
    CatalogueReadResult read = ReadGroupsAndEntries(reader, *group_count, CatalogueLayout::Version2);
    if (!read.Error.isEmpty()) {
        damage_ = CatalogueDamage{path, read.ErrorLine, read.Error, read.FirstLineNotLoaded};
    }
    loaded_->EntryCount = static_cast<int>(read.Contents.Entries.size());
    group_names_.append(read.Contents.GroupNames);
    if (entries_.empty()) {
        entries_ = std::move(read.Contents.Entries);
    } else {
        entries_.insert(entries_.end(), std::make_move_iterator(read.Contents.Entries.begin()),
                        std::make_move_iterator(read.Contents.Entries.end()));
    }
}

std::optional<QString> AppCatalogue::KeepDamagedFile() {
    const QString& path = damage_->Path;
    const FileContents damaged = ReadWholeFile(path);
    if (!damaged.Ok) {
        return PathAndReason(path, damaged.Error);
    }
    const QString copy = FreeNumberedName(path + QStringLiteral(".damaged"));
    if (const std::optional<QString> error = WriteFileAtomically(copy, damaged.Bytes)) {
        return PathAndReason(copy, *error);
    }
    ShowInformation(messages_, FormatResStr(ResStrs::DamagedDatabaseKept,
                                            {path, damage_->Line, damage_->Error, damage_->FirstLineNotLoaded, copy}));
    damage_.reset();
    return std::nullopt;
}

std::optional<QString> AppCatalogue::SaveCatalogue(const QString& path) {
    if (damage_ && path == damage_->Path && FileExists(path)) {
        if (const std::optional<QString> error = KeepDamagedFile()) {
            return error;
        }
    }
    if (const std::optional<QString> error = SetOptionsAsideBeforeSave()) {
        return error;
    }
    const QString text = FormatCatalogue(CatalogueContents{group_names_, entries_});
    const QByteArray bytes = EncodeText(text, encoding_).Bytes;
    const QString options_path = OptionsFilePath(path);
    std::vector<FileToWrite> files = {{path, bytes}};
    // The options file comes last: one left from before by a crash between the two renames
    // names the older catalogue's checksum, so it is never given to the new one's entries.
    const std::optional<QByteArray> options = OptionsFileBytes(bytes);
    if (options) {
        files.push_back({options_path, *options});
    }
    if (const std::optional<FileWriteFailure> failure = WriteFilesAtomically(files, WriteProtected::Refuse)) {
        return PathAndReason(failure->Path, failure->Error);
    }
    if (!options) {
        // Left in place it would not match the catalogue, and be set aside as foreign at the next start.
        QFile::remove(options_path);
    }
    return std::nullopt;
}

}  // namespace lanvrick
