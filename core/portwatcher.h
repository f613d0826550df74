#pragma once

#include "portinfo.h"

#include <QList>
#include <QObject>

class QFileSystemWatcher;
class QTimer;

// Notices serial ports appearing and disappearing. The kernel adds and removes a port's node
// in the device folder (PortEnumeration::deviceRoot()), and udev its stable links below
// serial/by-id; the system tells about changes to those folders, so waiting costs nothing.
// After a change has settled the ports are listed again, and portsChanged() says so when
// the list differs from the last one.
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
    void watchFolders();
    void check();

    QFileSystemWatcher *watcher = nullptr;
    QTimer *settleTimer = nullptr;
    QList<PortInfo> current;
};
