// The options file "apps.options.txt", tied to its catalogue by a checksum.
#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

#include "core/entry_options.h"
#include "core/uStruct.h"

namespace lanvrick {

inline constexpr char kOptionsFileHeader[] = "Lanvrick-Options-1";

// "apps.txt" keeps its entries' options in "apps.options.txt".
QString OptionsFilePath(const QString& catalogue_path);

// The check written into the options file: it ties them to the catalogue text as it was written.
QString CatalogueChecksum(const QByteArray& catalogue_bytes);

// The options of the entry at `EntryIndex` (from 0) in catalogue order.
struct EntryOptionsRecord {
    int EntryIndex = 0;
    EntryDOSBoxOptions Options;

    friend bool operator==(const EntryOptionsRecord&, const EntryOptionsRecord&) = default;
};

// The options file of `entries`, every line ended by CR LF: the header, the entry count and the
// catalogue's checksum, then a "[Entry N]" block (N from 1) for each entry that has options.
QString FormatOptionsFile(const std::vector<TAppEntry>& entries, const QString& catalogue_checksum);

// What was read, or why nothing may be used (Error not empty; ErrorLine 0 when the whole file
// does not belong to the catalogue).
struct OptionsFileRead {
    std::vector<EntryOptionsRecord> Records;
    QString Error;
    int ErrorLine = 0;
};

// Reads an options file written for a catalogue of `entry_count` entries whose text has
// `catalogue_checksum`. Any other header, a bad line or a value that is not right gives an error
// and no records: options are never given to entries they may not belong to.
OptionsFileRead ReadOptionsFile(const QString& text, int entry_count, const QString& catalogue_checksum);

}  // namespace lanvrick
