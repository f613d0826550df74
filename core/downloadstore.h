// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

// The per-user store of kept downloads: every download's raw bytes, unchanged, are put here
// the moment it ends, before anything else can go wrong with them (a cancelled save dialog, a
// full target disk, a closed window, a crash). Window and command line share one store, so a
// download made on the command line shows in the window's list too.
class DownloadStore
{
public:
    // The store below the window's application data folder.
    DownloadStore();
    explicit DownloadStore(const QString &folder);

    QString folder() const { return storeFolder; }

    // Writes data atomically under a new name made from when and port. Returns the kept file's
    // path, or an empty string with errorString saying why.
    QString keep(const QByteArray &data, const QString &port, const QDateTime &when,
                 QString *errorString = nullptr) const;
    // The kept files, newest first, at most count of them.
    QStringList recent(int count) const;

    // "2026-12-12_14-03-22_ttyUSB0.txt": sorts by time and shows the port; port may be a name
    // or a device path.
    static QString fileName(const QDateTime &when, const QString &port);
    static QString standardFolder();

private:
    QString storeFolder;
};
