// Files read whole and written beside their target, renamed into place only when complete.
#include "core/atomic_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cerrno>
#include <cstring>
#include <limits>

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

// What follows a target's name in the name of its temporary: the process that writes it, so that
// a later start can tell a killed save's leftover from a save still going on.
const QString kTemporaryMark = QStringLiteral(".lanvrick-tmp-");
constexpr int kTemporaryRandomLength = 6;

QByteArray RandomSuffix() {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray suffix;
    for (int i = 0; i < kTemporaryRandomLength; ++i) {
        suffix += kAlphabet[QRandomGenerator::global()->bounded(static_cast<int>(sizeof kAlphabet) - 1)];
    }
    return suffix;
}

// A new file beside `target`, "TARGET.lanvrick-tmp-PID-XXXXXX", created exclusively so that
// nothing else is ever overwritten; its mode follows the umask until the old file's permissions
// are copied onto it.
int CreateTemporaryBeside(const QByteArray& target, QByteArray& temporary) {
    const QByteArray prefix = target + kTemporaryMark.toLatin1() + QByteArray::number(::getpid()) + '-';
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = prefix + RandomSuffix();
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

// A process of that number exists (one of another user's gives EPERM). Our own number is taken
// for running too: a save of this process may be under way.
bool ProcessRuns(qint64 pid) {
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max()) {
        return false;
    }
    return pid == ::getpid() || ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

}  // namespace

void RemoveStaleTemporaries(const QString& path) {
    const QFileInfo target(FileBehindLinks(path));
    const QString escaped_name = QRegularExpression::escape(target.fileName());
    const QRegularExpression temporary_name(u'^' + escaped_name + QRegularExpression::escape(kTemporaryMark) +
                                            QStringLiteral("([0-9]{1,10})-[A-Za-z0-9]{") +
                                            QString::number(kTemporaryRandomLength) + QStringLiteral("}$"));
    // The names earlier versions gave, which say nothing of their process: only those older than
    // the file in place can be known to hold nothing it lacks.
    const QRegularExpression unmarked_name(u'^' + escaped_name + QStringLiteral("\\.tmp[0-9a-f]{1,8}$"));
    for (const QFileInfo& file : target.dir().entryInfoList(QDir::Files | QDir::Hidden)) {
        const QRegularExpressionMatch marked = temporary_name.match(file.fileName());
        const bool stale = marked.hasMatch() ? !ProcessRuns(marked.captured(1).toLongLong())
                                             : unmarked_name.match(file.fileName()).hasMatch() && target.isFile() &&
                                                   file.lastModified() < target.lastModified();
        if (stale) {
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

namespace {

// A complete copy of a file's new contents beside it, waiting to be renamed into place.
struct PreparedFile {
    QByteArray Target;
    QByteArray Temporary;
    QString Error;  // empty when the temporary is complete
};

// Written with the system calls themselves: the library's save file takes a short write (a full
// disk, a file size limit) for success and would put a truncated file in place.
PreparedFile PrepareFile(const QString& path, const QByteArray& bytes, WriteProtected write_protected) {
    PreparedFile prepared{QFile::encodeName(FileBehindLinks(path)), {}, {}};
    struct stat existing {};
    if (::stat(prepared.Target.constData(), &existing) == 0) {
        // The rename would put a plain file in place of a device or a pipe, such as /dev/null. A
        // folder would only fail at the rename, after the files before it were put in place.
        if (S_ISDIR(existing.st_mode)) {
            prepared.Error = SystemErrorText(EISDIR);
            return prepared;
        }
        if (!S_ISREG(existing.st_mode)) {
            prepared.Error = kNotARegularFile;
            return prepared;
        }
        if (write_protected == WriteProtected::Refuse && (existing.st_mode & 0222) == 0) {
            prepared.Error = SystemErrorText(EACCES);
            return prepared;
        }
    }
    const int fd = CreateTemporaryBeside(prepared.Target, prepared.Temporary);
    if (fd < 0) {
        prepared.Error = SystemErrorText(errno);
        return prepared;
    }
    struct stat old_file {};
    const bool keeps_mode = ::stat(prepared.Target.constData(), &old_file) == 0;
    bool ok = (!keeps_mode || ::fchmod(fd, old_file.st_mode & 07777) == 0) && WriteAll(fd, bytes) && ::fsync(fd) == 0;
    int error_number = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error_number = errno;
    }
    if (!ok) {
        ::unlink(prepared.Temporary.constData());
        prepared.Error = SystemErrorText(error_number);
    }
    return prepared;
}

// Puts the temporary in place of its target; on failure it is removed and the error returned.
std::optional<QString> CommitFile(const PreparedFile& prepared) {
    if (::rename(prepared.Temporary.constData(), prepared.Target.constData()) != 0) {
        const int error_number = errno;
        ::unlink(prepared.Temporary.constData());
        return SystemErrorText(error_number);
    }
    return std::nullopt;
}

}  // namespace

std::optional<QString> WriteFileAtomically(const QString& path, const QByteArray& bytes,
                                           WriteProtected write_protected) {
    if (const std::optional<FileWriteFailure> failure = WriteFilesAtomically({{path, bytes}}, write_protected)) {
        return failure->Error;
    }
    return std::nullopt;
}

std::optional<FileWriteFailure> WriteFilesAtomically(const std::vector<FileToWrite>& files,
                                                     WriteProtected write_protected) {
    std::vector<PreparedFile> prepared;
    prepared.reserve(files.size());
    for (const FileToWrite& file : files) {
        prepared.push_back(PrepareFile(file.Path, file.Bytes, write_protected));
        if (!prepared.back().Error.isEmpty()) {
            const QString error = prepared.back().Error;
            prepared.pop_back();
            for (const PreparedFile& written : prepared) {
                ::unlink(written.Temporary.constData());
            }
            return FileWriteFailure{file.Path, error};
        }
    }
    for (std::size_t i = 0; i < prepared.size(); ++i) {
        if (const std::optional<QString> error = CommitFile(prepared[i])) {
            for (std::size_t later = i + 1; later < prepared.size(); ++later) {
                ::unlink(prepared[later].Temporary.constData());
            }
            return FileWriteFailure{files[i].Path, *error};
        }
    }
    return std::nullopt;
}

}  // namespace lanvrick
