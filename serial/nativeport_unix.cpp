// SPDX-License-Identifier: GPL-3.0-or-later
#include "nativeport.h"

#ifdef LUMADEX_HAVE_CUSTOM_SPEED
#include "customspeed.h"
#endif

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace Cv {

namespace {

using Clock = std::chrono::steady_clock;
constexpr Clock::time_point NoDeadline = Clock::time_point::max();
// Beyond this a time-out is no limit at all, and adding it to the clock would overflow.
constexpr std::int64_t LongestDeadlineMs = std::int64_t(1) << 40;

Clock::time_point deadlineIn(std::int64_t ms)
{
    if (ms >= LongestDeadlineMs)
        return NoDeadline;
    return Clock::now() + std::chrono::milliseconds(ms);
}

bool hasExpired(Clock::time_point deadline)
{
    return deadline != NoDeadline && Clock::now() >= deadline;
}

// Repeats a system call that a signal interrupted before it could do anything.
template <typename Call> auto retryOnInterrupt(Call call) -> decltype(call())
{
    decltype(call()) result;
    do {
        result = call();
    } while (result == -1 && errno == EINTR);
    return result;
}

struct StandardSpeed
{
    std::uint32_t rate;
    speed_t code;
};

const StandardSpeed standardSpeeds[] = {
    {50, B50},           {75, B75},     {110, B110},   {134, B134},     {150, B150},
    {200, B200},         {300, B300},   {600, B600},   {1200, B1200},   {1800, B1800},
    {2400, B2400},       {4800, B4800}, {9600, B9600}, {19200, B19200}, {38400, B38400},
#ifdef B57600
    {57600, B57600},
#endif
#ifdef B115200
    {115200, B115200},
#endif
#ifdef B230400
    {230400, B230400},
#endif
#ifdef B460800
    {460800, B460800},
#endif
#ifdef B500000
    {500000, B500000},
#endif
#ifdef B576000
    {576000, B576000},
#endif
#ifdef B921600
    {921600, B921600},
#endif
#ifdef B1000000
    {1000000, B1000000},
#endif
#ifdef B1152000
    {1152000, B1152000},
#endif
#ifdef B1500000
    {1500000, B1500000},
#endif
#ifdef B2000000
    {2000000, B2000000},
#endif
#ifdef B2500000
    {2500000, B2500000},
#endif
#ifdef B3000000
    {3000000, B3000000},
#endif
#ifdef B3500000
    {3500000, B3500000},
#endif
#ifdef B4000000
    {4000000, B4000000},
#endif
};

bool speedCodeForRate(std::uint32_t rate, speed_t *code)
{
    for (const StandardSpeed &speed : standardSpeeds) {
        if (speed.rate == rate) {
            *code = speed.code;
            return true;
        }
    }
    return false;
}

bool rateForSpeedCode(speed_t code, std::uint32_t *rate)
{
    for (const StandardSpeed &speed : standardSpeeds) {
        if (speed.code == code) {
            *rate = speed.rate;
            return true;
        }
    }
    return false;
}

// For poll: -1 waits without limit; a part of a millisecond left counts as a whole one, so
// that a wait never ends just short of its deadline and spins.
int remainingMs(Clock::time_point deadline)
{
    if (deadline == NoDeadline)
        return -1;
    const Clock::time_point now = Clock::now();
    if (deadline <= now)
        return 0;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count();
    return int(std::min<std::int64_t>(left, INT_MAX));
}

// The multiplier's part, without overflowing for absurd sizes.
std::int64_t perByteMs(DWORD multiplier, std::int64_t size)
{
    if (multiplier != 0 && size > LongestDeadlineMs / std::int64_t(multiplier))
        return LongestDeadlineMs;
    return std::int64_t(multiplier) * size;
}

// The read deadline for the time-out record. Reads always return with the first bytes that
// arrive rather than waiting to fill the buffer, which is what the serial device's record
// (interval and multiplier MAXDWORD, a total constant) asks for.

Clock::time_point readDeadline(const COMMTIMEOUTS &t, std::int64_t size)
{
    if (t.ReadTotalTimeoutMultiplier == 0 && t.ReadTotalTimeoutConstant == 0)
        return t.ReadIntervalTimeout == MAXDWORD ? Clock::now() : NoDeadline;
    std::int64_t ms = t.ReadTotalTimeoutConstant;
    if (t.ReadTotalTimeoutMultiplier != MAXDWORD)
        ms += perByteMs(t.ReadTotalTimeoutMultiplier, size);
    return deadlineIn(ms);
}

Clock::time_point writeDeadlineFor(const COMMTIMEOUTS &t, std::int64_t size)
{
    if (t.WriteTotalTimeoutMultiplier == 0 && t.WriteTotalTimeoutConstant == 0)
        return NoDeadline;
    return deadlineIn(std::int64_t(t.WriteTotalTimeoutConstant) +
                      perByteMs(t.WriteTotalTimeoutMultiplier, size));
}

bool setCharacterSize(termios *t, BYTE byteSize)
{
    t->c_cflag &= ~tcflag_t(CSIZE);
    switch (byteSize) {
    case 5:
        t->c_cflag |= CS5;
        return true;
    case 6:
        t->c_cflag |= CS6;
        return true;
    case 7:
        t->c_cflag |= CS7;
        return true;
    case 8:
        t->c_cflag |= CS8;
        return true;
    }
    return false;
}

bool setParity(termios *t, BYTE parity, bool check)
{
    t->c_cflag &= ~tcflag_t(PARENB | PARODD);
#ifdef CMSPAR
    t->c_cflag &= ~tcflag_t(CMSPAR);
#endif
    switch (parity) {
    case NOPARITY:
        return true;
    case ODDPARITY:
        t->c_cflag |= PARENB | PARODD;
        break;
    case EVENPARITY:
        t->c_cflag |= PARENB;
        break;
#ifdef CMSPAR
    case MARKPARITY:
        t->c_cflag |= PARENB | PARODD | CMSPAR;
        break;
    case SPACEPARITY:
        t->c_cflag |= PARENB | CMSPAR;
        break;
#endif
    default:
        return false;
    }
    if (check)
        t->c_iflag |= INPCK;
    return true;
}

bool setStopBits(termios *t, BYTE stopBits)
{
    switch (stopBits) {
    case ONESTOPBIT:
        t->c_cflag &= ~tcflag_t(CSTOPB);
        return true;
    case ONE5STOPBITS: // the UART sends one and a half with 5 data bits, two otherwise
    case TWOSTOPBITS:
        t->c_cflag |= CSTOPB;
        return true;
    }
    return false;
}

BYTE parityOf(const termios &t)
{
    if (!(t.c_cflag & PARENB))
        return NOPARITY;
#ifdef CMSPAR
    if (t.c_cflag & CMSPAR)
        return (t.c_cflag & PARODD) ? MARKPARITY : SPACEPARITY;
#endif
    return (t.c_cflag & PARODD) ? ODDPARITY : EVENPARITY;
}

BYTE byteSizeOf(const termios &t)
{
    switch (t.c_cflag & CSIZE) {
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

// Pseudo-terminals and some adapters have no modem lines; for them DTR and RTS are simply not
// there, which is no reason to refuse the port.
bool lacksModemLines(int errorCode)
{
    return errorCode == ENOTTY || errorCode == EINVAL;
}

} // namespace

PortErrorKind classifyPortError(int systemErrorCode)
{
    switch (systemErrorCode) {
    case EACCES:
    case EPERM:
        return PortErrorKind::PermissionDenied;
    case EBUSY:
    case EWOULDBLOCK: // the lock of another program
        return PortErrorKind::Busy;
    case ENOENT:
    case ENODEV:
    case ENXIO:
        return PortErrorKind::NotFound;
    }
    return PortErrorKind::Other;
}

int portPermissions(const std::string &devicePath)
{
    struct stat info = {};
    if (devicePath.empty() || ::stat(devicePath.c_str(), &info) == -1)
        return -1;
    return int(info.st_mode & 07777);
}

std::string portOwnerGroup(const std::string &devicePath)
{
    if (devicePath.empty())
        return std::string();
    struct stat info = {};
    if (::stat(devicePath.c_str(), &info) == -1)
        return std::string();

    long size = ::sysconf(_SC_GETGR_R_SIZE_MAX);
    if (size <= 0)
        size = 1024;
    // Groups with many members need a larger buffer; give up well before it gets silly.
    for (; size <= 1024 * 1024; size *= 4) {
        std::vector<char> buffer(size_t(size), '\0');
        group entry = {};
        group *found = nullptr;
        const int rc = ::getgrgid_r(info.st_gid, &entry, buffer.data(), buffer.size(), &found);
        if (rc == ERANGE)
            continue;
        if (rc != 0 || found == nullptr)
            return std::string();
        return found->gr_name;
    }
    return std::string();
}

std::string nativeDevicePath(const std::string &portName)
{
    if (portName.empty() || portName.front() == '/')
        return portName;
    return "/dev/" + portName;
}

bool NativePort::open(const std::string &devicePath)
{
    if (isOpen())
        return fail(EBUSY);
    if (devicePath.empty())
        return fail(ENOENT);

    // Non-blocking, so that a port waiting for its carrier cannot hold up the open; every
    // later wait on the line goes through poll with a deadline anyway.
    const int fd = retryOnInterrupt(
        [&] { return ::open(devicePath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC); });
    if (fd == -1)
        return fail(errno);

    // TIOCEXCL turns away later openers, but not one running as root; the lock stops that one
    // too, and every other program that locks its ports the same way.
    if (retryOnInterrupt([&] { return ::flock(fd, LOCK_EX | LOCK_NB); }) == -1 ||
        ::ioctl(fd, TIOCEXCL) == -1) {
        const int openError = errno;
        ::close(fd);
        return fail(openError);
    }

    handle = fd;
    error = 0;
    return true;
}

void NativePort::close()
{
    if (!isOpen())
        return;
    const int fd = int(handle);
    handle = ClosedHandle;
    // The exclusive mark belongs to the terminal, not to this descriptor: while the terminal
    // stays allocated (a pseudo-terminal whose master is open) it would turn away the next
    // opener. A line that is already gone refuses; then there is nothing left to clear.
    if (::ioctl(fd, TIOCNXCL) == -1)
        error = errno;
    // Linux releases the descriptor even when close is interrupted, so it is never repeated.
    if (::close(fd) == -1)
        error = errno;
}

bool NativePort::getState(DCB *dcb)
{
    if (!isOpen())
        return fail(EBADF);
    const int fd = int(handle);
    termios t = {};
    if (retryOnInterrupt([&] { return ::tcgetattr(fd, &t); }) == -1)
        return fail(errno);

    std::uint32_t rate = 0;
    if (!rateForSpeedCode(::cfgetospeed(&t), &rate)) {
#ifdef LUMADEX_HAVE_CUSTOM_SPEED
        if (!CustomSpeed::get(fd, &rate))
            return fail(errno);
#endif
    }
    const bool hardwareFlow = (t.c_cflag & CRTSCTS) != 0;

    dcb->BaudRate = rate;
    dcb->fBinary = 1;
    dcb->fParity = (t.c_iflag & INPCK) ? 1 : 0;
    dcb->fOutxCtsFlow = hardwareFlow ? 1 : 0;
    dcb->fOutX = (t.c_iflag & IXON) ? 1 : 0;
    dcb->fInX = (t.c_iflag & IXOFF) ? 1 : 0;
    dcb->ByteSize = byteSizeOf(t);
    dcb->Parity = parityOf(t);
    if (t.c_cflag & CSTOPB)
        dcb->StopBits = dcb->ByteSize == 5 ? ONE5STOPBITS : TWOSTOPBITS;
    else
        dcb->StopBits = ONESTOPBIT;
    dcb->XonChar = char(t.c_cc[VSTART]);
    dcb->XoffChar = char(t.c_cc[VSTOP]);

    int lines = 0;
    if (retryOnInterrupt([&] { return ::ioctl(fd, TIOCMGET, &lines); }) == 0) {
        dcb->fDtrControl = (lines & TIOCM_DTR) ? DTR_CONTROL_ENABLE : DTR_CONTROL_DISABLE;
        if (!hardwareFlow)
            dcb->fRtsControl = (lines & TIOCM_RTS) ? RTS_CONTROL_ENABLE : RTS_CONTROL_DISABLE;
    } else if (!lacksModemLines(errno)) {
        return fail(errno);
    } else if (!hardwareFlow && dcb->fRtsControl == RTS_CONTROL_HANDSHAKE) {
        dcb->fRtsControl = RTS_CONTROL_ENABLE;
    }
    if (hardwareFlow)
        dcb->fRtsControl = RTS_CONTROL_HANDSHAKE;
    // Queue limits, error and event characters, NUL discard and abort on error have no
    // counterpart here: they keep what the record held.
    return true;
}

bool NativePort::setState(const DCB &dcb)
{
    if (!isOpen())
        return fail(EBADF);
    const int fd = int(handle);
    termios t = {};
    if (retryOnInterrupt([&] { return ::tcgetattr(fd, &t); }) == -1)
        return fail(errno);

    // Raw bytes both ways: no line editing, echo, signals or character translation.
    ::cfmakeraw(&t);
    t.c_iflag &= ~tcflag_t(INPCK | IGNPAR | IXON | IXOFF | IXANY);
    t.c_cflag &= ~tcflag_t(CRTSCTS);
    t.c_cflag |= CLOCAL | CREAD;
    // Reads wait in poll, never in the terminal driver.
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;

    if (!setCharacterSize(&t, dcb.ByteSize) || !setParity(&t, dcb.Parity, dcb.fParity != 0) ||
        !setStopBits(&t, dcb.StopBits) || dcb.BaudRate == 0)
        return fail(EINVAL);
    if (dcb.fOutxCtsFlow || dcb.fRtsControl == RTS_CONTROL_HANDSHAKE)
        t.c_cflag |= CRTSCTS;
    if (dcb.fOutX)
        t.c_iflag |= IXON;
    if (dcb.fInX)
        t.c_iflag |= IXOFF;
    t.c_cc[VSTART] = cc_t(dcb.XonChar);
    t.c_cc[VSTOP] = cc_t(dcb.XoffChar);

    speed_t code = B38400;
    const bool standardRate = speedCodeForRate(dcb.BaudRate, &code);
#ifndef LUMADEX_HAVE_CUSTOM_SPEED
    if (!standardRate)
        return fail(EINVAL);
#endif
    // Any standard rate will do until the arbitrary-rate call below replaces it.
    if (::cfsetispeed(&t, code) == -1 || ::cfsetospeed(&t, code) == -1)
        return fail(errno);
    if (retryOnInterrupt([&] { return ::tcsetattr(fd, TCSANOW, &t); }) == -1)
        return fail(errno);
#ifdef LUMADEX_HAVE_CUSTOM_SPEED
    if (!standardRate && !CustomSpeed::set(fd, dcb.BaudRate))
        return fail(errno);
#endif

    // With hardware handshake the driver moves RTS itself.
    if (!setModemLine(TIOCM_DTR, dcb.fDtrControl != DTR_CONTROL_DISABLE))
        return false;
    if (dcb.fRtsControl != RTS_CONTROL_HANDSHAKE &&
        !setModemLine(TIOCM_RTS, dcb.fRtsControl != RTS_CONTROL_DISABLE))
        return false;
    return true;
}

bool NativePort::setModemLine(int line, bool raised)
{
    const int fd = int(handle);
    const unsigned long request = raised ? TIOCMBIS : TIOCMBIC;
    if (retryOnInterrupt([&] { return ::ioctl(fd, request, &line); }) == -1 &&
        !lacksModemLines(errno))
        return fail(errno);
    return true;
}

void NativePort::setEventMask(DWORD)
{
    // No line events are delivered here; reads and writes wait in poll.
}

void NativePort::setQueueSizes(DWORD, DWORD)
{
    // The terminal driver sizes its own buffers.
}

void NativePort::purge()
{
    if (!isOpen())
        return;
    const int fd = int(handle);
    if (retryOnInterrupt([&] { return ::tcflush(fd, TCIOFLUSH); }) == -1)
        error = errno;
}

void NativePort::setTimeouts(const COMMTIMEOUTS &newTimeouts)
{
    timeouts = newTimeouts;
}

bool NativePort::read(char *data, std::int64_t maxSize, std::int64_t *count)
{
    *count = 0;
    if (!isOpen())
        return fail(EBADF);
    if (maxSize <= 0)
        return true;
    const int fd = int(handle);
    const size_t wanted = size_t(std::min<std::int64_t>(maxSize, SSIZE_MAX));
    const Clock::time_point deadline = readDeadline(timeouts, maxSize);

    for (;;) {
        pollfd p = {fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, remainingMs(deadline));
        if (ready == -1) {
            if (errno == EINTR)
                continue;
            return fail(errno);
        }
        if (ready == 0)
            return true;
        if (p.revents & POLLNVAL)
            return fail(EBADF);

        const ssize_t n = ::read(fd, data, wanted);
        if (n > 0) {
            *count = n;
            return true;
        }
        // A terminal that poll calls readable but that has nothing to read has hung up: the
        // adapter was unplugged or the far end of a pseudo-terminal closed.
        if (n == 0)
            return fail(EIO);
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN)
            return fail(errno);
        if (p.revents & (POLLHUP | POLLERR))
            return fail(EIO);
        if (hasExpired(deadline))
            return true;
    }
}

bool NativePort::write(const char *data, std::int64_t size, std::int64_t *count)
{
    *count = 0;
    if (!isOpen())
        return fail(EBADF);
    const int fd = int(handle);
    writeDeadline = writeDeadlineFor(timeouts, size);

    while (*count < size) {
        const size_t chunk = size_t(std::min<std::int64_t>(size - *count, SSIZE_MAX));
        const ssize_t n = ::write(fd, data + *count, chunk);
        if (n > 0) {
            *count += n;
            continue;
        }
        if (n == -1 && errno == EINTR)
            continue;
        if (n == -1 && errno != EAGAIN)
            return fail(errno);
        if (hasExpired(writeDeadline))
            return true;
        // The output buffer is full (or the line stopped by flow control): wait for room.
        pollfd p = {fd, POLLOUT, 0};
        if (::poll(&p, 1, remainingMs(writeDeadline)) == -1 && errno != EINTR)
            return fail(errno);
        if (p.revents & POLLNVAL)
            return fail(EBADF);
    }
    return true;
}

void NativePort::flush()
{
    if (!isOpen())
        return;
    const int fd = int(handle);
    // tcdrain could wait without limit under flow control; the driver's count of bytes still
    // queued is watched instead, up to the deadline of the write that queued them.
    for (;;) {
        int pending = 0;
        if (retryOnInterrupt([&] { return ::ioctl(fd, TIOCOUTQ, &pending); }) == -1) {
            error = errno;
            return;
        }
        if (pending <= 0 || hasExpired(writeDeadline))
            return;
        // A short rest between looks; an interrupted one simply looks again sooner.
        const int rest = writeDeadline == NoDeadline ? 2 : std::min(2, remainingMs(writeDeadline));
        ::poll(nullptr, 0, rest);
    }
}

} // namespace Cv
