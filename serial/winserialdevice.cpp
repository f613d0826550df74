// SPDX-License-Identifier: GPL-3.0-or-later
#include "winserialdevice.h"

#include "portsettings.h"
#include "serialdiagnostics.h"
#include "systemname.h"

#include <cstdint>
#include <cstring>

namespace Cv {

static const char OpenFailedText[] = "Win32SerialDevice::open failed with error: ";
static const char ReadFailedText[] = "Win32SerialDevice::readData failed with error: ";
static const char WriteFailedText[] = "Win32SerialDevice::writeData failed with error: ";

// Queue sizes asked of the system; the terminal driver on Linux keeps its own.
static constexpr DWORD QueueSize = 4096;

WinSerialDevice::WinSerialDevice(const QString &portName)
    : portName(portName), settings(PortSettings::create())
{
}

WinSerialDevice::~WinSerialDevice()
{
    settings.reset();
    closePort();
}

void WinSerialDevice::setPortSettings(PortSettings *newSettings)
{
    settings.reset(newSettings);
}

QString WinSerialDevice::devicePath() const
{
    // The port layer speaks bytes (UTF-8 where they are text), the toolkit UTF-16; this is
    // where the two meet, without losing a byte of a name that is not UTF-8.
    const QByteArray name = SystemName::toBytes(portName);
    return SystemName::fromBytes(QByteArray::fromStdString(
        nativeDevicePath(std::string(name.constData(), size_t(name.size())))));
}

int WinSerialDevice::readTimeout() const
{
    return readTimeoutMs;
}

int WinSerialDevice::lastErrorCode() const
{
    return errorCode;
}

DCB *WinSerialDevice::controlBlock() const
{
    return dcb.get();
}

bool WinSerialDevice::open(QIODevice::OpenMode mode, int readTimeout, int writeTimeout)
{
    const QString path = devicePath();
    SerialDiagnostics::debugLine(QStringLiteral("Win32SerialDevice::open()\n"));

    const QByteArray pathBytes = SystemName::toBytes(path);
    if (!port.open(std::string(pathBytes.constData(), size_t(pathBytes.size()))))
        return failOpen();

    if (!dcb) {
        dcb = std::make_unique<DCB>();
        std::memset(dcb.get(), 0, sizeof(DCB));
        dcb->DCBlength = sizeof(DCB);
    }
    if (!port.getState(dcb.get()))
        return failOpen();
    if (settings)
        settings->mergeInto(dcb.get());

    port.setEventMask(0);
    port.setQueueSizes(QueueSize, QueueSize);
    port.purge();

    // Interval and multiplier at their maximum: a read returns as soon as any byte is there,
    // and after readTimeout milliseconds when none comes.
    COMMTIMEOUTS timeouts = {};
    timeouts.ReadIntervalTimeout = MAXDWORD;
    timeouts.ReadTotalTimeoutMultiplier = MAXDWORD;
    timeouts.ReadTotalTimeoutConstant = DWORD(readTimeout);
    timeouts.WriteTotalTimeoutMultiplier = 1;
    timeouts.WriteTotalTimeoutConstant = DWORD(writeTimeout);
    aboutToSetTimeouts(&timeouts);
    port.setTimeouts(timeouts);
    appliedTimeouts = timeouts;
    readTimeoutMs = int(timeouts.ReadTotalTimeoutConstant);
    aboutToSetCommState();

    if (!port.setState(*dcb))
        return failOpen();
    // Unbuffered: the toolkit's read buffer, when it holds fewer bytes than asked for, tops
    // them up with another read of the port, and that read waits for the time-out. A read must
    // return at once with what is waiting.
    if (!QIODevice::open(mode | QIODevice::Unbuffered))
        return failOpen();
    errorCode = 0;
    return true;
}

bool WinSerialDevice::failOpen()
{
    reportFailure(OpenFailedText, port.lastError());
    close();
    return false;
}

void WinSerialDevice::close()
{
    closePort();
}

void WinSerialDevice::closePort()
{
    SerialDiagnostics::debugLine(QStringLiteral("Win32SerialDevice::close()"));
    if (isOpen())
        QIODevice::close();
    port.close();
}

bool WinSerialDevice::isSequential() const
{
    return true;
}

qint64 WinSerialDevice::readWithin(char *data, qint64 maxSize, int timeoutMs)
{
    COMMTIMEOUTS shorter = appliedTimeouts;
    shorter.ReadTotalTimeoutConstant = DWORD(qBound(0, timeoutMs, readTimeoutMs));
    port.setTimeouts(shorter);
    const qint64 count = read(data, maxSize);
    port.setTimeouts(appliedTimeouts);
    return count;
}

qint64 WinSerialDevice::readData(char *data, qint64 maxSize)
{
    std::int64_t count = 0;
    if (!port.read(data, maxSize, &count)) {
        reportFailure(ReadFailedText, port.lastError());
        return -1;
    }
    if (count > 0)
        emit readyRead();
    return count;
}

qint64 WinSerialDevice::writeData(const char *data, qint64 size)
{
    std::int64_t count = 0;
    const bool written = port.write(data, size, &count);
    port.flush();
    if (!written) {
        reportFailure(WriteFailedText, port.lastError());
        SerialDiagnostics::debugLine(errorString());
        return -1;
    }
    return count;
}

void WinSerialDevice::aboutToSetTimeouts(COMMTIMEOUTS *) {}

void WinSerialDevice::aboutToSetCommState() {}

void WinSerialDevice::reportFailure(const char *text, int code)
{
    errorCode = code;
    reportError(QLatin1String(text) + QString::number(code));
}

void WinSerialDevice::reportError(const QString &message)
{
    // No line end: the message goes out exactly as it is stored.
    SerialDiagnostics::failure(message);
    setErrorString(message);
}

} // namespace Cv
