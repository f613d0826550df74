// SPDX-License-Identifier: GPL-3.0-or-later
#include "linesettings.h"

#include <QCoreApplication>

namespace {
// Gives this file tr() under the "LineSettings" translation context without making the struct a
// QObject; the pseudo-terminal code declares the same context, so both files share one set of
// translations.
struct LineSettingsText
{
    Q_DECLARE_TR_FUNCTIONS(LineSettings)
};
} // namespace

// Only the five letters listed in LineSettings map to a name; any other character, such as a zero
// left by a caller, reads as "unknown parity".
static QString parityName(char parity)
{
    switch (parity) {
    case 'N':
        return LineSettingsText::tr("no parity");
    case 'E':
        return LineSettingsText::tr("even parity");
    case 'O':
        return LineSettingsText::tr("odd parity");
    case 'M':
        return LineSettingsText::tr("mark parity");
    case 'S':
        return LineSettingsText::tr("space parity");
    }
    return LineSettingsText::tr("unknown parity");
}

bool LineSettings::suitsTester() const
{
    // Every condition must hold: 19200 baud, two stop bits, either kind of flow control or even
    // one entry in byteProcessing makes this false.
    return baudRate == 9600 && dataBits == 8 && parity == 'N' && stopBits == 1 &&
           !hardwareFlowControl && !softwareFlowControl && byteProcessing.isEmpty();
}

QString LineSettings::describe() const
{
    QStringList parts;
    // The four framing parts always appear; flow control and byte processing are added only when
    // present, for example "9600 baud, 8 data bits, no parity, 2 stop bits, XON/XOFF flow
    // control".
    parts << LineSettingsText::tr("%1 baud").arg(baudRate)
          << LineSettingsText::tr("%1 data bits").arg(dataBits) << parityName(parity)
          << (stopBits == 1 ? LineSettingsText::tr("1 stop bit")
                            : LineSettingsText::tr("%1 stop bits").arg(stopBits));
    if (hardwareFlowControl)
        parts << LineSettingsText::tr("RTS/CTS flow control");
    if (softwareFlowControl)
        parts << LineSettingsText::tr("XON/XOFF flow control");
    if (!byteProcessing.isEmpty())
        parts << LineSettingsText::tr("not raw: %1").arg(byteProcessing.join(QLatin1String(", ")));
    return parts.join(QLatin1String(", "));
}
