// Reading a file whole, and replacing one or several files only once they are written whole.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace lanvrick {

struct FileContents {
    bool Ok = false;
    QByteArray Bytes;
    QString Error;  // the system's text when not Ok
};

FileContents ReadWholeFile(const QString& path);

// What to do with an old file whose mode has no write bit. The rename that puts the new file in
// place would not ask, even for a user who could not write the old one.
enum class WriteProtected { Replace, Refuse };

// Writes `bytes` to a temporary file in the folder of `path` and puts it in place of `path` only
// once it is complete, with the old file's permissions; when `path` is a link, the file it leads
// to is the one replaced. On failure (a write-protected old file
// with Refuse, for root as well, gives "Permission denied") the old file is untouched and the
// system's error text is returned.
std::optional<QString> WriteFileAtomically(const QString& path, const QByteArray& bytes,
                                           WriteProtected write_protected = WriteProtected::Replace);

struct FileToWrite {
    QString Path;
    QByteArray Bytes;
};

struct FileWriteFailure {
    QString Path;   // as the caller gave it
    QString Error;  // the system's text
};

// Writes files that belong together, each as WriteFileAtomically does, but renames them into
// place, in the order given, only once every one is complete: a failure before the renames
// leaves all of them as they were. The file that failed and why.
std::optional<FileWriteFailure> WriteFilesAtomically(const std::vector<FileToWrite>& files,
                                                     WriteProtected write_protected = WriteProtected::Replace);

// Removes the temporary files a killed WriteFileAtomically left beside `path`: those named for a
// process that no longer runs (the file in place is whole either way, as a temporary is only ever
// renamed once complete), and those of earlier versions' form ("apps.txt.tmp1a2b") that are older
// than `path` itself.
void RemoveStaleTemporaries(const QString& path);

}  // namespace lanvrick
