#pragma once

#include "dcb.h"

#include <QDeadlineTimer>
#include <QString>
#include <QtGlobal>

namespace Cv {

// What a failed open means to the user, from the system's error code.
enum class PortErrorKind { PermissionDenied, Busy, NotFound, Other };

PortErrorKind classifyPortError(int systemErrorCode);

// The name of the group that owns the device node, empty when it cannot be found out.
QString portOwnerGroup(const QString &devicePath);

// The permission bits of the device node (0660 and the like), or -1 when they cannot be found
// out.
int portPermissions(const QString &devicePath);

// The path a port name opens: on Linux "ttyUSB0" is /dev/ttyUSB0 and a name starting with "/"
// is used as it is. An empty name gives an empty path, which no open accepts.
QString nativeDevicePath(const QString &portName);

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
    bool open(const QString &devicePath);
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
    bool read(char *data, qint64 maxSize, qint64 *count);
    // Hands over as much as the port accepts before the write deadline (the write time-out
    // plus its per-byte part); *count says how much. Running out of time is not a failure.
    bool write(const char *data, qint64 size, qint64 *count);
    // Waits until what was written has left, but never past the last write's deadline.
    void flush();

    int lastError() const;

private:
    bool fail(int errorCode);
    bool setModemLine(int line, bool raised);

    qintptr handle;
    COMMTIMEOUTS timeouts = {};
    QDeadlineTimer writeDeadline;
    int error = 0;
};

} // namespace Cv
