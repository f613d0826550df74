#include "console.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace Console {

static QString systemErrorString(int error)
{
    return QString::fromLocal8Bit(strerror(error));
}

// Retries what a signal interrupted and continues after a short write, so that a pipe or a
// terminal gets everything.
static bool writeAll(int fd, const char *data, qint64 size, int *error)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size_t(size));
        if (written == -1) {
            if (errno == EINTR)
                continue;
            *error = errno;
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

void reserveClosedStandardStreams()
{
    for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        // open() returns the lowest free number, which is fd itself: the lower ones are open.
        // Opened for reading only, so that a write to it fails with EBADF, as on a closed one.
        const int placeholder = ::open("/dev/null", O_RDONLY);
        if (placeholder != -1 && placeholder != fd)
            ::close(placeholder);
    }
}

bool canWriteStandardOutput(QString *errorString)
{
    const int flags = ::fcntl(STDOUT_FILENO, F_GETFL);
    int error = 0;
    if (flags == -1)
        error = errno;
    else if ((flags & O_ACCMODE) == O_RDONLY)
        error = EBADF;
    if (error == 0)
        return true;
    if (errorString)
        *errorString = systemErrorString(error);
    return false;
}

bool isStandardErrorTerminal()
{
    return ::isatty(STDERR_FILENO) == 1;
}

bool ignoreBrokenPipe()
{
    return ::signal(SIGPIPE, SIG_IGN) != SIG_ERR;
}

bool writeStandardOutput(const QByteArray &data, QString *errorString)
{
    int error = 0;
    if (writeAll(STDOUT_FILENO, data.constData(), data.size(), &error))
        return true;
    if (errorString)
        *errorString = systemErrorString(error);
    return false;
}

void writeStandardError(const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    int error = 0;
    // Nobody is left to tell when standard error itself fails; the exit status still speaks.
    writeAll(STDERR_FILENO, bytes.constData(), bytes.size(), &error);
}

} // namespace Console
