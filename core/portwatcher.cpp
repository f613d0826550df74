#include "portwatcher.h"

#include "portenumeration.h"

#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>

// Plugging in brings several changes in a few milliseconds (the node, then udev's links);
// they are taken together, well within the second a user waits for the list.
static constexpr int SettleMs = 200;

PortWatcher::PortWatcher(QObject *parent)
    : QObject(parent), watcher(new QFileSystemWatcher(this)), settleTimer(new QTimer(this))
{
    settleTimer->setSingleShot(true);
    settleTimer->setInterval(SettleMs);
    connect(settleTimer, &QTimer::timeout, this, &PortWatcher::check);
    connect(watcher, &QFileSystemWatcher::directoryChanged, settleTimer,
            qOverload<>(&QTimer::start));
}

void PortWatcher::start(const QList<PortInfo> &known)
{
    current = known;
    watchFolders();
}

void PortWatcher::watchFolders()
{
    // serial/ and serial/by-id come and go with the first and last adapter, and a folder
    // that was removed is no longer watched, so the set is renewed at every change.
    const QString root = PortEnumeration::deviceRoot();
    const QStringList folders = {root, root + QStringLiteral("/serial"),
                                 root + QStringLiteral("/serial/by-id")};
    const QStringList watched = watcher->directories();
    for (const QString &folder : folders) {
        if (!watched.contains(folder) && QFileInfo(folder).isDir())
            watcher->addPath(folder);
    }
}

void PortWatcher::check()
{
    watchFolders();
    QList<PortInfo> ports;
    enumeratePorts(ports);
    if (ports == current)
        return;
    current = ports;
    emit portsChanged(current);
}
