// The exchange with the tester: open the port, send the two commands, show and keep the
// reply, and end at the first silence after data, on Cancel, or when the line is lost.
#include "mainwindow.h"

#include "openfailure.h"
#include "testerprotocol.h"
#include "winserialdeviceasync.h"

#include <QCoreApplication>
#include <QMessageBox>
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
    ui.comPorts->setEnabled(false);

    statusBar()->showMessage(tr("Now initiate the download on the tester"));
    statusBar()->addPermanentWidget(progressBar, 0);
    progressBar->show();

    const QString portName =
        ui.comPorts->itemData(ui.comPorts->currentIndex(), Qt::UserRole).toString();
    serialDevice = new Cv::WinSerialDeviceAsync(this, portName);
    serialDevice->setPortSettings(TesterProtocol::createPortSettings());

    // Cleared before the open, so a failed attempt also drops the previous download.
    ui.outputTextEdit->clear();
    pendingPaneText.clear();
    dataReceived = false;
    receivedData.clear();

    if (serialDevice->open(QIODevice::ReadWrite)) {
        connect(serialDevice, &QIODevice::readyRead, this, &MainWindow::readyRead);
        connect(serialDevice, &Cv::WinSerialDeviceAsync::readTimeOut, this,
                &MainWindow::readTimeOut);
        serialDevice->write(TesterProtocol::RemoteCommand);
        serialDevice->write(TesterProtocol::ReadMemoryCommand);
        return;
    }

    showOpenFailure();
    cancelDownload();
}

void MainWindow::showOpenFailure()
{
    const QString path = ui.comPorts->itemData(ui.comPorts->currentIndex(), Qt::UserRole)
                                 .toString()
                                 .isEmpty()
                             ? QString()
                             : serialDevice->devicePath();
    QMessageBox box(this);
    box.setIcon(QMessageBox::Warning);
    box.setText(OpenFailure::message());
    box.setInformativeText(OpenFailure::explanation(path, serialDevice->serialErrorCode()));
    box.setStandardButtons(QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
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
    ui.comPorts->setEnabled(true);

    statusBar()->clearMessage();
    statusBar()->removeWidget(progressBar);

    serialDevice->close();
    delete serialDevice;
    serialDevice = nullptr;
}

void MainWindow::readyRead()
{
    const QByteArray chunk = serialDevice->readAll();
    if (!chunk.isEmpty())
        dataReceived = true;

    statusBar()->showMessage(tr("Downloading..."));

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

    QMessageBox box(this);
    box.setIcon(QMessageBox::Warning);
    box.setText(tr("The connection to the tester was lost."));
    box.setInformativeText(tr("The data received so far may be incomplete."));
    box.setStandardButtons(QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();

    if (dataReceived)
        saveFile();
}

void MainWindow::appendToPane(const QByteArray &chunk)
{
    // At 9600 baud the line brings about one byte per read; laying the pane out for each
    // of them would cost more than the whole transfer. The text is collected and reaches
    // the pane at display rate, while receivedData gets every chunk at once.
    QString text = QString::fromLatin1(chunk);
    text.remove(QLatin1Char('\r'));
    pendingPaneText += text;
    if (!paneTimer->isActive())
        paneTimer->start();
}

void MainWindow::flushPane()
{
    paneTimer->stop();
    if (pendingPaneText.isEmpty())
        return;
    ui.outputTextEdit->insertPlainText(pendingPaneText);
    ui.outputTextEdit->ensureCursorVisible();
    pendingPaneText.clear();
}
