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

signals:
    // The user chose the kept download at path.
    void chosen(const QString &path);

private:
    void fill();
    void showAllDownloads();

    QMenu *const menu;
    QAction *const showAll;
};
