// SPDX-License-Identifier: GPL-3.0-or-later
#include "winserialdeviceasync.h"

#include "winserialdevice.h"
#include "workerthread.h"

#include <QMutexLocker>

namespace Cv {

// The time-outs that pace the worker: every read or write in progress ends within them, so
// closing never waits long.
static constexpr int ReadTimeoutMs = 50;
static constexpr int WriteTimeoutMs = 50;

WinSerialDeviceAsync::WinSerialDeviceAsync(QObject *parent, const QString &portName)
    : QIODevice(parent), device(new WinSerialDevice(portName)),
      thread(new WorkerThread(this, device))
{
    // The thread object lives here but emits from its own thread, so these are queued and
    // re-emitted on the GUI thread in the order the worker emitted them.
    connect(thread, &WorkerThread::readyRead, this, &QIODevice::readyRead);
    connect(thread, &WorkerThread::readTimeOut, this, &WinSerialDeviceAsync::readTimeOut);
    connect(thread, &WorkerThread::bytesWritten, this, &QIODevice::bytesWritten);
}

WinSerialDeviceAsync::~WinSerialDeviceAsync()
{
    if (thread->isRunning())
        stopAndClose();
    delete device;
}

void WinSerialDeviceAsync::setPortSettings(PortSettings *settings)
{
    device->setPortSettings(settings);
}

bool WinSerialDeviceAsync::isSequential() const
{
    return true;
}

bool WinSerialDeviceAsync::open(QIODevice::OpenMode mode)
{
    if (thread->isRunning())
        return false;
    if (!device->open(mode, ReadTimeoutMs, WriteTimeoutMs))
        return false;
    // Cleared here, before the start, so a stop requested at any moment after it is kept.
    thread->clearForStart();
    thread->startRun();
    return QIODevice::open(mode | QIODevice::Unbuffered);
}

void WinSerialDeviceAsync::close()
{
    if (!thread->isRunning())
        return;
    stopAndClose();
}

void WinSerialDeviceAsync::stopAndClose()
{
    QIODevice::close();
    thread->requestStop();
    thread->wait();
    device->close();
}

bool WinSerialDeviceAsync::atEnd() const
{
    return thread->unreadCount() == 0;
}

qint64 WinSerialDeviceAsync::bytesAvailable() const
{
    return thread->unreadCount();
}

bool WinSerialDeviceAsync::canReadLine() const
{
    QMutexLocker locker(&thread->dataMutex);
    return thread->readBuffer.indexOf('\n', thread->readPos) != -1;
}

// The worker holds the mutex except at the moment it announces, and for good once it stops,
// so winning it means an announcement happened within the time (or no worker runs).
bool WinSerialDeviceAsync::waitForReadyRead(int msecs)
{
    if (!thread->readyReadMutex.tryLock(msecs))
        return false;
    thread->readyReadMutex.unlock();
    return true;
}

bool WinSerialDeviceAsync::waitForBytesWritten(int msecs)
{
    if (!thread->bytesWrittenMutex.tryLock(msecs))
        return false;
    thread->bytesWrittenMutex.unlock();
    return true;
}

qint64 WinSerialDeviceAsync::readData(char *data, qint64 maxSize)
{
    return thread->takeData(data, maxSize);
}

qint64 WinSerialDeviceAsync::writeData(const char *data, qint64 size)
{
    QMutexLocker locker(&thread->writeBufferMutex);
    thread->writeBuffer.append(data, size);
    // Nothing has gone out yet: bytesWritten() announces it when it has.
    return 0;
}

QString WinSerialDeviceAsync::devicePath() const
{
    return device->devicePath();
}

int WinSerialDeviceAsync::serialErrorCode() const
{
    // While the worker runs, the serial device's own fields belong to it; the worker keeps a
    // copy under its lock.
    if (thread->isRunning())
        return thread->lastErrorCode();
    return device->lastErrorCode();
}

bool WinSerialDeviceAsync::lineFailed() const
{
    return thread->lineFailed();
}

} // namespace Cv
