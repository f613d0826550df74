// SPDX-License-Identifier: GPL-3.0-or-later
#include "pseudoterminal.h"

#include <QCoreApplication>
#include <QtGlobal>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {
// Same translation context as in linesettings.cpp, so the byte-processing descriptions here are
// translated together with the other line settings.
struct LineSettingsText
{
    Q_DECLARE_TR_FUNCTIONS(LineSettings)
};
} // namespace

// Reads errno, so it must be called straight after the failing call, before anything else can
// change errno.
static QString systemError(const char *call)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(call),
                                        QString::fromLocal8Bit(strerror(errno)));
}

// Does not retry: an EINTR is reported as success, since the descriptor is already gone and a
// second close() could hit a descriptor reused by another thread.
static int closeRetrying(int fd)
{
    // Linux releases the descriptor even when close() reports EINTR: never close it twice.
    const int rc = ::close(fd);
    return rc == -1 && errno == EINTR ? 0 : rc;
}

// The wake-up pipe is non-blocking on both ends, so wakeUp() never blocks and the drain loop in
// wait() stops at EAGAIN; if pipe2 fails, the error stays recorded and open() refuses to run.
PseudoTerminal::PseudoTerminal()
{
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) == -1) {
        error = systemError("pipe2");
        return;
    }
    wakeRead = fds[0];
    wakeWrite = fds[1];
}

PseudoTerminal::~PseudoTerminal()
{
    // Closes the master first, so the program's side reads a hang-up, then both pipe ends.
    close();
    if (wakeRead != -1)
        closeRetrying(wakeRead);
    if (wakeWrite != -1)
        closeRetrying(wakeWrite);
}

bool PseudoTerminal::open()
{
    // Any earlier pair is dropped first, so a failed open() leaves the object closed rather than
    // holding the old line.
    close();
    if (wakeRead == -1)
        return false;
    // Non-blocking, so readAvailable() and write() return at once instead of stalling the
    // simulator; O_NOCTTY keeps the line from becoming this process's controlling terminal.
    const int opened = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (opened == -1) {
        error = systemError("posix_openpt");
        return false;
    }
    char name[128];
    // Each step of making the slave side usable is checked; on any failure the new master is
    // closed, so no descriptor leaks.
    if (::grantpt(opened) == -1 || ::unlockpt(opened) == -1 ||
        ::ptsname_r(opened, name, sizeof name) != 0) {
        error = systemError("ptsname");
        closeRetrying(opened);
        return false;
    }
    // A slave side that was never opened looks like a connected, silent one. Opened and closed
    // once, the master reports a hang-up until the program opens it, which is what tells the
    // simulator whether anybody is listening.
    const int slave = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (slave == -1) {
        error = systemError("open");
        closeRetrying(opened);
        return false;
    }
    if (closeRetrying(slave) == -1) {
        error = systemError("close");
        closeRetrying(opened);
        return false;
    }
    // master and the slave path are set only after every step succeeded, so isOpen() stays false
    // after any failure.
    master = opened;
    slaveDevicePath = QString::fromLocal8Bit(name);
    return true;
}

void PseudoTerminal::close()
{
    if (master == -1)
        return;
    // A failed close() is recorded, but master is cleared either way, so the descriptor is never
    // closed twice.
    if (closeRetrying(master) == -1)
        error = systemError("close");
    master = -1;
}

bool PseudoTerminal::isOpen() const
{
    return master != -1;
}

QString PseudoTerminal::slavePath() const
{
    return slaveDevicePath;
}

QString PseudoTerminal::errorString() const
{
    return error;
}

PseudoTerminal::ReadStatus PseudoTerminal::readAvailable(QByteArray *into)
{
    char buffer[4096];
    // Loops until the non-blocking read reports EAGAIN, so one call collects everything queued,
    // 4096 bytes at a time; EINTR simply retries.
    for (;;) {
        const ssize_t n = ::read(master, buffer, sizeof buffer);
        if (n > 0) {
            into->append(buffer, n);
            continue;
        }
        if (n == -1 && errno == EINTR)
            continue;
        if (n == -1 && errno == EAGAIN)
            return ReadStatus::Drained;
        // The master reads EIO once the program has closed the slave side and its last
        // bytes have been read.
        if (n == 0 || errno == EIO)
            return ReadStatus::NoSlave;
        // Any other errno, after bytes may already have been appended to `into`, is recorded and
        // reported as a failure.
        error = systemError("read");
        return ReadStatus::Failed;
    }
}

