#include "portlisting.h"

#include "portenumeration.h"

namespace PortListing {

static QString hex4(qint32 id)
{
    return QStringLiteral("%1").arg(id, 4, 16, QLatin1Char('0'));
}

QString line(const PortInfo &info)
{
    QStringList fields{info.portName, info.devicePath, info.friendlyName};
    if (info.vendorId != 0 || info.productId != 0)
        fields.append(hex4(info.vendorId) + QLatin1Char(':') + hex4(info.productId));
    return fields.join(QLatin1Char('\t'));
}

QStringList lines(const QList<PortInfo> &ports)
{
    QStringList result;
    result.reserve(ports.size());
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
