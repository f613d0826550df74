// SPDX-License-Identifier: GPL-3.0-or-later
#include "devicenotifier.h"

#include "portenumeration.h"

#include <QFileInfo>
#include <QFileSystemWatcher>

class DeviceNotifier::Listener
{
public:
    explicit Listener(DeviceNotifier *notifier) : watcher(new QFileSystemWatcher(notifier))
    {
        QObject::connect(watcher, &QFileSystemWatcher::directoryChanged, notifier,
                         [this, notifier] {
                             watchFolders();
                             emit notifier->changed();
                         });
    }

    void watchFolders()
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

private:
    QFileSystemWatcher *watcher;
};

DeviceNotifier::DeviceNotifier(QObject *parent) : QObject(parent) {}

DeviceNotifier::~DeviceNotifier() = default;

void DeviceNotifier::start()
{
    if (!listener)
        listener = std::make_unique<Listener>(this);
    listener->watchFolders();
}
