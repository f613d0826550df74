// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIODevice>
#include <QString>

class PortSettings;

namespace Cv {

class WinSerialDevice;
class WorkerThread;

// The serial port as the rest of the program sees it: a sequential device that never blocks
// on the line. Writing queues bytes for the worker thread, reading takes bytes it has already
// received, and its announcements arrive as this device's signals on the GUI thread.
// Every operation is called on the GUI thread.
class WinSerialDeviceAsync : public QIODevice
{
    Q_OBJECT

public:
    WinSerialDeviceAsync(QObject *parent, const QString &portName);
    ~WinSerialDeviceAsync() override;

    // Takes ownership of the record (through the serial device). Called before open.
    void setPortSettings(PortSettings *settings);

    bool isSequential() const override;
    bool open(QIODevice::OpenMode mode) override;
    void close() override;
    bool atEnd() const override;
    qint64 bytesAvailable() const override;
    bool canReadLine() const override;
    bool waitForReadyRead(int msecs) override;
    bool waitForBytesWritten(int msecs) override;

    // The path that open uses for the port name.
    QString devicePath() const;
    // The system error code of the serial device's last failure: after a failed open, or for a
    // read or write that failed while the device was open.
    int serialErrorCode() const;
    // Whether a read has failed since the last open: the line is lost (hang-up, unplugged
    // adapter). A failed read is announced like silence, with readTimeOut().
    bool lineFailed() const;

signals:
    void readTimeOut();

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    void stopAndClose();

    WinSerialDevice *device;
    WorkerThread *thread;
};

} // namespace Cv
