// SPDX-License-Identifier: GPL-3.0-or-later
#include "portwatcher.h"

#include "devicenotifier.h"
#include "portenumeration.h"

#include <QTimer>

// Plugging in brings several changes in a few milliseconds (on Linux the node, then udev's
// links; on Windows the port's interface, then the ports' class announcement); they are
// taken together, well within the second a user waits for the list.
static constexpr int SettleMs = 200;

PortWatcher::PortWatcher(QObject *parent)
    : QObject(parent), notifier(new DeviceNotifier(this)), settleTimer(new QTimer(this))
{
    settleTimer->setSingleShot(true);
    settleTimer->setInterval(SettleMs);
    connect(settleTimer, &QTimer::timeout, this, &PortWatcher::check);
    connect(notifier, &DeviceNotifier::changed, settleTimer, qOverload<>(&QTimer::start));
}

void PortWatcher::start(const QList<PortInfo> &known)
{
    current = known;
    notifier->start();
}

void PortWatcher::check()
{
    QList<PortInfo> ports;
    enumeratePorts(ports);
    if (ports == current)
        return;
    current = ports;
    emit portsChanged(current);
}
