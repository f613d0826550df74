#include "slavereader.h"

#include <QDeadlineTimer>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

static QString systemError(const char *call)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(call),
                                        QString::fromLocal8Bit(strerror(errno)));
}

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

SlaveReader::~SlaveReader()
{
    close();
}

bool SlaveReader::open(const QString &path)
{
    return open(path, LineSetup());
}

bool SlaveReader::open(const QString &path, const LineSetup &setup)
{
    close();
    m_received.clear();
    m_arrivals.clear();
    m_hungUp = false;
    const int fd =
        ::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd == -1) {
        m_error = systemError("open");
        return false;
    }
    termios t{};
    if (::tcgetattr(fd, &t) == -1) {
        m_error = systemError("tcgetattr");
        ::close(fd);
        return false;
    }
    ::cfmakeraw(&t);
    t.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB);
    t.c_cflag |= sizeOf(setup.dataBits) | CLOCAL | CREAD;
    if (setup.parity != 'N')
        t.c_cflag |= setup.parity == 'O' ? (PARENB | PARODD) : PARENB;
    if (setup.stopBits == 2)
        t.c_cflag |= CSTOPB;
    if (setup.cooked)
        t.c_lflag |= ECHO | ICANON;
    if (::cfsetispeed(&t, speedOf(setup.baudRate)) == -1 ||
        ::cfsetospeed(&t, speedOf(setup.baudRate)) == -1 || ::tcsetattr(fd, TCSANOW, &t) == -1) {
        m_error = systemError("tcsetattr");
        ::close(fd);
        return false;
    }
    m_fd = fd;
    return true;
}

void SlaveReader::close()
{
    if (m_fd == -1)
        return;
    ::close(m_fd);
    m_fd = -1;
}

QString SlaveReader::errorString() const
{
    return m_error;
}

bool SlaveReader::send(const QByteArray &bytes)
{
    if (m_fd == -1)
        return false;
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(m_fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n > 0) {
            done += n;
        } else if (n == -1 && errno != EINTR && errno != EAGAIN) {
            m_error = systemError("write");
            return false;
        } else if (n == -1 && errno == EAGAIN) {
            pollfd p = {m_fd, POLLOUT, 0};
            ::poll(&p, 1, 50);
        }
    }
    return true;
}

bool SlaveReader::readSome(int waitMs)
{
    if (m_fd == -1 || m_hungUp)
        return false;
    pollfd p = {m_fd, POLLIN, 0};
    const int rc = ::poll(&p, 1, std::max(waitMs, 0));
    if (rc == -1 && errno != EINTR) {
        m_error = systemError("poll");
        return false;
    }
    if (rc <= 0)
        return false;
    bool got = false;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
        if (n > 0) {
            m_received.append(buffer, n);
            got = true;
            continue;
        }
        if (n == -1 && errno == EINTR)
            continue;
        if (n == -1 && errno == EAGAIN)
            break;
        // End of file or EIO: the far end dropped the line.
        m_hungUp = true;
        break;
    }
    if (got)
        m_arrivals.append({Clock::now(), m_received.size()});
    return got;
}

void SlaveReader::readUntilCount(qint64 count, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (m_received.size() < count && !m_hungUp && !deadline.hasExpired())
        readSome(int(std::min<qint64>(deadline.remainingTime(), 100)));
}

void SlaveReader::readUntilSilence(int silenceMs, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!m_hungUp && !deadline.hasExpired()) {
        if (!readSome(int(std::min<qint64>(deadline.remainingTime(), silenceMs))) && !m_hungUp)
            return;
    }
}

void SlaveReader::readUntilHangUp(int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!m_hungUp && !deadline.hasExpired())
        readSome(int(std::min<qint64>(deadline.remainingTime(), 100)));
}

QByteArray SlaveReader::received() const
{
    return m_received;
}

QList<SlaveReader::Arrival> SlaveReader::arrivals() const
{
    return m_arrivals;
}

bool SlaveReader::hungUp() const
{
    return m_hungUp;
}
