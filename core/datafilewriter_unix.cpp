// SPDX-License-Identifier: GPL-3.0-or-later
#include "datafilewriter.h"
#include "descriptorwrite.h"
#include "stoppablewait.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace DataFileWriter {

namespace {

bool fail(QString *errorString, int errorNumber)
{
    if (errorString)
        *errorString = systemErrorText(errorNumber);
    return false;
}

Result failed(QString *errorString, int errorNumber)
{
    fail(errorString, errorNumber);
    return Result::Failed;
}

Result stopped(QString *errorString)
{
    fail(errorString, EINTR);
    return Result::Stopped;
}

QByteArray encoded(const QString &path)
{
    return QFile::encodeName(path);
}

// Names below /dev and /proc stand for something else (/dev/stdout is the program's own
// standard output, whatever that is): a file put beside them would not reach it.
bool namesStandIn(const QString &path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    return absolute.startsWith(QLatin1String("/dev/")) ||
           absolute.startsWith(QLatin1String("/proc/"));
}

// Which of the program's own descriptors path leads to, as /dev/stdout, /dev/fd/1 and
// /proc/self/fd/1 lead to 1; -1 for any other path. Opening such a name opens afresh whatever
// the descriptor leads to, even where the descriptor itself may not be written.
int ownDescriptor(const QString &path)
{
    char resolved[PATH_MAX];
    if (!::realpath("/proc/self/fd", resolved))
        return -1;
    const QString descriptorFolder = QFile::decodeName(resolved);
    QString current = QFileInfo(path).absoluteFilePath();
    // Links on the way (/dev/stdout, /dev/fd) are followed one at a time: the last step,
    // into the descriptor's own file, must not be taken.
    for (int step = 0; step < 40; ++step) {
        const QFileInfo info(current);
        if (::realpath(encoded(info.absolutePath()).constData(), resolved) &&
            QFile::decodeName(resolved) == descriptorFolder) {
            bool isNumber = false;
            const int fd = info.fileName().toInt(&isNumber);
            return isNumber ? fd : -1;
        }
        char target[PATH_MAX];
        const ssize_t length = ::readlink(encoded(current).constData(), target, sizeof target - 1);
        if (length <= 0)
            return -1;
        current = QFileInfo(info.absoluteDir(), QFile::decodeName(QByteArray(target, length)))
                      .absoluteFilePath();
    }
    return -1;
}

enum class Kind { Missing, Folder, Regular, Through, Unknown };

Kind classify(const QString &path, int *errorNumber)
{
    struct stat status = {};
    if (::stat(encoded(path).constData(), &status) == -1) {
        *errorNumber = errno;
        return errno == ENOENT ? Kind::Missing : Kind::Unknown;
    }
    if (S_ISDIR(status.st_mode))
        return Kind::Folder;
    if (S_ISREG(status.st_mode) && !namesStandIn(path))
        return Kind::Regular;
    return Kind::Through;
}

// An existing regular file is written where its name finally points, so a link to it stays a
// link; a new name is created as given.
QString finalPath(const QString &path)
{
    char resolved[PATH_MAX];
    if (::realpath(encoded(path).constData(), resolved))
        return QFile::decodeName(resolved);
    return QFileInfo(path).absoluteFilePath();
}

QString folderOf(const QString &path)
{
    return QFileInfo(path).absolutePath();
}

// How often a FIFO without a reader is tried again: the system tells no one when a reader
// comes, and opening it without O_NONBLOCK would wait where no request to stop can end it.
constexpr int ReaderRetryMs = 20;

// Opens what is written through without waiting in open(); -1 with the system's error number,
// EINTR when a request to stop ended the wait for a FIFO's reader.
int openThrough(const QString &path, int *errorNumber)
{
    const QByteArray name = encoded(path);
    StoppableWait wait;
    for (;;) {
        // O_TRUNC empties a regular file reached through /dev/stdout; FIFOs and devices ignore
        // it. O_NONBLOCK only concerns this program's own opening of the file.
        const int fd =
            ::open(name.constData(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        if (fd != -1)
            return fd;
        if (errno == EINTR)
            continue;
        *errorNumber = errno;
        struct stat status = {};
        // ENXIO is a FIFO's way to say it has no reader yet (and a device's to say it is gone).
        if (*errorNumber != ENXIO || ::stat(name.constData(), &status) == -1 ||
            !S_ISFIFO(status.st_mode))
            return -1;
        switch (wait.wait(-1, 0, ReaderRetryMs, errorNumber)) {
        case StoppableWait::Outcome::TimedOut:
            break;
        case StoppableWait::Outcome::Stopped:
            *errorNumber = EINTR;
            return -1;
        case StoppableWait::Outcome::Ready: // nothing else is watched
        case StoppableWait::Outcome::Failed:
            return -1;
        }
    }
}

Result writeThrough(const QString &path, const QByteArray &data, QString *errorString)
{
    int errorNumber = 0;
    const int fd = openThrough(path, &errorNumber);
    if (fd == -1)
        return errorNumber == EINTR ? stopped(errorString) : failed(errorString, errorNumber);
    const bool written = writeAllToDescriptor(fd, data.constData(), data.size(), &errorNumber);
    if (::close(fd) == -1 && written && errno != EINTR)
        return failed(errorString, errno);
    if (!written)
        return errorNumber == EINTR ? stopped(errorString) : failed(errorString, errorNumber);
    return Result::Written;
}

// Creates a new, hidden file beside target; the system applies the user's umask to its mode.
int createTemporary(const QString &target, QString *temporaryPath, int *errorNumber)
{
    const QString prefix =
        folderOf(target) + QLatin1String("/.") + QFileInfo(target).fileName() + QLatin1Char('.');
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString candidate =
            prefix + QString::number(QRandomGenerator::global()->generate() % 1000000000u, 36);
        const int fd = ::open(encoded(candidate).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd != -1) {
            *temporaryPath = candidate;
            return fd;
        }
        if (errno != EEXIST && errno != EINTR) {
            *errorNumber = errno;
            return -1;
        }
    }
    *errorNumber = EEXIST;
    return -1;
}

// Gives the temporary file the target's name without replacing anything there; false with
// EEXIST in errorNumber when a file of that name exists.
bool renameWithoutReplacing(const QByteArray &from, const QByteArray &to, int *errorNumber)
{
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS) {
        *errorNumber = errno;
        return false;
    }
    // File systems that cannot rename without replacing mostly can link.
    if (::link(from.constData(), to.constData()) == 0) {
        ::unlink(from.constData());
        return true;
    }
    if (errno != EPERM && errno != ENOSYS) {
        *errorNumber = errno;
        return false;
    }
    // Neither (a FAT stick, say): check, then rename. Another program could slip in between,
    // but no download of ours can.
    struct stat status = {};
    if (::lstat(to.constData(), &status) == 0) {
        *errorNumber = EEXIST;
        return false;
    }
    if (::rename(from.constData(), to.constData()) == 0)
        return true;
    *errorNumber = errno;
    return false;
}

void syncFolder(const QString &folder)
{
    // Makes the new name itself survive a crash. Not every file system can, which costs
    // nothing but that guarantee.
    const int fd = ::open(encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd == -1)
        return;
    ::fsync(fd);
    ::close(fd);
}

Result writeReplacing(const QString &path, const QByteArray &data, Existing existing, bool exists,
                      QString *errorString)
{
    const QString target = exists ? finalPath(path) : QFileInfo(path).absoluteFilePath();
    if (exists && existing == Existing::Keep)
        return Result::LeftExisting;

    QString temporary;
    int errorNumber = 0;
    const int fd = createTemporary(target, &temporary, &errorNumber);
    if (fd == -1)
        return failed(errorString, errorNumber);
    const QByteArray temporaryName = encoded(temporary);

    if (exists) {
        struct stat status = {};
        // A file system without modes (FAT) refuses; the file is still worth saving.
        if (::stat(encoded(target).constData(), &status) == 0)
            ::fchmod(fd, status.st_mode & 07777);
    }

    bool written = writeAllToDescriptor(fd, data.constData(), data.size(), &errorNumber);
    // A full disk may only show here: the file system may reserve blocks at the write and
    // find out at the flush that it has none.
    if (written && ::fsync(fd) == -1 && errno != EINVAL && errno != EROFS) {
        errorNumber = errno;
        written = false;
    }
    if (::close(fd) == -1 && written && errno != EINTR) {
        errorNumber = errno;
        written = false;
    }
    if (written) {
        if (existing == Existing::Replace) {
            written = ::rename(temporaryName.constData(), encoded(target).constData()) == 0;
            if (!written)
                errorNumber = errno;
        } else {
            written = renameWithoutReplacing(temporaryName, encoded(target), &errorNumber);
        }
    }
    if (!written) {
        ::unlink(temporaryName.constData());
        // Another program created the name while the data was being written.
        if (existing == Existing::Keep && errorNumber == EEXIST)
            return Result::LeftExisting;
        return failed(errorString, errorNumber);
    }
    syncFolder(folderOf(target));
    return Result::Written;
}

} // namespace

