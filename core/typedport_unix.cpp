// SPDX-License-Identifier: GPL-3.0-or-later
#include "typedport.h"

#include <QFileInfo>

QString TypedPort::prompt()
{
    return tr("Device path of the port, for example a path below\n"
              "/dev/serial/by-id or the tester simulator's link:");
}

QString TypedPort::check(const QString &typed, QString *problem, QString *advice)
{
    if (!typed.startsWith(QLatin1Char('/'))) {
        *problem = tr("Please enter the full path of the device.");
        *advice = tr("It begins with /, for example /dev/ttyUSB0.");
        return QString();
    }
    if (!QFileInfo::exists(typed)) {
        *problem = tr("There is no device at %1.").arg(typed);
        *advice = tr("Check that the adapter is plugged in and the path is spelt right.");
        return QString();
    }
    return typed;
}

bool TypedPort::isOfferable(const QString &storedName)
{
    // Listed ports are stored by their names, which have no folder.
    return storedName.startsWith(QLatin1Char('/')) && QFileInfo::exists(storedName);
}

bool TypedPort::sameDevice(const QString &path, const QString &devicePath)
{
    // A stable path is a link to the port's node.
    const QString target = QFileInfo(path).canonicalFilePath();
    return !target.isEmpty() && QFileInfo(devicePath).canonicalFilePath() == target;
}
