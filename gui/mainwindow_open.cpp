// Opening a file of results into the Text and Table views, as if it had just been downloaded.
#include "mainwindow.h"

#include "outputpane.h"

#include "settingskeys.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QSettings>
#include <QStatusBar>

// Beyond this a file takes a while to read and show, and memory several times its size.
static constexpr qint64 LargeFileBytes = 64 * 1024 * 1024;

void MainWindow::openResultsFile()
{
    const QString filters = QStringLiteral("%1;;%2;;%3")
                                .arg(tr("Comma Separated Value files (*.csv)"))
                                .arg(tr("Text files (*.txt)"))
                                .arg(tr("All files (*)"));
    const QString lastSaved =
        QSettings().value(SettingsKeys::DeviceLastSavedFilePath, QString()).toString();
    const QString startFolder = lastSaved.isEmpty() ? QString() : QFileInfo(lastSaved).path();
    const QString path =
        QFileDialog::getOpenFileName(this, tr("Open a file of results"), startFolder, filters);
    if (!path.isEmpty())
        openDataFile(path);
}

bool MainWindow::openDataFile(const QString &path)
{
    if (isDownloading())
        return false;

    const QString shownPath = QDir::toNativeSeparators(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        showWarning(tr("Could not open \"%1\".").arg(shownPath), file.errorString());
        return false;
    }
    if (file.size() > LargeFileBytes) {
        QMessageBox question(this);
        question.setIcon(QMessageBox::Question);
        question.setText(tr("\"%1\" is %2 MiB large.")
                             .arg(shownPath)
                             .arg(QLocale().toString(double(file.size()) / (1024 * 1024), 'f', 0)));
        question.setInformativeText(tr("Opening it takes a while and several times as much "
                                       "memory. Open it anyway?"));
        question.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        question.setDefaultButton(QMessageBox::No);
        if (question.exec() != QMessageBox::Yes)
            return false;
    }
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        showWarning(tr("Could not open \"%1\".").arg(shownPath), file.errorString());
        return false;
    }

    receivedData = data;
    dataReceived = !data.isEmpty();
    pane->clear(&receivedData);
    pane->dataArrived();
    pane->finish();
    ui.resultTable->showData(data);

    // Not a download of this window's: no kept copy stands behind it.
    keptPath.clear();
    // Open then starts the file's own program on it, as after a save.
    lastFilePath = path;
    ui.openBtn->show();
    ui.saveBtn->setVisible(dataReceived);
    statusBar()->showMessage(tr("Opened \"%1\"").arg(shownPath));
    return true;
}