qint64 PseudoTerminal::write(const char *data, qint64 size)
{
    for (;;) {
        // A partial write returns the smaller count; the caller must send the rest later.
        const ssize_t n = ::write(master, data, size_t(size));
        if (n >= 0)
            return n;
        if (errno == EINTR)
            continue;
        // The line is full; 0 tells the caller to wait for Writable and try again.
        if (errno == EAGAIN)
            return 0;
        error = systemError("write");
        return -1;
    }
}

PseudoTerminal::Events PseudoTerminal::wait(Events interest, Clock::time_point deadline)
{
    // The wake-up pipe is always watched; the master is added only when the line is open and the
    // caller asked to read or write.
    pollfd fds[2] = {{wakeRead, POLLIN, 0}, {master, 0, 0}};
    nfds_t count = 1;
    // poll reports a hang-up even when not asked for, so NoSlave arrives whenever the master is
    // watched, whatever else `interest` holds.
    if (master != -1 && (interest & (Event::Readable | Event::Writable))) {
        fds[1].events = short((interest & Event::Readable ? POLLIN : 0) |
                              (interest & Event::Writable ? POLLOUT : 0));
        count = 2;
    }

    timespec timeout{};
    timespec *timeoutPointer = nullptr;
    // The largest time point means no deadline: a null timeout makes ppoll wait indefinitely.
    if (deadline != Clock::time_point::max()) {
        // A deadline already past gives a zero timeout, so ppoll only checks and returns; 1.5 s
        // left becomes tv_sec 1 and tv_nsec 500000000.
        const auto left = std::max(deadline - Clock::now(), Clock::duration::zero());
        const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
        timeout.tv_sec = time_t(ns / 1'000'000'000);
        timeout.tv_nsec = long(ns % 1'000'000'000);
        timeoutPointer = &timeout;
    }
    const int rc = ::ppoll(fds, count, timeoutPointer, nullptr);
    if (rc == -1) {
        // An interrupted wait returns no events, as a passed deadline does; the caller is expected
        // to decide again and call wait() once more.
        if (errno == EINTR)
            return {};
        error = systemError("ppoll");
        return Event::Failed;
    }

    Events events;
    if (fds[0].revents & POLLIN) {
        char drain[64];
        // Reads until the non-blocking pipe is empty, so several wakeUp() calls made before this
        // wait come out as one WokenUp.
        while (::read(wakeRead, drain, sizeof drain) > 0) {
        }
        events |= Event::WokenUp;
    }
    // Line events are read only when the master was in the poll set; otherwise fds[1] holds
    // nothing valid.
    if (count == 2) {
        const short revents = fds[1].revents;
        if (revents & POLLIN)
            events |= Event::Readable;
        if (revents & POLLOUT)
            events |= Event::Writable;
        if (revents & POLLHUP)
            events |= Event::NoSlave;
        if (revents & (POLLERR | POLLNVAL)) {
            // This message does not come from errno, since poll reports line errors through
            // revents.
            error = QStringLiteral("ppoll: the line reported an error");
            events |= Event::Failed;
        }
    }
    return events;
}

void PseudoTerminal::wakeUp()
{
    // One byte is enough: wait() only checks that the pipe is readable, then drains it.
    const char byte = 1;
    // A full pipe already holds a wake-up; nothing else can be done from any thread.
    if (::write(wakeWrite, &byte, 1) == -1 && errno != EAGAIN)
        qWarning("PseudoTerminal: wake-up failed: %s", strerror(errno));
}

static int baudRateOf(speed_t speed)
{
    // Maps each termios speed constant to its rate; a speed missing from the table, including B0,
    // yields 0, which suitsTester() rejects.
    static const struct
    {
        speed_t speed;
        int rate;
    } rates[] = {
        {B50, 50},       {B75, 75},         {B110, 110},       {B134, 134},       {B150, 150},
        {B200, 200},     {B300, 300},       {B600, 600},       {B1200, 1200},     {B1800, 1800},
        {B2400, 2400},   {B4800, 4800},     {B9600, 9600},     {B19200, 19200},   {B38400, 38400},
        {B57600, 57600}, {B115200, 115200}, {B230400, 230400}, {B460800, 460800}, {B921600, 921600},
    };
    for (const auto &entry : rates) {
        if (entry.speed == speed)
            return entry.rate;
    }
    return 0;
}

static int dataBitsOf(tcflag_t cflag)
{
    // CS8 falls into the default along with any other size bits.
    switch (cflag & CSIZE) {
    case CS5:
        return 5;
    case CS6:
        return 6;
    case CS7:
        return 7;
    default:
        return 8;
    }
}

static char parityOf(tcflag_t cflag)
{
    if (!(cflag & PARENB))
        return 'N';
#ifdef CMSPAR
    // Stick parity: with CMSPAR set, the odd flag selects a parity bit that is always 1 (mark),
    // otherwise always 0 (space).
    if (cflag & CMSPAR)
        return cflag & PARODD ? 'M' : 'S';
#endif
    return cflag & PARODD ? 'O' : 'E';
}

// Every setting under which the bytes the program reads or writes differ from those on the
// line, or arrive only line by line.
static QStringList byteProcessingOf(const termios &t)
{
    // Each set flag adds one entry; an empty list is what LineSettings treats as a raw line.
    QStringList found;
    if (t.c_lflag & ICANON)
        found << LineSettingsText::tr("line by line (ICANON)");
    if (t.c_lflag & ECHO)
        found << LineSettingsText::tr("echo (ECHO)");
    if (t.c_lflag & ISIG)
        found << LineSettingsText::tr("signal characters (ISIG)");
    if (t.c_iflag & ICRNL)
        found << LineSettingsText::tr("CR read as LF (ICRNL)");
    if (t.c_iflag & INLCR)
        found << LineSettingsText::tr("LF read as CR (INLCR)");
    if (t.c_iflag & IGNCR)
        found << LineSettingsText::tr("CR dropped (IGNCR)");
    if (t.c_iflag & ISTRIP)
        found << LineSettingsText::tr("8th bit stripped (ISTRIP)");
    if (t.c_iflag & PARMRK)
        found << LineSettingsText::tr("parity marks (PARMRK)");
    if (t.c_oflag & OPOST)
        found << LineSettingsText::tr("output processing (OPOST)");
    return found;
}

bool PseudoTerminal::lineSettings(LineSettings *out)
{
    // Zero-initialised so that fields tcgetattr leaves untouched read as cleared flags.
    termios t{};
    // On Linux the master reports the slave side's settings. Its pseudo-terminal driver keeps
    // every line at 8 data bits without parity, whatever the program asked for, so only the
    // speed, stop bits, flow control and byte processing tell a wrong setup here.
    if (::tcgetattr(master, &t) == -1) {
        error = systemError("tcgetattr");
        return false;
    }
    // Only the output speed is read; an input speed set apart from it is not reported.
    out->baudRate = baudRateOf(::cfgetospeed(&t));
    out->dataBits = dataBitsOf(t.c_cflag);
    out->parity = parityOf(t.c_cflag);
    out->stopBits = t.c_cflag & CSTOPB ? 2 : 1;
#ifdef CRTSCTS
    // Where CRTSCTS is not defined, hardwareFlowControl keeps whatever value *out already had.
    out->hardwareFlowControl = (t.c_cflag & CRTSCTS) != 0;
#endif
    // Either direction of XON/XOFF counts, since each would alter or hold back the bytes on the
    // line.
    out->softwareFlowControl = (t.c_iflag & (IXON | IXOFF)) != 0;
    out->byteProcessing = byteProcessingOf(t);
    return true;
}
