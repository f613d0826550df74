// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dcb.h"
#include "nativeport.h"

#include <QIODevice>
#include <QString>

#include <memory>

class PortSettings;

namespace Cv {

// One serial port as a blocking sequential device: opened exclusively and configured from a
// PortSettings record, reads that return as soon as any byte is there (or empty after the read
// time-out), writes pushed out to the line before they return. It keeps no buffer of its own.
// Opened and closed on the GUI thread; read and written by the worker thread only.
class WinSerialDevice : public QIODevice
{
public:
    explicit WinSerialDevice(const QString &portName);
    ~WinSerialDevice() override;

    // Takes ownership; used from the next open on. Null keeps the port's settings as read.
    void setPortSettings(PortSettings *settings);

    using QIODevice::open;
    bool open(QIODevice::OpenMode mode, int readTimeout, int writeTimeout);
    void close() override;
    bool isSequential() const override;

    // The path that open uses for the port name.
    QString devicePath() const;
    // The read time-out of the current (or last) open, in milliseconds.
    int readTimeout() const;
    // A read that waits at most `timeoutMs` (instead of the read time-out) for its first byte,
    // for a reader that has already waited part of a silence. Open devices only.
    qint64 readWithin(char *data, qint64 maxSize, int timeoutMs);
    // The system error code of the last reported failure, 0 if none.
    int lastErrorCode() const;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 size) override;

    // Called during open with the time-outs about to be applied; may change them.
    virtual void aboutToSetTimeouts(COMMTIMEOUTS *timeouts);
    // Called during open before the control block is applied; may change it.
    virtual void aboutToSetCommState();

    DCB *controlBlock() const;

private:
    bool failOpen();
    void reportFailure(const char *text, int errorCode);
    void reportError(const QString &message);
    void closePort();

    const QString portName;
    NativePort port;
    std::unique_ptr<DCB> dcb;
    std::unique_ptr<PortSettings> settings;
    int readTimeoutMs = 0;
    COMMTIMEOUTS appliedTimeouts = {};
    int errorCode = 0;
};

} // namespace Cv
