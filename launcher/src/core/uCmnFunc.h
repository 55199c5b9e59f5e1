// Path and text helpers shared by the catalogue, the settings and the forms.
#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

namespace lanvrick {

// Path helpers shared by the catalogue, the settings and, later, the forms.

// The path with its extension replaced by `extension` (".ini"), or with it appended when the
// file name has none. A leading dot of a file name does not start an extension.
QString ChangeFileExt(const QString& path, const QString& extension);

// The folder part of a path, without a trailing separator ("/a/b/c.txt" gives "/a/b").
QString ExtractFileDir(const QString& path);

QString IncludeTrailingPathDelimiter(const QString& folder);

// Creates the folder with every missing level; true when it exists afterwards.
bool ForceDirectories(const QString& folder);

bool FileExists(const QString& path);

// "path: reason", as a failed file operation is reported.
QString PathAndReason(const QString& path, const QString& reason);

// `base`, else the first of "`base`.2", ".3" ... that nothing has taken: where a file is kept
// beside another without replacing an earlier copy.
QString FreeNumberedName(const QString& base);

// `text` without leading and trailing blanks and control characters.
QString Trim(const QString& text);

// The whole of `text` as a decimal 32-bit integer with an optional sign, or nothing.
std::optional<std::int32_t> ParseInt32(QStringView text);

}  // namespace lanvrick
