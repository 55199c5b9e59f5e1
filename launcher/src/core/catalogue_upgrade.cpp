#include "core/app_catalogue.h"
#include "core/atomic_file.h"
#include "core/catalogue_format.h"
#include "core/catalogue_reader.h"
#include "core/uCmnFunc.h"
#include "core/uResStrs.h"

namespace lanvrick {
namespace {

constexpr int kCurrentVersion = 2;

}  // namespace

bool AppCatalogue::CheckAndUpgradeCatalogue(const QString& path) {
    const FileContents file = ReadWholeFile(path);
    if (!file.Ok) {
        ShowError(messages_, FormatResStr(ResStrs::ErrorReadingDatabase, {file.Error}));
        return false;
    }
    const DecodedText decoded = DecodeText(file.Bytes);
    CatalogueReader reader(decoded.Text);
    const QString first_line = reader.ReadLine().value_or(QString());
    const QString prefix = QString::fromUtf8(kCatalogueHeaderPrefix);

    int version = 0;
    std::optional<std::int32_t> group_count;
    if (first_line.startsWith(prefix)) {
        const std::optional<std::int32_t> header_version = ParseInt32(QStringView(first_line).mid(prefix.size()));
        if (header_version == kCurrentVersion) {
            return true;
        }
        if (header_version != 1) {
            ShowError(messages_, QString::fromUtf8(ResStrs::InvalidDatabaseFormat));
            return false;
        }
        version = 1;
        group_count = reader.ReadInteger();
        if (!group_count) {
            ShowError(messages_,
                      FormatResStr(ResStrs::ErrorReadingDatabase, {QString::fromUtf8(ResStrs::InvalidNumericInput)}));
            return false;
        }
    } else {
        group_count = ParseInt32(first_line);
        if (!group_count) {
            ShowError(messages_, QString::fromUtf8(ResStrs::InvalidDatabaseFormat));
            return false;
        }
    }

    const CatalogueReadResult read = ReadGroupsAndEntries(
        reader, *group_count, version == 1 ? CatalogueLayout::Version1 : CatalogueLayout::Version0);
    if (!read.Error.isEmpty()) {
        ShowError(messages_, FormatResStr(ResStrs::ErrorReadingDatabase, {read.Error}));
        return false;
    }
    const EncodedText converted = EncodeText(FormatCatalogue(read.Contents), decoded.Encoding);
    if (const std::optional<QString> error = WriteFileAtomically(path, converted.Bytes)) {
        ShowError(messages_, FormatResStr(ResStrs::ErrorWritingUpdatedDatabase, {*error}));
        return false;
    }
    ShowInformation(messages_, FormatResStr(ResStrs::DatabaseUpdated, {version, kCurrentVersion}));
    return true;
}

}  // namespace lanvrick
