// The layouts of "apps.txt": reading groups and entries of any layout, writing the last.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "core/catalogue_reader.h"
#include "core/uStruct.h"

namespace lanvrick {

// The three layouts of "apps.txt"; only the last is written.
enum class CatalogueLayout { Version0, Version1, Version2 };

inline constexpr char kCatalogueHeaderPrefix[] = "Lanvrick-";

struct CatalogueContents {
    QStringList GroupNames;
    std::vector<TAppEntry> Entries;

    friend bool operator==(const CatalogueContents&, const CatalogueContents&) = default;
};

// What was read up to the first read error, that error's text (empty when none), the line where
// it was found and the first line of what was dropped with it (the start of a partly read entry).
struct CatalogueReadResult {
    CatalogueContents Contents;
    QString Error;
    int ErrorLine = 0;
    int FirstLineNotLoaded = 0;
};

// Reads `group_count` group names (none when negative) and then entries of `layout` until the
// text ends. A read error stops the reading; the groups and the entries read whole are kept.
CatalogueReadResult ReadGroupsAndEntries(CatalogueReader& reader, std::int32_t group_count, CatalogueLayout layout);

// The version-2 text of `contents`, every line ended by CR LF.
QString FormatCatalogue(const CatalogueContents& contents);

}  // namespace lanvrick