QString systemErrorText(int errorNumber)
{
    return QString::fromLocal8Bit(::strerror(errorNumber));
}

Result write(const QString &path, const QByteArray &data, Existing existing, QString *errorString)
{
    if (path.isEmpty())
        return failed(errorString, ENOENT);
    int errorNumber = 0;
    switch (classify(path, &errorNumber)) {
    case Kind::Folder:
        return failed(errorString, EISDIR);
    case Kind::Unknown:
        return failed(errorString, errorNumber);
    case Kind::Through:
        return writeThrough(path, data, errorString);
    case Kind::Regular:
        return writeReplacing(path, data, existing, true, errorString);
    case Kind::Missing:
        break;
    }
    return writeReplacing(path, data, existing, false, errorString);
}

bool write(const QString &path, const QByteArray &data, QString *errorString)
{
    return write(path, data, Existing::Replace, errorString) == Result::Written;
}

bool canWrite(const QString &path, QString *errorString)
{
    if (path.isEmpty())
        return fail(errorString, ENOENT);
    int errorNumber = 0;
    QString target = path;
    switch (classify(path, &errorNumber)) {
    case Kind::Folder:
        return fail(errorString, EISDIR);
    case Kind::Unknown:
        return fail(errorString, errorNumber);
    case Kind::Through: {
        // A closed standard output has /dev/null in its place, open for reading only.
        const int fd = ownDescriptor(path);
        if (fd >= 0) {
            const int flags = ::fcntl(fd, F_GETFL);
            if (flags == -1 || (flags & O_ACCMODE) == O_RDONLY)
                return fail(errorString, EBADF);
        }
        if (::access(encoded(path).constData(), W_OK) == -1)
            return fail(errorString, errno);
        return true;
    }
    case Kind::Regular:
        target = finalPath(path);
        // Read-only file, or a read-only file system.
        if (::access(encoded(target).constData(), W_OK) == -1)
            return fail(errorString, errno);
        break;
    case Kind::Missing:
        break;
    }

    // The temporary file and the new name are made in the folder.
    const QString folder = folderOf(target);
    struct stat status = {};
    if (::stat(encoded(folder).constData(), &status) == -1)
        return fail(errorString, errno);
    if (!S_ISDIR(status.st_mode))
        return fail(errorString, ENOTDIR);
    if (::access(encoded(folder).constData(), W_OK | X_OK) == -1)
        return fail(errorString, errno);
    return true;
}

bool makeFolder(const QString &folder, QString *errorString)
{
    const QString absolute = QFileInfo(folder).absoluteFilePath();
    struct stat status = {};
    if (::stat(encoded(absolute).constData(), &status) == 0) {
        if (S_ISDIR(status.st_mode))
            return true;
        return fail(errorString, ENOTDIR);
    }
    if (errno != ENOENT)
        return fail(errorString, errno);
    const QString parent = QFileInfo(absolute).absolutePath();
    if (parent != absolute && !makeFolder(parent, errorString))
        return false;
    if (::mkdir(encoded(absolute).constData(), 0777) == -1 && errno != EEXIST)
        return fail(errorString, errno);
    return true;
}

} // namespace DataFileWriter
