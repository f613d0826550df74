// The download as the window shows it: the session runs the exchange with the tester and
// applies the end rules; the window locks its controls meanwhile, shows the reply as it grows,
// and at the end restores the controls and says how it ended.
#include "mainwindow.h"

#include "busyindicator.h"
#include "openfailure.h"
#include "outputpane.h"
#include "testerdownload.h"

#include <QCoreApplication>
#include <QStatusBar>

void MainWindow::download()
{
    ui.downloadBtn->hide();
    ui.cancelBtn->show();
    ui.openBtn->hide();
    ui.saveBtn->hide();

    ui.actionRefreshPorts->setEnabled(false);
    ui.actionChangeLanguage->setEnabled(false);
    ui.actionOpenFile->setEnabled(false);
    ui.comPorts->setEnabled(false);

    statusBar()->showMessage(tr("Now initiate the download on the tester"));
    statusBar()->addPermanentWidget(progressBar, 0);
    progressBar->show();

    const QString portName =
        ui.comPorts->itemData(ui.comPorts->currentIndex(), Qt::UserRole).toString();
    // Kept now rather than only when the window closes, so a crash or a power cut in the
    // field does not lose which adapter was used.
    storeCurrentPort();

    if (session->start(portName)) {
        serialDevice = session->device();
        // Cleared only now: a failed attempt leaves the previous download to be saved.
        dataReceived = false;
        receivedData.clear();
        pane->clear(&session->data());
        keptPath.clear();
        keepError.clear();
        ui.resultTable->showMessage(tr("The table is built when the download has ended."));
        ui.menuKeptDownloads->setEnabled(false);
        return;
    }

    const QString path = portName.isEmpty() ? QString() : session->openedPath();
    showWarning(OpenFailure::message(), OpenFailure::explanation(path, session->openErrorCode()));
    restoreControls();
    showTable();
}

void MainWindow::cancelDownload()
{
    if (!serialDevice)
        return;
    session->cancel();
}

void MainWindow::readyRead()
{
    if (session->data().size() > 0)
        dataReceived = true;

    // This runs for every announcement, dozens of times a second; setting the message it already
    // shows would lay out and repaint the status bar every time for nothing.
    const QString downloading = tr("Downloading...");
    if (statusBar()->currentMessage() != downloading)
        statusBar()->showMessage(downloading);

    pane->dataArrived();
}

void MainWindow::readTimeOut()
{
    serialDevice = nullptr;
    // The session's bytes, shared rather than copied: it no longer adds to them.
    receivedData = session->data();
    dataReceived = !receivedData.isEmpty();
    pane->finish();
    ui.menuKeptDownloads->setEnabled(true);
    restoreControls();

    if (portsChangedMeanwhile)
        portsChanged();
    keptPath = session->keptPath();
    keepError = session->keepError();
    // Its status message comes last, as the one that matters most.
    showKeptMessage();
    // Also a cancelled or lost download: the table shows what arrived.
    showTable();

    switch (session->outcome()) {
    case TesterDownload::Outcome::Complete:
        // Let the restored window repaint before the modal save dialog opens.
        QCoreApplication::processEvents();
        saveFile();
        break;
    case TesterDownload::Outcome::LineLost:
        showWarning(tr("The connection to the tester was lost."),
                    tr("The data received so far may be incomplete."));
        if (dataReceived)
            saveFile();
        break;
    case TesterDownload::Outcome::Cancelled:
    case TesterDownload::Outcome::NoData:
    case TesterDownload::Outcome::OpenFailed:
    case TesterDownload::Outcome::None:
        break;
    }
}

void MainWindow::restoreControls()
{
    ui.downloadBtn->show();
    ui.cancelBtn->hide();
    ui.openBtn->setVisible(!receivedData.isEmpty());
    ui.saveBtn->setVisible(dataReceived);

    ui.actionRefreshPorts->setEnabled(true);
    ui.actionChangeLanguage->setEnabled(true);
    ui.actionOpenFile->setEnabled(true);
    ui.comPorts->setEnabled(true);

    statusBar()->clearMessage();
    statusBar()->removeWidget(progressBar);
}

void MainWindow::showTable()
{
    if (receivedData.isEmpty())
        ui.resultTable->showMessage(tr("No data has been received."));
    else
        ui.resultTable->showData(receivedData);
}
