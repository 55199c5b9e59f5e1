// Tiny DOS programs that leave a file behind, and finding the DOSBox a test started.
#include "dos_test_program.h"

#include <signal.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QThread>

namespace lanvrick::test {

const QByteArray kDOSProgramOutput = "LANVRICK RAN\r\n";

// int 21h with AH=3Ch (create), 40h (write), 3Eh (close), then AX=4C00h (exit).
QByteArray DOSProgram() {
    const char code[] = {
        '\xB4', '\x3C',          // mov ah,3Ch
        '\x31', '\xC9',          // xor cx,cx        plain attributes
        '\xBA', '\x20', '\x01',  // mov dx,0120h     the file name
        '\xCD', '\x21',          // int 21h
        '\x72', '\x10',          // jc  011Bh        no file: just end
        '\x89', '\xC3',          // mov bx,ax        the handle
        '\xB4', '\x40',          // mov ah,40h
        '\xB9', '\x0E', '\x00',  // mov cx,14        the text's length
        '\xBA', '\x28', '\x01',  // mov dx,0128h     the text
        '\xCD', '\x21',          // int 21h
        '\xB4', '\x3E',          // mov ah,3Eh
        '\xCD', '\x21',          // int 21h
        '\xB8', '\x00', '\x4C',  // 011Bh: mov ax,4C00h
        '\xCD', '\x21',          // int 21h
    };
    QByteArray program(code, sizeof code);
    program += QByteArray("OUT.TXT", 8);  // at 0120h, with its terminating zero
    program += kDOSProgramOutput;         // at 0128h
    return program;
}

// As DOSProgram, but the text written is the command tail: its length at 0080h, its characters
// from 0081h.
QByteArray DOSCommandTailProgram() {
    const char code[] = {
        '\xB4', '\x3C',                  // mov ah,3Ch
        '\x31', '\xC9',                  // xor cx,cx        plain attributes
        '\xBA', '\x23', '\x01',          // mov dx,0123h     the file name
        '\xCD', '\x21',                  // int 21h
        '\x72', '\x13',                  // jc  011Eh        no file: just end
        '\x89', '\xC3',                  // mov bx,ax        the handle
        '\xB4', '\x40',                  // mov ah,40h
        '\x8A', '\x0E', '\x80', '\x00',  // mov cl,[0080h]   the tail's length
        '\x30', '\xED',                  // xor ch,ch
        '\xBA', '\x81', '\x00',          // mov dx,0081h     the tail
        '\xCD', '\x21',                  // int 21h
        '\xB4', '\x3E',                  // mov ah,3Eh
        '\xCD', '\x21',                  // int 21h
        '\xB8', '\x00', '\x4C',          // 011Eh: mov ax,4C00h
        '\xCD', '\x21',                  // int 21h
    };
    QByteArray program(code, sizeof code);
    program += QByteArray("OUT.TXT", 8);  // at 0123h, with its terminating zero
    return program;
}

QList<qint64> ProcessesWorkingIn(const QString& folder) {
    QList<qint64> found;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool is_pid = false;
        const qint64 pid = entry.toLongLong(&is_pid);
        if (is_pid && QFileInfo(QStringLiteral("/proc/") + entry + QStringLiteral("/cwd")).symLinkTarget() == folder) {
            found.append(pid);
        }
    }
    return found;
}

bool AwaitProcessesEnding(const QString& folder, int timeout_ms) {
    const QDeadlineTimer deadline(timeout_ms);
    QList<qint64> running = ProcessesWorkingIn(folder);
    while (!running.isEmpty() && !deadline.hasExpired()) {
        QThread::msleep(50);
        running = ProcessesWorkingIn(folder);
    }
    for (const qint64 pid : running) {
        ::kill(static_cast<pid_t>(pid), SIGKILL);
    }
    return running.isEmpty();
}

}  // namespace lanvrick::test
