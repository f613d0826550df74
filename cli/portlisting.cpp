// SPDX-License-Identifier: GPL-3.0-or-later
#include "portlisting.h"

#include "portenumeration.h"
#include "portnaming.h"

namespace PortListing {

// Each field is escaped on its own before the join, so a tab or line break inside a friendly name
// can neither add a field nor split the port's line.
QString line(const PortInfo &info)
{
    const QStringList fields{info.portName, info.devicePath, info.friendlyName,
                             PortNaming::usbIds(info), info.stablePath};
    QStringList escaped;
    for (const QString &field : fields)
        escaped.append(PortNaming::escapeField(field));
    return escaped.join(QLatin1Char('\t'));
}

QStringList lines(const QList<PortInfo> &ports)
{
    QStringList result;
    result.reserve(ports.size());
    // One line per port, in the order the list holds them.
    for (const PortInfo &info : ports)
        result.append(line(info));
    return result;
}

QStringList presentPorts()
{
    QList<PortInfo> ports;
    enumeratePorts(ports);
    return lines(ports);
}

} // namespace PortListing
