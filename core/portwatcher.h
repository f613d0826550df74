// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "portinfo.h"

#include <QList>
#include <QObject>

class DeviceNotifier;
class QTimer;

// Notices serial ports appearing and disappearing. The system tells when devices come and go
// (DeviceNotifier), so waiting costs nothing. After a change has settled the ports are listed
// again, and portsChanged() says so when the list differs from the last one.
class PortWatcher : public QObject
{
    Q_OBJECT

public:
    explicit PortWatcher(QObject *parent = nullptr);

    // Starts watching, with known as the list that later ones are compared with.
    void start(const QList<PortInfo> &known);
    const QList<PortInfo> &ports() const { return current; }

signals:
    void portsChanged(const QList<PortInfo> &ports);

private:
    void check();

    DeviceNotifier *notifier = nullptr;
    QTimer *settleTimer = nullptr;
    QList<PortInfo> current;
};
