#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace lanvrick {

struct FileContents {
    bool Ok = false;
    QByteArray Bytes;
    QString Error;  // the system's text when not Ok
};

FileContents ReadWholeFile(const QString& path);

// Writes `bytes` to a temporary file in the folder of `path` and puts it in place of `path` only
// once it is complete, with the old file's permissions. On failure the old file is untouched and
// the system's error text is returned.
std::optional<QString> WriteFileAtomically(const QString& path, const QByteArray& bytes);

}  // namespace lanvrick
