#pragma once

#include "ui_mainwindow.h"

#include <QByteArray>
#include <QMainWindow>
#include <QString>

class BusyIndicator;
class OutputPane;

namespace Cv {
class WinSerialDeviceAsync;
}

// The application's single window: picks a port, downloads the tester's stored results and
// saves them. One window lives per start-up cycle; a language change rebuilds it.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~MainWindow() override;

    // Read by start-up once the event loop has returned.
    bool isRestartRequested() const { return restartRequested; }

    // The bytes of the current or last download, exactly as they came from the line.
    const QByteArray &downloadedData() const { return receivedData; }
    bool isDownloading() const { return serialDevice != nullptr; }

private slots:
    void changeLanguage();
    void refreshPorts();
    void download();
    void cancelDownload();
    void readyRead();
    void readTimeOut();
    void openFile();
    void saveFile();
    void showAbout();
    void showHelp();
    void convertDataToggled(bool checked);

private:
    void connectSignals();
    void endLostDownload();
    bool askConvertToGerman();
    void showWarning(const QString &text, const QString &informativeText);

    Ui::MainWindow ui;
    bool restartRequested = false;
    Cv::WinSerialDeviceAsync *serialDevice = nullptr;
    bool dataReceived = false;
    QByteArray receivedData;
    BusyIndicator *progressBar = nullptr;
    QString lastFilePath;
    // Shows the received bytes in outputTextEdit at display rate.
    OutputPane *pane = nullptr;
};
