// SPDX-License-Identifier: GPL-3.0-or-later
#include "keptdownloadsmenu.h"

#include "downloadstore.h"
#include "windowtext.h"

#include <QAction>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMenu>
#include <QUrl>

// How many of the newest kept downloads the menu lists; the folder holds them all.
static constexpr int KeptDownloadsInMenu = 10;

// Rebuilt on each aboutToShow, so the menu lists the store as it is when opened.
KeptDownloadsMenu::KeptDownloadsMenu(QMenu *menu, QAction *showAll, QObject *parent)
    : QObject(parent), menu(menu), showAll(showAll)
{
    connect(menu, &QMenu::aboutToShow, this, &KeptDownloadsMenu::fill);
    connect(showAll, &QAction::triggered, this, &KeptDownloadsMenu::showAllDownloads);
}

void KeptDownloadsMenu::fill()
{
    // Clears the previous fill: every action but showAll, including the old separator and
    // placeholder, is taken out; the loop runs over the list taken before any removal.
    for (QAction *action : menu->actions()) {
        if (action == showAll)
            continue;
        menu->removeAction(action);
        action->deleteLater();
    }

    // At most KeptDownloadsInMenu paths; each is inserted just above showAll, so they keep the
    // order recent returns, top to bottom.
    const QStringList kept = DownloadStore().recent(KeptDownloadsInMenu);
    for (const QString &path : kept) {
        QAction *action = new QAction(entryText(path), menu);
        action->setToolTip(QDir::toNativeSeparators(path));
        action->setStatusTip(QDir::toNativeSeparators(path));
        // The path is captured by value, so each entry emits its own.
        connect(action, &QAction::triggered, this, [this, path] { emit chosen(path); });
        menu->insertAction(showAll, action);
    }
    if (kept.isEmpty()) {
        QAction *none = new QAction(WindowText::tr("No downloads kept yet"), menu);
        // Disabled, so the placeholder tells there is nothing yet but cannot be chosen.
        none->setEnabled(false);
        menu->insertAction(showAll, none);
    }
    // The separator sets the entries apart from showAll and goes away with them at the next fill.
    menu->insertSeparator(showAll);
}

void KeptDownloadsMenu::showAllDownloads()
{
    const QString folder = DownloadStore::standardFolder();
    // The folder exists from the first kept download on; before that it is shown empty.
    QDir().mkpath(folder);
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
        emit statusMessage(WindowText::tr("No file manager could be opened; the downloads are "
                                          "kept in %1")
                               .arg(QDir::toNativeSeparators(folder)));
}

QString KeptDownloadsMenu::entryText(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    QDateTime when;
    QString port;
    // A name readFileName cannot parse is shown as it is, without date or port.
    if (!DownloadStore::readFileName(name, &when, &port))
        return name;
    // The time with its seconds, since two downloads can come within a minute.
    return WindowText::tr("%1 %2 from %3", "A kept download: its date, time and port")
        .arg(QLocale().toString(when.date(), QLocale::ShortFormat),
             when.time().toString(QStringLiteral("HH:mm:ss")), port);
}
