// SPDX-License-Identifier: GPL-3.0-or-later
#include "keptdownloadsmenu.h"

#include "downloadstore.h"
#include "windowtext.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QUrl>

// How many of the newest kept downloads the menu lists; the folder holds them all.
static constexpr int KeptDownloadsInMenu = 10;

KeptDownloadsMenu::KeptDownloadsMenu(QMenu *menu, QAction *showAll, QObject *parent)
    : QObject(parent), menu(menu), showAll(showAll)
{
    connect(menu, &QMenu::aboutToShow, this, &KeptDownloadsMenu::fill);
    connect(showAll, &QAction::triggered, this, &KeptDownloadsMenu::showAllDownloads);
}

void KeptDownloadsMenu::fill()
{
    for (QAction *action : menu->actions()) {
        if (action == showAll)
            continue;
        menu->removeAction(action);
        action->deleteLater();
    }

    const QStringList kept = DownloadStore().recent(KeptDownloadsInMenu);
    for (const QString &path : kept) {
        QAction *action = new QAction(QFileInfo(path).fileName(), menu);
        connect(action, &QAction::triggered, this, [this, path] { emit chosen(path); });
        menu->insertAction(showAll, action);
    }
    if (kept.isEmpty()) {
        QAction *none = new QAction(WindowText::tr("No downloads kept yet"), menu);
        none->setEnabled(false);
        menu->insertAction(showAll, none);
    }
    menu->insertSeparator(showAll);
}

void KeptDownloadsMenu::showAllDownloads()
{
    const QString folder = DownloadStore::standardFolder();
    // The folder exists from the first kept download on; before that it is shown empty.
    QDir().mkpath(folder);
    QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}
