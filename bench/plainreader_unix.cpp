// SPDX-License-Identifier: GPL-3.0-or-later
#include "plainreader.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace PlainReader {

// Reads errno, so it must be called right after the failing call, before anything else can change
// errno.
static QString systemError(const char *call)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(call),
                                        QString::fromLocal8Bit(strerror(errno)));
}

static bool makeRaw(int fd, QString *error)
{
    termios t = {};
    if (::tcgetattr(fd, &t) == -1) {
        *error = systemError("tcgetattr");
        return false;
    }
    ::cfmakeraw(&t);
    t.c_cflag |= CLOCAL | CREAD;
    if (::cfsetspeed(&t, B9600) == -1 || ::tcsetattr(fd, TCSANOW, &t) == -1) {
        *error = systemError("tcsetattr");
        return false;
    }
    return true;
}

static bool sendAll(int fd, const QByteArray &bytes, QString *error)
{
    qint64 sent = 0;
    // Partial writes resume from `sent`; on EAGAIN from the non-blocking descriptor it waits up to
    // 1 s for room and retries, so a poll timeout or EINTR simply loops again.
    while (sent < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + sent, size_t(bytes.size() - sent));
        if (n > 0) {
            sent += n;
            continue;
        }
        if (n == -1 && errno == EINTR)
            continue;
        if (n == -1 && errno == EAGAIN) {
            pollfd p = {fd, POLLOUT, 0};
            if (::poll(&p, 1, 1000) == -1 && errno != EINTR) {
                *error = systemError("poll");
                return false;
            }
            continue;
        }
        *error = systemError("write");
        return false;
    }
    return true;
}

static void readLoop(int fd, qint64 count, int timeoutMs, Result *result)
{
    // The deadline is fixed once, and each poll is given only what is left of it, so however often
    // the loop wakes, the whole wait stays within timeoutMs.
    const Clock::time_point giveUpAt = Clock::now() + std::chrono::milliseconds(timeoutMs);
    char buffer[65536];
    while (result->bytes < count) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(giveUpAt - Clock::now());
        if (left.count() <= 0) {
            // The bytes counted so far stay in the result beside the error.
            result->error = QStringLiteral("timed out after %1 bytes").arg(result->bytes);
            return;
        }
        pollfd p = {fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, int(left.count()));
        if (ready == -1 && errno == EINTR)
            continue;
        if (ready == -1) {
            result->error = systemError("poll");
            return;
        }
        if (ready == 0)
            continue;
        // The bytes read are counted and dropped, not kept; one read may take up to 64 KiB, so the
        // total can end above `count`, and lastByteAt marks the last read that brought bytes.
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            result->bytes += n;
            result->lastByteAt = Clock::now();
            continue;
        }
        if (n == -1 && (errno == EINTR || errno == EAGAIN))
            continue;
        // A read of 0 bytes after poll reported the line ready means the other end hung up.
        result->error = n == 0 ? QStringLiteral("the line hung up") : systemError("read");
        return;
    }
}

Result read(const QString &path, const QByteArray &commands, qint64 count, int timeoutMs)
{
    Result result;
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd == -1) {
        result.error = systemError("open");
        return result;
    }
    // Reading happens only when both the raw setup and the sending succeed; once open has
    // succeeded, the descriptor is closed on every path.
    if (makeRaw(fd, &result.error) && sendAll(fd, commands, &result.error))
        readLoop(fd, count, timeoutMs, &result);
    // A failed close is reported only when nothing failed earlier, so it never hides the first
    // error; EINTR on close is ignored.
    if (::close(fd) == -1 && errno != EINTR && result.error.isEmpty())
        result.error = systemError("close");
    return result;
}

} // namespace PlainReader
