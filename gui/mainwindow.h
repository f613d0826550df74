// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QMainWindow>
#include <QString>

#include "resulttableview.h"
#include "testerdownload.h"

#include <memory>

class QCloseEvent;
class QShowEvent;
class BusyIndicator;
class KeptDownloadsMenu;
class OutputPane;
class PortChooser;
class ReportActions;
class TesterDownload;

namespace Cv {
class WinSerialDeviceAsync;
}

namespace Ui {
class MainWindow;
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
    const QByteArray &downloadedData() const;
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
    void download();
    void cancelDownload();
    // The session's news: readyRead() of bytes taken from the line, readTimeOut() of the end
    // of the download, at the silence after data or otherwise.
    void readyRead();
    void readTimeOut();
    void openFile();
    void saveFile();
    void showAbout();
    void showHelp();
    void convertDataToggled(bool checked);
    // File > Add File…: shows another file like Open, but the report includes what was shown
    // before as well.
    void addDataFile();

private:
    void setUpKeyboard();
    void connectSignals();
    void restoreControls();
    void showWarning(const QString &text, const QString &informativeText);
    void showKeptMessage();
    // The data shown is in no file: not saved, and neither the store nor any other folder
    // could keep it.
    bool isKeptNowhere() const;
    // Asks, with text, whether data kept nowhere may be dropped; true when nothing is asked.
    bool mayDropUnkeptData(const QString &text);
    void showKeptDownload(const QString &path);
    void showTable();
    void setShownFile(const QString &path);
    void showConversionChoice();
    static QString savedMessage(const QString &path);
    static ResultTableView::DataEnd dataEndOf(TesterDownload::Outcome outcome);

    const std::unique_ptr<Ui::MainWindow> ui;
    bool restartRequested = false;
    Cv::WinSerialDeviceAsync *serialDevice = nullptr;
    bool dataReceived = false;
    QByteArray receivedData;
    BusyIndicator *progressBar = nullptr;
    // The file that holds what the window shows: the last save of it, or the file it was
    // opened from; empty while no file does (Open is offered only when one does).
    QString shownFile;
    // How the shown data came to an end, said beside the table's summary.
    ResultTableView::DataEnd dataEnd = ResultTableView::DataEnd::Complete;

    // Runs the downloads; serialDevice is its device while one runs.
    TesterDownload *session = nullptr;
    // Shows the received bytes in outputTextEdit at display rate.
    OutputPane *pane = nullptr;
    PortChooser *portChooser = nullptr;
    KeptDownloadsMenu *keptDownloads = nullptr;
    // Where the current data is kept, or why it could not be.
    QString keptPath;
    QString keepError;
    // The report's actions and the downloads and files a report is made of.
    ReportActions *reportActions = nullptr;
};
