// SPDX-License-Identifier: GPL-3.0-or-later
#include "portnaming.h"

#include "systemname.h"

#include <QFileInfo>

namespace PortNaming {

QString displayName(const PortInfo &info)
{
    const QString name = escapeField(info.portName);
    if (info.description.isEmpty() || info.description == info.portName)
        return name;
    return name + QStringLiteral(" \u2014 ") + escapeField(info.description);
}

QString usbIds(const PortInfo &info)
{
    // 0 stands for an ID that is missing or unreadable: half an ID pair identifies nothing.
    if (info.vendorId == 0 || info.productId == 0)
        return QString();
    return QStringLiteral("%1:%2")
        .arg(info.vendorId, 4, 16, QLatin1Char('0'))
        .arg(info.productId, 4, 16, QLatin1Char('0'));
}

QString stableIdentity(const PortInfo &info)
{
    // The serial number is known as soon as the kernel has the device; the stable link comes
    // a moment later from udev, so it is only the second choice.
    const QString ids = usbIds(info);
    if (!ids.isEmpty() && !info.serialNumber.isEmpty())
        return QStringLiteral("usb:") + ids + QLatin1Char(':') + info.serialNumber;
    if (!info.stablePath.isEmpty())
        return QStringLiteral("by-id:") + QFileInfo(info.stablePath).fileName();
    return QString();
}

bool isAdapter(const PortInfo &info)
{
    // Some adapter drivers on Windows enumerate their ports on a bus of their own (FTDIBUS),
    // but the USB IDs still tell.
    return info.vendorId != 0 || info.productId != 0 ||
           info.enumeratorName == QLatin1String("USB") ||
           info.enumeratorName == QLatin1String("BLUETOOTH") ||
           info.enumeratorName == QLatin1String("BTHENUM");
}

bool isBuiltIn(const PortInfo &info)
{
    return !info.enumeratorName.isEmpty() && !isAdapter(info);
}

QString escapeField(const QString &text)
{
    QString result;
    result.reserve(text.size());
    QChar previous;
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        const int escapedByte = SystemName::escapedByte(c, previous);
        previous = c;
        if (escapedByte >= 0)
            result += QStringLiteral("\\x%1").arg(escapedByte, 2, 16, QLatin1Char('0'));
        else if (c == QLatin1Char('\\'))
            result += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\t'))
            result += QStringLiteral("\\t");
        else if (c == QLatin1Char('\n'))
            result += QStringLiteral("\\n");
        else if (code < 0x20 || (code >= 0x7f && code <= 0x9f))
            result += QStringLiteral("\\x%1").arg(int(code), 2, 16, QLatin1Char('0'));
        else
            result += c;
    }
    return result;
}

} // namespace PortNaming
