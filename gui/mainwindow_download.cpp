// The exchange with the tester: open the port, send the two commands, show and keep the
// reply, and end at the first silence after data, on Cancel, or when the line is lost.
#include "mainwindow.h"

#include "openfailure.h"
#include "testerprotocol.h"
#include "winserialdeviceasync.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QStatusBar>
#include <QTimer>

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

    // Cleared before the open, so a failed attempt also drops the previous download.
    ui.outputTextEdit->clear();
    pendingPaneText.clear();
    dataReceived = false;
    receivedData.clear();
    ui.resultTable->showMessage(tr("The table is built when the download has ended."));

    if (serialDevice->open(QIODevice::ReadWrite)) {
        connect(serialDevice, &QIODevice::readyRead, this, &MainWindow::readyRead);
        connect(serialDevice, &Cv::WinSerialDeviceAsync::readTimeOut, this,
                &MainWindow::readTimeOut);
        serialDevice->write(TesterProtocol::RemoteCommand);
        serialDevice->write(TesterProtocol::ReadMemoryCommand);
        return;
    }

    const QString path = portName.isEmpty() ? QString() : serialDevice->devicePath();
    showWarning(OpenFailure::message(),
                OpenFailure::explanation(path, serialDevice->serialErrorCode()));
    cancelDownload();
}

void MainWindow::cancelDownload()
{
    if (!serialDevice)
        return;

    flushPane();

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

    serialDevice->close();
    delete serialDevice;
    serialDevice = nullptr;

    if (portsChangedMeanwhile)
        portsChanged();

    // Also a cancelled or lost download: the table shows what arrived.
    showTable();
}

void MainWindow::readyRead()
{
    const QByteArray chunk = serialDevice->readAll();
    if (!chunk.isEmpty())
        dataReceived = true;

    // At 9600 baud this runs about a thousand times a second; setting the message it already
    // shows would lay out and repaint the status bar every time for nothing.
    const QString downloading = tr("Downloading...");
    if (statusBar()->currentMessage() != downloading)
        statusBar()->showMessage(downloading);

    appendToPane(chunk);
    receivedData.append(chunk);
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

// A run of text without a line feed longer than this is broken for display: laying out one
// line costs time in proportion to its length at every extension, so a reply with CR-only
// line ends (one endless line once the CRs are gone) would freeze the window.
static constexpr int PaneRunLimit = 1024;
// How much of the pending bytes one display tick lays out: a flood reaches the pane in slices
// that keep the window responsive, and the bytes keep reaching receivedData between them.
static constexpr int PaneSliceBytes = 128 * 1024;
// What the download's end still shows at once; a larger remainder follows at display rate,
// so that the port closes and the save dialog opens without waiting for it.
static constexpr int PaneEndBytes = 64 * 1024;

// The pane's text for received bytes: Latin-1, without carriage returns, and with a break
// wherever an unbroken run reaches PaneRunLimit; `run` is the length of the run the text
// continues.
static QString paneText(const char *bytes, int size, int run)
{
    QString text;
    text.reserve(size + size / PaneRunLimit + 1);
    for (int i = 0; i < size; ++i) {
        const char c = bytes[i];
        if (c == '\r')
            continue;
        if (c == '\n') {
            run = 0;
        } else if (run >= PaneRunLimit) {
            text += QLatin1Char('\n');
            run = 1;
        } else {
            ++run;
        }
        text += QLatin1Char(c);
    }
    return text;
}

void MainWindow::appendToPane(const QByteArray &chunk)
{
    // At 9600 baud the line brings about one byte per read; laying the pane out for each of
    // them would cost more than the whole transfer. The bytes are collected and reach the pane
    // at display rate, while receivedData gets every chunk at once.
    pendingPaneText += chunk;
    if (!paneTimer->isActive())
        paneTimer->start();
}

void MainWindow::extendPane(int maxBytes)
{
    paneTimer->stop();
    if (pendingPaneText.isEmpty())
        return;
    const int size = qMin(int(pendingPaneText.size()), maxBytes);
    QPlainTextEdit *pane = ui.outputTextEdit;
    pane->insertPlainText(
        paneText(pendingPaneText.constData(), size, pane->textCursor().positionInBlock()));
    pane->ensureCursorVisible();
    pendingPaneText.remove(0, size);
    if (!pendingPaneText.isEmpty())
        paneTimer->start();
}

void MainWindow::flushPane()
{
    if (pendingPaneText.size() <= PaneEndBytes)
        extendPane(PaneEndBytes);
    else if (!paneTimer->isActive())
        paneTimer->start();
}

void MainWindow::showPendingText()
{
    extendPane(PaneSliceBytes);
}

void MainWindow::showTable()
{
    if (receivedData.isEmpty())
        ui.resultTable->showMessage(tr("No data has been received."));
    else
        ui.resultTable->showData(receivedData);
}
