// SPDX-License-Identifier: GPL-3.0-or-later
#include "processprobe.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <cerrno>
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

namespace ProcessProbe {

static qint64 readClock(clockid_t clock)
{
    timespec t = {};
    if (::clock_gettime(clock, &t) == -1)
        return -1;
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

qint64 processCpuNs()
{
    return readClock(CLOCK_PROCESS_CPUTIME_ID);
}

QList<qint64> threadIds()
{
    QList<qint64> ids;
    const QStringList names =
        QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        bool ok = false;
        const qint64 id = name.toLongLong(&ok);
        if (ok)
            ids.append(id);
    }
    return ids;
}

qint64 threadCpuClock(qint64 threadId)
{
    if (threadId <= 0)
        return 0;
    // The kernel's encoding of a thread's scheduler clock, as the C library builds it for
    // pthread_getcpuclockid(): the inverted thread id, the per-thread bit and the clock type.
    constexpr clockid_t PerThread = 4;
    constexpr clockid_t Scheduler = 2;
    const clockid_t clock = clockid_t((~clockid_t(threadId)) * 8) | PerThread | Scheduler;
    timespec t = {};
    if (::clock_gettime(clock, &t) == -1)
        return 0;
    // Never 0 (the realtime clock), which stands for none.
    return qint64(clock);
}

qint64 threadCpuNs(qint64 clock)
{
    if (clock == 0)
        return -1;
    return readClock(clockid_t(clock));
}

qint64 currentThreadCpuNs()
{
    return readClock(CLOCK_THREAD_CPUTIME_ID);
}

// A "VmRSS:   1234 kB" line of /proc/self/status, in bytes.
static qint64 statusField(const char *name)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(name) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (!line.startsWith(prefix))
            continue;
        const QList<QByteArray> parts = line.mid(prefix.size()).simplified().split(' ');
        bool ok = false;
        const qint64 kb = parts.value(0).toLongLong(&ok);
        return ok ? kb * 1024 : -1;
    }
    return -1;
}

qint64 residentBytes()
{
    return statusField("VmRSS");
}

qint64 peakResidentBytes()
{
    return statusField("VmHWM");
}

bool resetPeakResident()
{
    // Writing 5 to clear_refs sets the peak back to the present resident size (Linux 4.0).
    const int fd = ::open("/proc/self/clear_refs", O_WRONLY | O_CLOEXEC);
    if (fd == -1)
        return false;
    ssize_t written;
    do {
        written = ::write(fd, "5", 1);
    } while (written == -1 && errno == EINTR);
    const bool closed = ::close(fd) == 0;
    return written == 1 && closed;
}

} // namespace ProcessProbe
