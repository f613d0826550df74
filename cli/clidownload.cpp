#include "clidownload.h"

#include "stopsignalwatcher.h"
#include "testerprotocol.h"
#include "winserialdeviceasync.h"

#include <QTimer>

CliDownload::CliDownload(const QString &portName, QObject *parent)
    : QObject(parent), portName(portName), firstByteTimer(new QTimer(this))
{
    firstByteTimer->setSingleShot(true);
    firstByteTimer->setTimerType(Qt::PreciseTimer);
    connect(firstByteTimer, &QTimer::timeout, this, &CliDownload::firstByteLimitReached);
}

CliDownload::~CliDownload() = default;

void CliDownload::setFirstByteLimit(int milliseconds)
{
    firstByteLimit = milliseconds;
}

bool CliDownload::start()
{
    if (result != Outcome::Idle)
        return false;

    device = new Cv::WinSerialDeviceAsync(this, portName);
    device->setPortSettings(TesterProtocol::createPortSettings());
    devicePath = device->devicePath();

    // The worker thread that the open starts must leave Ctrl-C to the main thread.
    const bool opened =
        StopSignalWatcher::startShielded([this] { return device->open(QIODevice::ReadWrite); });
    if (!opened) {
        errorCode = device->serialErrorCode();
        delete device;
        device = nullptr;
        result = Outcome::OpenFailed;
        return false;
    }

    result = Outcome::Running;
    connect(device, &QIODevice::readyRead, this, &CliDownload::readyRead);
    connect(device, &Cv::WinSerialDeviceAsync::readTimeOut, this, &CliDownload::readTimeOut);
    device->write(TesterProtocol::RemoteCommand);
    device->write(TesterProtocol::ReadMemoryCommand);
    if (firstByteLimit >= 0)
        firstByteTimer->start(firstByteLimit);
    return true;
}

void CliDownload::interrupt()
{
    finish(Outcome::Interrupted);
}

qint64 CliDownload::transferMilliseconds() const
{
    if (result == Outcome::Running)
        return transferClock.isValid() ? transferClock.elapsed() : 0;
    return transferTime;
}

void CliDownload::readyRead()
{
    const QByteArray chunk = device->readAll();
    if (chunk.isEmpty())
        return;
    if (receivedData.isEmpty()) {
        firstByteTimer->stop();
        transferClock.start();
    }
    receivedData.append(chunk);
    emit received(receivedData.size());
}

void CliDownload::readTimeOut()
{
    if (device->lineFailed()) {
        finish(Outcome::Lost);
        return;
    }
    // Silence before the first byte only means the user has not started the transfer yet.
    if (!receivedData.isEmpty())
        finish(Outcome::Complete);
}

void CliDownload::firstByteLimitReached()
{
    if (receivedData.isEmpty())
        finish(Outcome::NoData);
}

void CliDownload::finish(Outcome outcome)
{
    if (result != Outcome::Running)
        return;
    result = outcome;
    firstByteTimer->stop();
    if (transferClock.isValid())
        transferTime = transferClock.elapsed();

    // Bytes the worker received but has not announced yet belong to the reply as well: an
    // interrupt or a lost line does not wait for their announcement.
    const QByteArray rest = device->readAll();
    if (!rest.isEmpty()) {
        receivedData.append(rest);
        emit received(receivedData.size());
    }

    device->disconnect(this);
    device->close();
    // Announcements still queued for the device are dropped with it; it may be in the middle
    // of emitting one right now, so it goes once control is back in the event loop.
    device->deleteLater();
    device = nullptr;

    emit finished(result);
}
