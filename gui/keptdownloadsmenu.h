// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

class QAction;
class QMenu;

// File > Kept Downloads: lists the newest downloads of the store each time it opens, says when
// there are none, and opens the store's folder with its last entry.
class KeptDownloadsMenu : public QObject
{
    Q_OBJECT

public:
    // showAll is the menu's own entry that opens the folder; the listed downloads go above it.
    KeptDownloadsMenu(QMenu *menu, QAction *showAll, QObject *parent);

    // What the menu shows for the kept download at path: its date, time and port.
    static QString entryText(const QString &path);

signals:
    // The user chose the kept download at path.
    void chosen(const QString &path);
    // Something the status bar says: that no file manager could show the folder.
    void statusMessage(const QString &text);

private:
    void fill();
    void showAllDownloads();

    QMenu *const menu;
    QAction *const showAll;
};
