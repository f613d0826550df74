#pragma once

#include "portinfo.h"
#include "ui_mainwindow.h"

#include <QByteArray>
#include <QList>
#include <QMainWindow>
#include <QString>

class QCloseEvent;
class QShowEvent;
class BusyIndicator;
class OutputPane;
class PortWatcher;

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
    // Where the current data is kept in the store of kept downloads; empty when it is not.
    QString keptDownloadPath() const { return keptPath; }

    // Shows a file in the Text and Table views as if it had just been downloaded, so that
    // Save writes it again. Asks first when the file is very large; says why when it cannot
    // be read. False when nothing was opened (also while a download runs).
    bool openDataFile(const QString &path);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private slots:
    void changeLanguage();
    void refreshPorts();
    void chooseOtherPort();
    void portsChanged();
    void portActivated(int index);
    void download();
    void cancelDownload();
    void readyRead();
    void readTimeOut();
    void openFile();
    void openResultsFile();
    void saveFile();
    void showAbout();
    void showHelp();
    void convertDataToggled(bool checked);
    void fillKeptDownloadsMenu();
    void showAllDownloads();

private:
    // What the chooser's entries carry besides their text.
    enum PortRole {
        DevicePathRole = Qt::UserRole, // what the download opens
        PortNameRole,                  // what the settings store keeps
        IdentityRole,                  // the adapter's stable identity, if it has one
    };

    void setUpKeyboard();
    void connectSignals();
    void showPorts(const QList<PortInfo> &ports, const QStringList &appeared);
    void addPortEntry(const PortInfo &info);
    QString currentPortName() const;
    QString currentPortIdentity() const;
    void rememberCurrentPort();
    void storeCurrentPort();
    void endLostDownload();
    bool askConvertToGerman();
    bool askReplace(const QString &path);
    void showWarning(const QString &text, const QString &informativeText);
    void keepDownload(const QString &port);
    void showKeptMessage();
    void showKeptDownload(const QString &path);
    void showTable();

    Ui::MainWindow ui;
    bool restartRequested = false;
    Cv::WinSerialDeviceAsync *serialDevice = nullptr;
    bool dataReceived = false;
    QByteArray receivedData;
    BusyIndicator *progressBar = nullptr;
    QString lastFilePath;
    QString keptPath;
    QString keepError;

    // Shows the received bytes in outputTextEdit at display rate.
    OutputPane *pane = nullptr;

    // Plug-in detection and what the chooser was last built from. Changes seen during a
    // download wait for its end.
    PortWatcher *portWatcher = nullptr;
    QList<PortInfo> shownPorts;
    bool portsChangedMeanwhile = false;
    // A device path typed through Tools > Other Port..., offered beside the listed ports.
    QString otherPortPath;
    // The stable identity of the adapter the user chose last, found again under a new name.
    QString rememberedIdentity;
};
