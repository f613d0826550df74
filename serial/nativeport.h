// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dcb.h"

#include <chrono>
#include <cstdint>
#include <string>

namespace Cv {

// What a failed open means to the user, from the system's error code.
enum class PortErrorKind { PermissionDenied, Busy, NotFound, Other };

PortErrorKind classifyPortError(int systemErrorCode);

// Paths and names are UTF-8 on every system, so that this layer needs nothing but the C++
// library and the system's own interface.

// The name of the group that owns the device node, empty when it cannot be found out or the
// system has no such thing.
std::string portOwnerGroup(const std::string &devicePath);

// The permission bits of the device node (0660 and the like), or -1 when they cannot be found
// out.
int portPermissions(const std::string &devicePath);

// The path a port name opens: on Linux "ttyUSB0" is /dev/ttyUSB0 and a name starting with "/"
// is used as it is; on Windows COM3 is \\.\COM3 and a name already in that namespace is
// used as it is. An empty name gives an empty path, which no open accepts.
std::string nativeDevicePath(const std::string &portName);

// One open serial port as the operating system provides it, with the operations and the
// semantics of the Windows communications calls that the serial device is written against.
// Every operation that can fail returns false and leaves the system's error code in
// lastError(). Not thread-safe: one thread at a time.
class NativePort
{
public:
    NativePort();
    ~NativePort();

    NativePort(const NativePort &) = delete;
    NativePort &operator=(const NativePort &) = delete;

    // Read-write and exclusive: a second open of a port held by anyone fails.
    bool open(const std::string &devicePath);
    bool isOpen() const;
    void close();

    // Fills the members the system knows from the port; the others keep what dcb held.
    bool getState(DCB *dcb);
    // Raw 8-bit line with the rate, format, flow control and modem lines of dcb.
    bool setState(const DCB &dcb);

    void setEventMask(DWORD mask);
    void setQueueSizes(DWORD inputSize, DWORD outputSize);
    // Discards whatever waits in either direction.
    void purge();
    void setTimeouts(const COMMTIMEOUTS &timeouts);

    // Returns at once with what is waiting, as soon as any byte arrives, or with a count of 0
    // after the read time-out. A line that is gone (hang-up, adapter unplugged) is a failure.
    bool read(char *data, std::int64_t maxSize, std::int64_t *count);
    // Hands over as much as the port accepts before the write deadline (the write time-out
    // plus its per-byte part); *count says how much. Running out of time is not a failure.
    bool write(const char *data, std::int64_t size, std::int64_t *count);
    // Waits until what was written has left, but never past the last write's deadline.
    void flush();

    int lastError() const;

private:
    bool fail(int errorCode);
    bool setModemLine(int line, bool raised);

    using Clock = std::chrono::steady_clock;

    // No port: on Linux no file descriptor, on Windows the system's INVALID_HANDLE_VALUE.
    static constexpr std::intptr_t ClosedHandle = -1;

    std::intptr_t handle;
    COMMTIMEOUTS timeouts = {};
    // When the last write's time is up; the clock's maximum stands for no limit. Before the
    // first write there is nothing to wait for.
    Clock::time_point writeDeadline = Clock::time_point::min();
    int error = 0;
};

} // namespace Cv
