// SPDX-License-Identifier: GPL-3.0-or-later
#include "ptytester.h"

#include <QDeadlineTimer>

#include <algorithm>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

static QString systemError(const char *what)
{
    const QString reason = QString::fromLocal8Bit(strerror(errno));
    return QStringLiteral("%1: %2").arg(QLatin1String(what), reason);
}

static int pollRetrying(int fd, short events, int timeoutMs)
{
    pollfd p = {fd, events, 0};
    int rc;
    do {
        rc = ::poll(&p, 1, timeoutMs);
    } while (rc == -1 && errno == EINTR);
    return rc == -1 ? -1 : (rc == 0 ? 0 : p.revents);
}

PtyTester::PtyTester()
{
    int opened = -1;
    int slave = -1;
    char name[256] = {};
    if (::openpty(&opened, &slave, name, nullptr, nullptr) == -1) {
        error = systemError("openpty");
        return;
    }
    // The program under test opens the slave by path; keeping our own slave descriptor would
    // also hide a hang-up from it, because the line stays up while any slave is open.
    ::close(slave);

    const int fdFlags = ::fcntl(opened, F_GETFD);
    const int flFlags = ::fcntl(opened, F_GETFL);
    if (fdFlags == -1 || flFlags == -1 || ::fcntl(opened, F_SETFD, fdFlags | FD_CLOEXEC) == -1 ||
        ::fcntl(opened, F_SETFL, flFlags | O_NONBLOCK) == -1) {
        error = systemError("fcntl");
        ::close(opened);
        return;
    }
    master = opened;
    slaveDevicePath = QString::fromLocal8Bit(name);
}

PtyTester::~PtyTester()
{
    hangUp();
}

bool PtyTester::isOpen() const
{
    return master != -1;
}

QString PtyTester::slavePath() const
{
    return slaveDevicePath;
}

int PtyTester::masterFd() const
{
    return master;
}

QString PtyTester::errorString() const
{
    return error;
}

bool PtyTester::send(const QByteArray &bytes)
{
    if (master == -1) {
        error = QStringLiteral("send: not open");
        return false;
    }
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    // The pty's buffer holds a few kilobytes; beyond that wait for the program to read,
    // but not forever, so a program that stopped reading fails the test instead of hanging it.
    QDeadlineTimer deadline(30000);
    while (left > 0) {
        const ssize_t n = ::write(master, data, size_t(left));
        if (n > 0) {
            data += n;
            left -= n;
            continue;
        }
        if (n == -1 && errno == EINTR)
            continue;
        if (n == -1 && errno != EAGAIN) {
            error = systemError("write");
            return false;
        }
        if (deadline.hasExpired()) {
            error = QStringLiteral("send: the program did not read within 30 s");
            return false;
        }
        if (pollRetrying(master, POLLOUT, 50) == -1) {
            error = systemError("poll");
            return false;
        }
    }
    return true;
}

bool PtyTester::readSome(int waitMs)
{
    if (master == -1)
        return false;
    if (waitMs > 0) {
        const int rc = pollRetrying(master, POLLIN, waitMs);
        if (rc == -1) {
            error = systemError("poll");
            return false;
        }
        if (rc == 0)
            return false;
    }
    bool got = false;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(master, buffer, sizeof buffer);
        if (n > 0) {
            receivedBytes.append(buffer, n);
            got = true;
            continue;
        }
        if (n == -1 && errno == EINTR)
            continue;
        // EAGAIN: nothing more for now. EIO: no slave is open at the moment, which for the
        // tester simply means nothing was sent.
        if (n == -1 && errno != EAGAIN && errno != EIO)
            error = systemError("read");
        break;
    }
    return got;
}

QByteArray PtyTester::readAvailable()
{
    const qsizetype before = receivedBytes.size();
    readSome(0);
    return receivedBytes.mid(before);
}

bool PtyTester::waitForReceived(const QByteArray &expected, int timeoutMs)
{
    return waitUntil([&] { return receivedBytes.contains(expected); }, timeoutMs);
}

bool PtyTester::waitForReceivedCount(int count, int timeoutMs)
{
    return waitUntil([&] { return receivedBytes.size() >= count; }, timeoutMs);
}

bool PtyTester::waitUntil(const std::function<bool()> &done, int timeoutMs)
{
    readSome(0);
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        // Short polls, and a short rest when nothing came: while no slave is open the master
        // reports POLLHUP at once instead of waiting.
        const int slice = int(std::clamp<qint64>(deadline.remainingTime(), 1, 20));
        if (!readSome(slice))
            pollRetrying(-1, 0, 5);
    }
    return true;
}

QByteArray PtyTester::received() const
{
    return receivedBytes;
}

void PtyTester::clearReceived()
{
    receivedBytes.clear();
}

bool PtyTester::slaveTermios(struct termios *out) const
{
    if (master == -1 || out == nullptr)
        return false;
    return ::tcgetattr(master, out) == 0;
}

void PtyTester::hangUp()
{
    if (master == -1)
        return;
    ::close(master);
    master = -1;
}
