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
    // Where keepSomewhere() put a download, and why the store could not take it.
    struct Kept
    {
        QString path; // the kept file; empty when no folder took it
        bool inStore = false;
        QString storeError; // why the store did not take it; empty when it did
    };
    // Keeps data in the store or, when the store cannot take it (a read-only folder, a path
    // that names a file, a full disk), in the first of otherFolders that can, under a name
    // that says what it is: a download is never left nowhere while some folder takes it.
    Kept keepSomewhere(const QByteArray &data, const QString &port, const QDateTime &when,
                       const QStringList &otherFolders) const;
    // The kept files, newest first, at most count of them.
    QStringList recent(int count) const;

    // "2026-12-12_14-03-22_ttyUSB0.txt": sorts by time and shows the port; port may be a name
    // or a device path.
    static QString fileName(const QDateTime &when, const QString &port);
    static QString standardFolder();
    // Reads the time and port back from a name that fileName() made, also with the number of
    // a second download within the same second; false for any other name.
    static bool readFileName(const QString &name, QDateTime *when, QString *port);
    // Name of a download kept outside the store, where the folder does not say what it is.
    static QString outsideFileName(const QDateTime &when, const QString &port);

private:
    // Writes data atomically into folder under name, or name with a number when it is taken.
    static QString keepNamed(const QString &folder, const QString &name, const QByteArray &data,
                             QString *errorString);

    QString storeFolder;
};
