// SPDX-License-Identifier: GPL-3.0-or-later
#include "testerdownload.h"

#include "downloadstore.h"
#include "stopsignalwatcher.h"
#include "testerprotocol.h"
#include "winserialdeviceasync.h"

#include <QDateTime>
#include <QDir>
#include <QTimer>

#include <algorithm>

namespace {

// Marks the time a slot of the device's signals runs, whatever way it is left.
class DeviceSignalScope
{
public:
    explicit DeviceSignalScope(bool *flag) : flag(flag), before(*flag) { *flag = true; }
    ~DeviceSignalScope() { *flag = before; }

    DeviceSignalScope(const DeviceSignalScope &) = delete;
    DeviceSignalScope &operator=(const DeviceSignalScope &) = delete;

private:
    bool *const flag;
    const bool before;
};

} // namespace

TesterDownload::TesterDownload(QObject *parent) : QObject(parent), firstByteTimer(new QTimer(this))
{
    firstByteTimer->setSingleShot(true);
    firstByteTimer->setTimerType(Qt::PreciseTimer);
    connect(firstByteTimer, &QTimer::timeout, this, &TesterDownload::firstByteLimitReached);
}

// A device still open goes with this object, its child; its own teardown stops the worker.
TesterDownload::~TesterDownload() = default;

void TesterDownload::setFirstByteLimit(int milliseconds)
{
    firstByteLimit = milliseconds;
}

void TesterDownload::setKeeping(bool keep)
{
    keeping = keep;
}

bool TesterDownload::start(const QString &portName)
{
    if (isRunning())
        return false;

    auto *device = new Cv::WinSerialDeviceAsync(this, portName);
    device->setPortSettings(TesterProtocol::createPortSettings());
    devicePath = device->devicePath();

    // The worker thread that the open starts must leave Ctrl-C to the main thread.
    const bool opened =
        StopSignalWatcher::startShielded([device] { return device->open(QIODevice::ReadWrite); });
    if (!opened) {
        errorCode = device->serialErrorCode();
        delete device;
        result = Outcome::OpenFailed;
        return false;
    }

    serialDevice = device;
    errorCode = 0;
    result = Outcome::None;
    receivedBytes.clear();
    keptFile.clear();
    keepFailure.clear();
    keptInStore = false;
    transferClock.invalidate();
    transferTime = 0;
    connect(device, &QIODevice::readyRead, this, &TesterDownload::readyRead);
    connect(device, &Cv::WinSerialDeviceAsync::readTimeOut, this, &TesterDownload::readTimeOut);
    device->write(TesterProtocol::RemoteCommand);
    device->write(TesterProtocol::ReadMemoryCommand);
    if (firstByteLimit >= 0)
        firstByteTimer->start(firstByteLimit);
    return true;
}

void TesterDownload::cancel()
{
    finish(Outcome::Cancelled);
}

qint64 TesterDownload::transferMilliseconds() const
{
    if (isRunning())
        return transferClock.isValid() ? transferClock.elapsed() : 0;
    return transferTime;
}

void TesterDownload::readyRead()
{
    const DeviceSignalScope scope(&inDeviceSignal);
    append(serialDevice->readAll());
    emit received(receivedBytes.size());
}

void TesterDownload::readTimeOut()
{
    const DeviceSignalScope scope(&inDeviceSignal);
    if (serialDevice->lineFailed()) {
        finish(Outcome::LineLost);
        return;
    }
    // Silence before the first byte only means the user has not started the transfer yet.
    if (!receivedBytes.isEmpty())
        finish(Outcome::Complete);
}

void TesterDownload::firstByteLimitReached()
{
    if (receivedBytes.isEmpty())
        finish(Outcome::NoData);
}

void TesterDownload::append(const QByteArray &chunk)
{
    if (chunk.isEmpty())
        return;
    if (receivedBytes.isEmpty()) {
        firstByteTimer->stop();
        transferClock.start();
    }
    // Outgrown by an append, the buffer is copied into a new block and for a moment the download
    // is held twice. Grown by reserve, the allocator can move a large block's pages instead.
    const qsizetype needed = receivedBytes.size() + chunk.size();
    if (needed > receivedBytes.capacity())
        receivedBytes.reserve(std::max(needed, 2 * receivedBytes.capacity()));
    receivedBytes.append(chunk);
}

void TesterDownload::finish(Outcome outcome)
{
    if (!isRunning())
        return;
    firstByteTimer->stop();

    // Bytes the worker received but has not announced yet belong to the reply as well: a
    // cancel or a lost line does not wait for their announcement.
    const qsizetype before = receivedBytes.size();
    append(serialDevice->readAll());
    if (transferClock.isValid())
        transferTime = transferClock.elapsed();

    Cv::WinSerialDeviceAsync *device = serialDevice;
    serialDevice = nullptr;
    device->disconnect(this);
    device->close();
    // Announcements still queued for the device are dropped with it. While one of its signals
    // is being emitted it must live on until control is back in the event loop.
    if (inDeviceSignal)
        device->deleteLater();
    else
        delete device;

    result = outcome;
    if (receivedBytes.size() > before)
        emit received(receivedBytes.size());
    // Before anyone hears of the end: whatever happens next, the bytes are on disk.
    if (keeping && !receivedBytes.isEmpty()) {
        const DownloadStore::Kept kept =
            DownloadStore().keepSomewhere(receivedBytes, devicePath, QDateTime::currentDateTime(),
                                          {fallbackFolder, QDir::tempPath()});
        keptFile = kept.path;
        keepFailure = kept.storeError;
        keptInStore = kept.inStore;
    }
    emit finished(result);
}
