#include "core/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cerrno>
#include <cstring>

namespace lanvrick {
namespace {

const QString kNotARegularFile = QStringLiteral("Not a regular file");

QString ErrorText(const QFileDevice& file) {
    const QString text = file.errorString();
    return text.isEmpty() ? QStringLiteral("Unknown error") : text;
}

QString SystemErrorText(int error_number) {
    return QString::fromLocal8Bit(std::strerror(error_number));
}

// Writes all of `bytes`, going on after short writes; false with errno set on failure.
bool WriteAll(int fd, const QByteArray& bytes) {
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, static_cast<std::size_t>(left));
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

// A new file beside `target`, created exclusively so that nothing else is ever overwritten; its
// mode follows the umask until the old file's permissions are copied onto it.
int CreateTemporaryBeside(const QByteArray& target, QByteArray& temporary) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = target + ".tmp" + QByteArray::number(QRandomGenerator::global()->generate(), 16);
        const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

// The file a link at `path` leads to, or `path` itself: the rename would put a plain file in
// place of the link and leave the file the user keeps elsewhere as it was.
QString FileBehindLinks(const QString& path) {
    const QFileInfo file(path);
    if (!file.isSymLink()) {
        return path;
    }
    const QString resolved = file.canonicalFilePath();
    return resolved.isEmpty() ? file.symLinkTarget() : resolved;
}

}  // namespace

void RemoveStaleTemporaries(const QString& path) {
    const QFileInfo target(FileBehindLinks(path));
    if (!target.isFile()) {
        return;
    }
    const QRegularExpression temporary_name(
        QStringLiteral("^%1\\.tmp[0-9a-f]{1,8}$").arg(QRegularExpression::escape(target.fileName())));
    const QDir folder = target.dir();
    for (const QFileInfo& file : folder.entryInfoList(QDir::Files | QDir::Hidden)) {
        if (temporary_name.match(file.fileName()).hasMatch() && file.lastModified() < target.lastModified()) {
            QFile::remove(file.filePath());
        }
    }
}

FileContents ReadWholeFile(const QString& path) {
    // Opening a pipe would wait for a writer, and a device may never end.
    const QFileInfo info(path);
    if (info.exists() && !info.isFile() && !info.isDir()) {
        return {false, {}, kNotARegularFile};
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {false, {}, ErrorText(file)};
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        return {false, {}, ErrorText(file)};
    }
    return {true, std::move(bytes), {}};
}

// Written with the system calls themselves: the library's save file takes a short write (a full
// disk, a file size limit) for success and would put a truncated file in place.
std::optional<QString> WriteFileAtomically(const QString& path, const QByteArray& bytes,
                                           WriteProtected write_protected) {
    const QByteArray target = QFile::encodeName(FileBehindLinks(path));
    struct stat existing {};
    if (::stat(target.constData(), &existing) == 0) {
        // The rename would put a plain file in place of a device or a pipe, such as /dev/null.
        if (!S_ISREG(existing.st_mode) && !S_ISDIR(existing.st_mode)) {
            return kNotARegularFile;
        }
        if (write_protected == WriteProtected::Refuse && (existing.st_mode & 0222) == 0) {
            return SystemErrorText(EACCES);
        }
    }
    QByteArray temporary;
    const int fd = CreateTemporaryBeside(target, temporary);
    if (fd < 0) {
        return SystemErrorText(errno);
    }
    struct stat old_file {};
    const bool keeps_mode = ::stat(target.constData(), &old_file) == 0;
    bool ok = (!keeps_mode || ::fchmod(fd, old_file.st_mode & 07777) == 0) && WriteAll(fd, bytes) && ::fsync(fd) == 0;
    int error_number = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error_number = errno;
    }
    if (ok && ::rename(temporary.constData(), target.constData()) != 0) {
        ok = false;
        error_number = errno;
    }
    if (!ok) {
        ::unlink(temporary.constData());
        return SystemErrorText(error_number);
    }
    return std::nullopt;
}

}  // namespace lanvrick
