// The exchange with the tester: open the port, send the two commands, show and keep the
// reply, and end at the first silence after data, on Cancel, or when the line is lost.
#include "mainwindow.h"

#include "busyindicator.h"
#include "openfailure.h"
#include "outputpane.h"
#include "testerprotocol.h"
#include "winserialdeviceasync.h"

#include <QCoreApplication>
#include <QStatusBar>

#include <algorithm>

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
    serialDevice = new Cv::WinSerialDeviceAsync(this, portName);
    serialDevice->setPortSettings(TesterProtocol::createPortSettings());

    if (serialDevice->open(QIODevice::ReadWrite)) {
        // Cleared only now: a failed attempt leaves the previous download to be saved.
        dataReceived = false;
        receivedData.clear();
        pane->clear();
        keptPath.clear();
        ui.resultTable->showMessage(tr("The table is built when the download has ended."));
        ui.menuKeptDownloads->setEnabled(false);
        connect(serialDevice, &QIODevice::readyRead, this, &MainWindow::readyRead);
        connect(serialDevice, &Cv::WinSerialDeviceAsync::readTimeOut, this,
                &MainWindow::readTimeOut);
        serialDevice->write(TesterProtocol::RemoteCommand);
        serialDevice->write(TesterProtocol::ReadMemoryCommand);
        return;
    }

    const QString path = portName.isEmpty() ? QString() : serialDevice->devicePath();
    showWarning(OpenFailure::message(serialDevice->serialErrorCode()),
                OpenFailure::explanation(path, serialDevice->serialErrorCode()));
    cancelDownload();
}

void MainWindow::cancelDownload()
{
    if (!serialDevice)
        return;

    pane->finish();
    ui.menuKeptDownloads->setEnabled(true);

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

    const QString port = serialDevice->devicePath();
    const bool opened = serialDevice->isOpen();
    serialDevice->close();
    delete serialDevice;
    serialDevice = nullptr;

    if (portsChangedMeanwhile)
        portsChanged();
    // Before any save dialog: whatever happens next, the bytes are on disk. Its status
    // message comes last, as the one that matters most.
    if (opened && dataReceived)
        keepDownload(port);

    // Also a cancelled or lost download: the table shows what arrived.
    showTable();
}

void MainWindow::readyRead()
{
    const QByteArray chunk = serialDevice->readAll();
    if (!chunk.isEmpty())
        dataReceived = true;

    // This runs for every announcement, dozens of times a second; setting the message it already
    // shows would lay out and repaint the status bar every time for nothing.
    const QString downloading = tr("Downloading...");
    if (statusBar()->currentMessage() != downloading)
        statusBar()->showMessage(downloading);

    // Outgrown by an append, the buffer is copied into a new block and for a moment the download
    // is held twice. Grown by reserve, the allocator can move a large block's pages instead.
    const qsizetype needed = receivedData.size() + chunk.size();
    if (needed > receivedData.capacity())
        receivedData.reserve(std::max(needed, 2 * receivedData.capacity()));
    receivedData.append(chunk);
    pane->dataArrived();
}

void MainWindow::readTimeOut()
{
    if (serialDevice->lineFailed()) {
        endLostDownload();
        return;
    }

    // Silence before the first byte only means the user has not started the transfer yet.
    if (!dataReceived)
        return;

    cancelDownload();
    // Let the restored window repaint before the modal save dialog opens.
    QCoreApplication::processEvents();
    saveFile();
}

void MainWindow::endLostDownload()
{
    cancelDownload();

    showWarning(tr("The connection to the tester was lost."),
                tr("The data received so far may be incomplete."));

    if (dataReceived)
        saveFile();
}

void MainWindow::showTable()
{
    if (receivedData.isEmpty())
        ui.resultTable->showMessage(tr("No data has been received."));
    else
        ui.resultTable->showData(receivedData);
}
