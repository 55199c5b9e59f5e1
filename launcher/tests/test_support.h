// What the launcher's tests share: scratch folders, recorded message boxes, file helpers.
#pragma once

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "core/system_paths.h"
#include "core/user_messages.h"

namespace lanvrick::test {

// A fresh folder for the files a test writes, removed with everything in it afterwards.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const QString& Path() const { return path_; }
    QString File(const QString& name) const { return path_ + u'/' + name; }

private:
    QString path_;
};

struct RecordedMessage {
    QString Caption;
    MessageIcon Icon = MessageIcon::Information;
    QString Text;
    MessageButtons Buttons = MessageButtons::Ok;
};

// Records every message box and answers each with `answer`, or with what `respond` says when set.
class RecordingMessages : public UserMessages {
public:
    MessageAnswer ShowMessage(const QString& caption, MessageIcon icon, const QString& text,
                              MessageButtons buttons) override;
    void EndProgram() override { ++end_program_calls; }
    // The texts of the messages shown, in order.
    QStringList Texts() const;

    std::vector<RecordedMessage> shown;
    int end_program_calls = 0;
    MessageAnswer answer = MessageAnswer::Ok;
    std::function<MessageAnswer(const RecordedMessage&)> respond;
};

// Paths whose current folder, program folder and configuration home lie inside `root`, each
// folder created empty.
SystemPaths PathsInside(const TempFolder& root);

void WriteFile(const QString& path, const QByteArray& bytes);
// A process number no process can have (the system's limit itself): a dead program's.
qint64 NumberOfNoProcess();
QByteArray ReadFile(const QString& path);
bool Exists(const QString& path);

// While alive, file access is checked as for an unprivileged user, so that permission bits hold
// even when the tests run as root.
class AsUnprivilegedUser {
public:
    AsUnprivilegedUser();
    ~AsUnprivilegedUser();
    AsUnprivilegedUser(const AsUnprivilegedUser&) = delete;
    AsUnprivilegedUser& operator=(const AsUnprivilegedUser&) = delete;

private:
    bool switched_ = false;
};

// Makes `path` the unprivileged user's own, so that only its folder's permissions can stop a
// write (a no-op when the tests do not run as root).
void GiveToUnprivilegedUser(const QString& path);

// Limits the size of any file this process writes until destroyed; a write past the limit fails
// part way, as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(std::size_t limit_bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*saved_handler_)(int) = nullptr;
};

// Makes `folder` read-only (r-x for everyone) until destroyed.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& folder);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

private:
    std::string folder_;
};

}  // namespace lanvrick::test

// Lets GoogleTest print Qt texts in failures.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QByteArray& bytes, std::ostream* out) {
    *out << testing::PrintToString(bytes.toStdString());
}
QT_END_NAMESPACE
