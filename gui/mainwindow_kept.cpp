// The store of kept downloads as the window offers it: every download is kept the moment it
// ends, the status bar says where while it is not saved, and File > Kept Downloads brings a
// kept one back.
#include "mainwindow.h"

#include "downloadstore.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QStatusBar>
#include <QUrl>

// How many of the newest kept downloads the menu lists; the folder holds them all.
static constexpr int KeptDownloadsInMenu = 10;

void MainWindow::showKeptMessage()
{
    if (!keptPath.isEmpty())
        statusBar()->showMessage(tr("The download is kept in %1").arg(keptPath));
    else if (!keepError.isEmpty())
        statusBar()->showMessage(tr("The download could not be kept in %1: %2")
                                     .arg(DownloadStore::standardFolder(), keepError));
}

void MainWindow::fillKeptDownloadsMenu()
{
    QMenu *menu = ui.menuKeptDownloads;
    for (QAction *action : menu->actions()) {
        if (action == ui.actionShowAllDownloads)
            continue;
        menu->removeAction(action);
        action->deleteLater();
    }

    const QStringList kept = DownloadStore().recent(KeptDownloadsInMenu);
    for (const QString &path : kept) {
        QAction *action = new QAction(QFileInfo(path).fileName(), menu);
        connect(action, &QAction::triggered, this, [this, path] { showKeptDownload(path); });
        menu->insertAction(ui.actionShowAllDownloads, action);
    }
    if (kept.isEmpty()) {
        QAction *none = new QAction(tr("No downloads kept yet"), menu);
        none->setEnabled(false);
        menu->insertAction(ui.actionShowAllDownloads, none);
    }
    menu->insertSeparator(ui.actionShowAllDownloads);
}

void MainWindow::showAllDownloads()
{
    const QString folder = DownloadStore::standardFolder();
    // The folder exists from the first kept download on; before that it is shown empty.
    QDir().mkpath(folder);
    QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

void MainWindow::showKeptDownload(const QString &path)
{
    if (!openDataFile(path))
        return;
    keptPath = path;
    showKeptMessage();
}
