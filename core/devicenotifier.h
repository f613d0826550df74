// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <memory>

// Says, without polling, that serial ports may have come or gone, and stays quiet while
// nothing changes. On Linux the kernel adds and removes a port's node in the device folder
// (PortEnumeration::deviceRoot()) and udev its stable links below serial/by-id, and the
// system tells about changes to those folders. On Windows the system announces the arrival
// and removal of COM ports to a hidden window of the class "RaduzLumadexDeviceNotifier".
// Which port changed is not said: the caller lists them again.
class DeviceNotifier : public QObject
{
    Q_OBJECT

public:
    explicit DeviceNotifier(QObject *parent = nullptr);
    ~DeviceNotifier() override;

    // Starts listening; nothing is announced before.
    void start();

signals:
    void changed();

private:
    // What listens to the system: one per system.
    class Listener;
    std::unique_ptr<Listener> listener;
};
