// SPDX-License-Identifier: GPL-3.0-or-later
#include "portenumeration.h"

#include <QRegularExpression>

namespace PortEnumeration {

// Case-sensitive on purpose: Windows names its serial ports in capitals, and names in other
// cases belong to devices of the class that are not COM ports.
static const QRegularExpression &comPortPattern()
{
    static const QRegularExpression pattern(QStringLiteral("^COM(\\d+)"));
    return pattern;
}

static QString &sysfsRootStorage()
{
    static QString root = QStringLiteral("/sys");
    return root;
}

void setSysfsRoot(const QString &root)
{
    sysfsRootStorage() = root;
}

QString sysfsRoot()
{
    return sysfsRootStorage();
}

static QString &deviceRootStorage()
{
    static QString root = QStringLiteral("/dev");
    return root;
}

void setDeviceRoot(const QString &root)
{
    deviceRootStorage() = root;
}

QString deviceRoot()
{
    return deviceRootStorage();
}

bool isComPortName(const QString &portName)
{
    return comPortPattern().match(portName).hasMatch();
}

void readPortNames(const QString &portName, PortInfo &info)
{
    info.portName = portName;

    int number = 0;
    const QRegularExpressionMatch match = comPortPattern().match(portName);
    if (match.hasMatch()) {
        bool ok = false;
        number = match.captured(1).toInt(&ok);
        if (!ok)
            number = 0;
    }

    // CreateFile finds only COM1 to COM9 by their bare names; higher numbers must be given in
    // the device namespace.
    info.deviceName = number >= 10 ? QStringLiteral("\\\\.\\") + portName : portName;
    info.devicePath = info.deviceName;
}

void readUsbIds(const QString &hardwareId, PortInfo &info)
{
    // \w stops each capture at the next '&', backslash or the end of the ID.
    static const QRegularExpression pattern(QStringLiteral("VID_(\\w+)&PID_(\\w+)"));
    const QRegularExpressionMatch match = pattern.match(hardwareId.toUpper());
    if (!match.hasMatch())
        return;
    // toInt yields 0 for a capture that is not a hexadecimal number.
    info.vendorId = match.captured(1).toInt(nullptr, 16);
    info.productId = match.captured(2).toInt(nullptr, 16);
}

void readPortInfo(const DeviceRecord &device, PortInfo &info)
{
    info.friendlyName = device.friendlyName;
    info.physicalName = device.physicalName;
    info.enumeratorName = device.enumeratorName;
    const QString hardwareId = device.hardwareIds.value(0);
    readPortNames(device.portName, info);
    readUsbIds(hardwareId, info);
    // The friendly name ends with the port name in brackets, which the chooser shows anyway.
    const QString suffix = QStringLiteral(" (") + info.portName + QLatin1Char(')');
    info.description = info.friendlyName.endsWith(suffix) ? info.friendlyName.chopped(suffix.size())
                                                          : info.friendlyName;
}

void appendComPorts(const QList<DeviceRecord> &devices, QList<PortInfo> &list)
{
    for (const DeviceRecord &device : devices) {
        PortInfo info;
        readPortInfo(device, info);
        if (isComPortName(info.portName))
            list.append(info);
    }
}

} // namespace PortEnumeration
