// Scratch folders, recorded messages, file helpers and the unprivileged user for the tests.
#include "test_support.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <cstdlib>
#include <filesystem>

namespace lanvrick::test {
namespace {

// The "nobody" account of Debian.
constexpr uid_t kUnprivilegedUid = 65534;

}  // namespace

TempFolder::TempFolder() {
    // mkdtemp writes the chosen name over the six X's, so the pattern has to be a writable string
    // and afterwards holds the real path.
    std::string pattern = ::testing::TempDir() + "lanvrick-test-XXXXXX";
    if (::mkdtemp(pattern.data()) != nullptr) {
        // Open to others so that the unprivileged user can reach what a test makes inside.
        ::chmod(pattern.c_str(), 0755);
        path_ = QString::fromStdString(pattern);
    }
    // path_ is set only on success, so an empty path means the folder could not be made. A
    // constructor cannot use ASSERT_*, which returns, so the test goes on after this failure.
    EXPECT_FALSE(path_.isEmpty()) << "cannot make a folder in " << ::testing::TempDir();
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_.toStdString(), ignored);
}

QStringList RecordingMessages::Texts() const {
    QStringList texts;
    for (const RecordedMessage& message : shown) {
        texts.append(message.Text);
    }
    return texts;
}

MessageAnswer RecordingMessages::ShowMessage(const QString& caption, MessageIcon icon, const QString& text,
                                             MessageButtons buttons) {
    // Recorded before the answer is worked out, so `respond` is handed the stored entry and
    // already finds it in `shown`.
    shown.push_back({caption, icon, text, buttons});
    return respond ? respond(shown.back()) : answer;
}

SystemPaths PathsInside(const TempFolder& root) {
    SystemPaths paths;
    paths.CurrentFolder = root.File(QStringLiteral("current"));
    paths.ProgramFile = root.File(QStringLiteral("program/lanvrick"));
    paths.ConfigHome = root.File(QStringLiteral("config"));
    // Only the current folder and the program's folder are made; the program file and the
    // configuration home are just named.
    QDir().mkpath(paths.CurrentFolder);
    QDir().mkpath(root.File(QStringLiteral("program")));
    return paths;
}

qint64 NumberOfNoProcess() {
    bool ok = false;
    // Linux hands out process numbers below pid_max, so the limit itself is never in use.
    const qint64 limit = ReadFile(QStringLiteral("/proc/sys/kernel/pid_max")).trimmed().toLongLong(&ok);
    EXPECT_TRUE(ok) << "cannot read /proc/sys/kernel/pid_max";
    return limit;
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // A failed ASSERT_* leaves only this function; the calling test carries on with the failure
    // recorded.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // ASSERT_* needs a void function, so the failure is added by hand and the caller gets
        // empty bytes.
        ADD_FAILURE() << "cannot read " << path.toStdString();
        return {};
    }
    return file.readAll();
}

bool Exists(const QString& path) {
    return QFileInfo::exists(path);
}

AsUnprivilegedUser::AsUnprivilegedUser() {
    if (::geteuid() == 0) {
        // Only the effective user changes. The real user stays root, which is what lets the
        // destructor switch back.
        switched_ = ::seteuid(kUnprivilegedUid) == 0;
        EXPECT_TRUE(switched_) << "cannot drop to an unprivileged user";
    }
}

AsUnprivilegedUser::~AsUnprivilegedUser() {
    if (switched_) {
        EXPECT_EQ(::seteuid(0), 0);
    }
}

void GiveToUnprivilegedUser(const QString& path) {
    // Changing the owner needs root, so call this before an AsUnprivilegedUser is alive; under one
    // it does nothing. The group id of -1 leaves the group as it is.
    if (::geteuid() == 0) {
        EXPECT_EQ(::chown(path.toStdString().c_str(), kUnprivilegedUid, static_cast<gid_t>(-1)), 0);
    }
}

FileSizeLimit::FileSizeLimit(std::size_t limit_bytes) {
    // Without this the kernel ends the process instead of failing the write.
    saved_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    EXPECT_EQ(::getrlimit(RLIMIT_FSIZE, &saved_), 0);
    rlimit limited = saved_;
    // Only the soft limit is lowered. The hard limit stays, so the destructor may raise the soft
    // one again without being root.
    limited.rlim_cur = limit_bytes;
    EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
}

// The limit is lifted before the signal handling comes back; the other way round, a write in
// between could end the process.
FileSizeLimit::~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, saved_handler_);
}

ReadOnlyFolder::ReadOnlyFolder(const QString& folder) : folder_(folder.toStdString()) {
    EXPECT_EQ(::chmod(folder_.c_str(), 0555), 0);
}

// Write permission has to return before the folder's contents can be removed, so declare this
// after the TempFolder it acts on: it is then destroyed first.
ReadOnlyFolder::~ReadOnlyFolder() {
    ::chmod(folder_.c_str(), 0755);
}

}  // namespace lanvrick::test
