// The entry lines of the three catalogue layouts, read and written as the version-2 text.
#include "core/catalogue_format.h"

#include <span>

#include "core/uResStrs.h"

namespace lanvrick {
namespace {

using TextField = QString TAppEntry::*;

// The text lines of one entry in each layout; every layout ends the entry with its GroupIndex.
constexpr TextField kVersion0Fields[] = {&TAppEntry::Name, &TAppEntry::PathToExecutable, &TAppEntry::PathToIcon,
                                         &TAppEntry::Description};
constexpr TextField kVersion1Fields[] = {&TAppEntry::Name, &TAppEntry::PathToExecutable, &TAppEntry::Parameters,
                                         &TAppEntry::PathToIcon, &TAppEntry::Description};
constexpr TextField kVersion2Fields[] = {&TAppEntry::Name,       &TAppEntry::PathToExecutable, &TAppEntry::Parameters,
                                         &TAppEntry::PathToIcon, &TAppEntry::UserManual,       &TAppEntry::Description};

std::span<const TextField> FieldsOf(CatalogueLayout layout) {
    switch (layout) {
    case CatalogueLayout::Version0: return kVersion0Fields;
    case CatalogueLayout::Version1: return kVersion1Fields;
    case CatalogueLayout::Version2: break;
    }
    return kVersion2Fields;
}

// The run time's texts for a file that ends too early and for a number field that is not one.
const QString kReadBeyondEnd = QStringLiteral("Read beyond end of file");

// A line feed inside a field would shift every later line of the file.
QString OneLine(const QString& field) {
    if (!field.contains(u'\n')) {
        return field;
    }
    QString line = field;
    line.replace(u'\n', u' ');
    return line;
}

}  // namespace

CatalogueReadResult ReadGroupsAndEntries(CatalogueReader& reader, std::int32_t group_count, CatalogueLayout layout) {
    CatalogueReadResult result;
    for (std::int32_t i = 0; i < group_count; ++i) {
        std::optional<QString> name = reader.ReadLine();
        if (!name) {
            result.Error = kReadBeyondEnd;
            result.ErrorLine = reader.LastReadLine();
            result.FirstLineNotLoaded = result.ErrorLine;
            return result;
        }
        result.Contents.GroupNames.append(std::move(*name));
    }
    const std::span<const TextField> fields = FieldsOf(layout);
    // One allocation for all entries: regrowing a large list of strings makes the allocator sweep
    // its free lists over and over.
    result.Contents.Entries.reserve(static_cast<std::size_t>(reader.RemainingLineEnds()) / fields.size() + 1);
    while (!reader.AtEnd()) {
        TAppEntry entry;
        int entry_start = 0;
        for (const TextField field : fields) {
            std::optional<QString> line = reader.ReadLine();
            if (entry_start == 0) {
                entry_start = reader.LastReadLine();
            }
            if (!line) {
                result.Error = kReadBeyondEnd;
                result.ErrorLine = reader.LastReadLine();
                result.FirstLineNotLoaded = entry_start;
                return result;
            }
            entry.*field = std::move(*line);
        }
        const std::optional<std::int32_t> group_index = reader.ReadInteger();
        if (!group_index) {
            result.Error = QString::fromUtf8(ResStrs::InvalidNumericInput);
            result.ErrorLine = reader.LastReadLine();
            result.FirstLineNotLoaded = entry_start;
            return result;
        }
        entry.GroupIndex = *group_index;
        result.Contents.Entries.push_back(std::move(entry));
    }
    return result;
}

QString FormatCatalogue(const CatalogueContents& contents) {
    const QString line_end = QStringLiteral("\r\n");
    QString text = QString::fromUtf8(kCatalogueHeaderPrefix) + u'2' + line_end;
    text += QString::number(contents.GroupNames.size()) + line_end;
    for (const QString& name : contents.GroupNames) {
        text += OneLine(name) + line_end;
    }
    for (const TAppEntry& entry : contents.Entries) {
        for (const TextField field : kVersion2Fields) {
            text += OneLine(entry.*field) + line_end;
        }
        text += QString::number(entry.GroupIndex) + line_end;
    }
    return text;
}

}  // namespace lanvrick
