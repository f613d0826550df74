// SPDX-License-Identifier: GPL-3.0-or-later
#include "slavereader.h"

#include <QDeadlineTimer>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

// Builds "call: reason" from errno, so it must run straight after the failing call, before
// anything else can change errno.
static QString systemError(const char *call)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(call),
                                        QString::fromLocal8Bit(strerror(errno)));
}

// Only the five listed rates get their own constant; every other value, 9600 itself and also rates
// such as 57600, falls to B9600, so an unlisted rate opens at 9600 without error.
static speed_t speedOf(int baudRate)
{
    switch (baudRate) {
    case 1200:
        return B1200;
    case 4800:
        return B4800;
    case 19200:
        return B19200;
    case 38400:
        return B38400;
    case 115200:
        return B115200;
    default:
        return B9600;
    }
}

// 5, 6 and 7 map directly; any other count, 8 or an out-of-range number alike, gives CS8.
static tcflag_t sizeOf(int dataBits)
{
    switch (dataBits) {
    case 5:
        return CS5;
    case 6:
        return CS6;
    case 7:
        return CS7;
    default:
        return CS8;
    }
}

// Copying is deleted, so only one reader owns the descriptor and closes it here.
SlaveReader::~SlaveReader()
{
    close();
}

bool SlaveReader::open(const QString &path)
{
    return open(path, LineSetup());
}

// Closes any earlier line and clears the bytes, the arrivals and the hang-up flag before trying,
// so even a failed open leaves a fresh, closed reader.
bool SlaveReader::open(const QString &path, const LineSetup &setup)
{
    close();
    receivedBytes.clear();
    pieces.clear();
    lineHungUp = false;
    // O_NOCTTY keeps the terminal from becoming the test's controlling terminal; O_NONBLOCK makes
    // read and write return EAGAIN instead of blocking, which send() and readSome() rely on.
    const int opened =
        ::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (opened == -1) {
        error = systemError("open");
        return false;
    }
    termios t{};
    if (::tcgetattr(opened, &t) == -1) {
        error = systemError("tcgetattr");
        ::close(opened);
        return false;
    }
    ::cfmakeraw(&t);
    // Clears size, parity and stop-bit flags before setting them from setup; CLOCAL ignores modem
    // lines and CREAD turns the receiver on.
    t.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB);
    t.c_cflag |= sizeOf(setup.dataBits) | CLOCAL | CREAD;
    // Any character but 'N' turns parity on; only 'O' makes it odd, so 'E' and any other character
    // give even parity.
    if (setup.parity != 'N')
        t.c_cflag |= setup.parity == 'O' ? (PARENB | PARODD) : PARENB;
    // Only 2 sets two stop bits; any other number gives one.
    if (setup.stopBits == 2)
        t.c_cflag |= CSTOPB;
    // Set after cfmakeraw, so echo and canonical input come back while output processing stays
    // cleared.
    if (setup.cooked)
        t.c_lflag |= ECHO | ICANON;
    if (::cfsetispeed(&t, speedOf(setup.baudRate)) == -1 ||
        ::cfsetospeed(&t, speedOf(setup.baudRate)) == -1 ||
        ::tcsetattr(opened, TCSANOW, &t) == -1) {
        error = systemError("tcsetattr");
        ::close(opened);
        return false;
    }
    // The descriptor is kept only once every step has succeeded; each failure path closes its own.
    fd = opened;
    return true;
}

// Does nothing when already closed, so the destructor and open() may call it freely.
void SlaveReader::close()
{
    if (fd == -1)
        return;
    ::close(fd);
    fd = -1;
}

QString SlaveReader::errorString() const
{
    return error;
}

// Loops until every byte is written, moving on by what each partial write took; EINTR retries at
// once, EAGAIN (buffer full under O_NONBLOCK) waits up to 50 ms for room, then retries. An empty
// array returns true without writing.
bool SlaveReader::send(const QByteArray &bytes)
{
    if (fd == -1)
        return false;
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n > 0) {
            done += n;
        } else if (n == -1 && errno != EINTR && errno != EAGAIN) {
            error = systemError("write");
            return false;
        } else if (n == -1 && errno == EAGAIN) {
            pollfd p = {fd, POLLOUT, 0};
            ::poll(&p, 1, 50);
        }
    }
    return true;
}

// Once hung up it returns false at once, which ends the readUntil loops.
bool SlaveReader::readSome(int waitMs)
{
    if (fd == -1 || lineHungUp)
        return false;
    pollfd p = {fd, POLLIN, 0};
    // A negative wait is clamped to 0, since poll treats a negative timeout as waiting forever.
    const int rc = ::poll(&p, 1, std::max(waitMs, 0));
    if (rc == -1 && errno != EINTR) {
        error = systemError("poll");
        return false;
    }
    // A timeout (0) or an interrupted poll returns false without setting an error.
    if (rc <= 0)
        return false;
    bool got = false;
    char buffer[4096];
    // Drains until EAGAIN, so one call takes everything already waiting, not just one buffer's
    // worth.
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            receivedBytes.append(buffer, n);
            got = true;
            continue;
        }
        if (n == -1 && errno == EINTR)
            continue;
        if (n == -1 && errno == EAGAIN)
            break;
        // End of file or EIO: the far end dropped the line.
        lineHungUp = true;
        break;
    }
    // One entry per call that got bytes, holding the running total: pieces of 10 and then 5 bytes
    // record 10 and 15.
    if (got)
        pieces.append({Clock::now(), receivedBytes.size()});
    return got;
}

void SlaveReader::readUntilCount(qint64 count, int timeoutMs)
{
    // Each wait is cut to at most 100 ms so the byte count and the deadline are checked often.
    QDeadlineTimer deadline(timeoutMs);
    while (receivedBytes.size() < count && !lineHungUp && !deadline.hasExpired())
        readSome(int(std::min<qint64>(deadline.remainingTime(), 100)));
}

void SlaveReader::readUntilSilence(int silenceMs, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!lineHungUp && !deadline.hasExpired()) {
        // Ends as soon as one wait brings nothing; near the deadline the wait shrinks to the time
        // left, so a shorter silence then ends it too.
        if (!readSome(int(std::min<qint64>(deadline.remainingTime(), silenceMs))) && !lineHungUp)
            return;
    }
}

void SlaveReader::readUntilHangUp(int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    // Keeps reading, and so keeps recording bytes, until the end of file or EIO sets the hang-up
    // flag.
    while (!lineHungUp && !deadline.hasExpired())
        readSome(int(std::min<qint64>(deadline.remainingTime(), 100)));
}

QByteArray SlaveReader::received() const
{
    return receivedBytes;
}

QList<SlaveReader::Arrival> SlaveReader::arrivals() const
{
    // Returns a copy; later reads do not change what the caller holds.
    return pieces;
}

bool SlaveReader::hungUp() const
{
    return lineHungUp;
}
