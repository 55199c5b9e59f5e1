#include "core/app_catalogue.h"
#include "core/atomic_file.h"
#include "core/catalogue_format.h"
#include "core/catalogue_reader.h"
#include "core/uCmnFunc.h"

namespace lanvrick {
namespace {

const QString kCatalogueFileName = QStringLiteral("apps.txt");

}  // namespace

QString AppCatalogue::LocateCatalogueFile() {
    file_path_ = LocateLauncherFile(
        paths_, kCatalogueFileName, IncludeTrailingPathDelimiter(ExtractFileDir(paths_.ProgramFile)) + kCatalogueFileName);
    folder_ = IncludeTrailingPathDelimiter(ExtractFileDir(file_path_));
    return file_path_;
}

void AppCatalogue::LoadCatalogue(const QString& path) {
    const FileContents file = ReadWholeFile(path);
    if (!file.Ok) {
        return;
    }
    DecodedText decoded = DecodeText(file.Bytes);
    encoding_ = decoded.Encoding;
    CatalogueReader reader(std::move(decoded.Text));
    reader.ReadLine();
    const std::optional<std::int32_t> group_count = reader.ReadInteger();
    if (!group_count) {
        return;
    }
    CatalogueReadResult read = ReadGroupsAndEntries(reader, *group_count, CatalogueLayout::Version2);
    group_names_.append(read.Contents.GroupNames);
    if (entries_.empty()) {
        entries_ = std::move(read.Contents.Entries);
    } else {
        entries_.insert(entries_.end(), std::make_move_iterator(read.Contents.Entries.begin()),
                        std::make_move_iterator(read.Contents.Entries.end()));
    }
}

std::optional<QString> AppCatalogue::SaveCatalogue(const QString& path) const {
    const QString text = FormatCatalogue(CatalogueContents{group_names_, entries_});
    return WriteFileAtomically(path, EncodeText(text, encoding_).Bytes);
}

}  // namespace lanvrick
