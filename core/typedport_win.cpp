// SPDX-License-Identifier: GPL-3.0-or-later
#include "typedport.h"

#include "portenumeration.h"

namespace {

const QLatin1String DeviceNamespace("\\\\.\\");

// COM7 of COM7, com7 or \\.\COM7; empty for what is not a COM port's name.
QString comName(const QString &text)
{
    const QString name =
        (text.startsWith(DeviceNamespace) ? text.mid(DeviceNamespace.size()) : text).toUpper();
    if (!PortEnumeration::isComPortName(name))
        return QString();
    for (int i = 3; i < name.size(); ++i) {
        if (!name.at(i).isDigit())
            return QString();
    }
    return name;
}

} // namespace

QString TypedPort::prompt()
{
    return tr("Name of the port, for example COM7:");
}

QString TypedPort::check(const QString &typed, QString *problem, QString *advice)
{
    const QString name = comName(typed);
    if (name.isEmpty()) {
        *problem = tr("Please enter the name of a COM port.");
        *advice = tr("It begins with COM, for example COM7.");
        return QString();
    }
    // Whether the port is there cannot be asked without opening it, which is not harmless
    // for a serial port: the download's open says it, with what to check.
    return DeviceNamespace + name;
}

bool TypedPort::isOfferable(const QString &storedName)
{
    // Listed ports are stored by their plain names.
    return storedName.startsWith(DeviceNamespace) && !comName(storedName).isEmpty();
}

bool TypedPort::sameDevice(const QString &path, const QString &devicePath)
{
    const QString name = comName(path);
    return !name.isEmpty() && name == comName(devicePath);
}
