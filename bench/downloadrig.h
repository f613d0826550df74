// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialogcatcher.h"
#include "heartbeat.h"
#include "simulatorsettings.h"
#include "testersimulator.h"
#include "transferreport.h"

#include <QMutex>
#include <QObject>
#include <QString>

#include <chrono>
#include <memory>
#include <vector>

class MainWindow;

// The real main window and a simulated tester in this process, with the probes a measurement
// needs around one download: when it was started, when the worker noticed silence, when every
// byte had reached the window, when the save dialog came, and the program's CPU time, which is
// the process's less the simulator thread's.
class DownloadRig : public QObject
{
    Q_OBJECT

public:
    using Clock = std::chrono::steady_clock;

    explicit DownloadRig(const SimulatorSettings &settings, QObject *parent = nullptr);
    ~DownloadRig() override;

    // Starts the simulator and shows the window with the simulator's line as its port.
    bool setUp(QString *error);
    MainWindow *window() const { return mainWindow.get(); }
    QString slavePath() const;

    // Clicks Download; with watchData, notes when the window holds `expectedBytes` bytes.
    void clickDownload(bool watchData = false, qint64 expectedBytes = 0);
    void clickCancel();
    // Runs the event loop until the save dialog has come and gone and the download is over.
    bool waitForEnd(int timeoutMs);
    // Runs the event loop until the pane has stopped growing; false when it never did.
    bool waitForPane(int timeoutMs);
    Clock::time_point paneSettledAt() const { return paneSettled; }
    QString paneText() const;
    // Runs the event loop for this long.
    static void runEventLoop(int ms);
    // Waits until the simulator has reported `count` replies in all.
    bool waitForReports(int count, int timeoutMs);
    QList<TransferReport> reports() const;

    // CPU time of the program (the process without the simulator's thread), in nanoseconds.
    qint64 programCpuNs() const;

    // The GUI thread's heartbeat, started and stopped by the caller.
    Heartbeat &heartbeat() { return beat; }
    // Taken at the click and at the moment the save dialog was shown.
    Clock::time_point clickedAt() const { return clicked; }
    Clock::time_point dialogAt() const { return dialog; }
    qint64 cpuAtClickNs() const { return cpuAtClick; }
    qint64 cpuAtDialogNs() const { return cpuAtDialog; }
    // The GUI thread's CPU time over the same span, and the worker thread's over its life.
    qint64 guiCpuNs() const { return guiCpuAtDialog - guiCpuAtClick; }
    qint64 workerCpuNs() const;
    // The GUI thread's CPU time from the click until every byte had reached the window.
    qint64 guiCpuToAllDataNs() const { return guiCpuAtAllData - guiCpuAtClick; }
    bool sawSaveDialog() const { return catcher.saveDialogs() > 0; }
    QString messages() const { return catcher.messages(); }
    bool allDataSeen() const { return allDataNoted; }
    Clock::time_point allDataAt() const { return allData; }
    // When the worker first found the line silent after `after`.
    bool silenceAfter(Clock::time_point after, Clock::time_point *at) const;
    // When the worker thread had stopped, and when the window had deleted the device.
    bool workerStopped(Clock::time_point *at) const;
    bool deviceDeleted(Clock::time_point *at) const;

private:
    void noteSaveDialog();
    void watchDevice(bool watchData);

    SimulatorSettings simulatorSettings;
    std::unique_ptr<TesterSimulator> simulator;
    std::unique_ptr<MainWindow> mainWindow;
    DialogCatcher catcher;
    Heartbeat beat;
    qint64 simulatorClock = 0;

    Clock::time_point clicked;
    Clock::time_point dialog;
    qint64 cpuAtClick = -1;
    qint64 cpuAtDialog = -1;
    qint64 guiCpuAtClick = -1;
    qint64 guiCpuAtDialog = -1;
    qint64 guiCpuAtAllData = -1;
    qint64 expected = 0;
    bool allDataNoted = false;
    Clock::time_point allData;
    Clock::time_point paneSettled;

    // Written on the worker thread, so guarded by silenceMutex.
    mutable QMutex silenceMutex;
    std::vector<Clock::time_point> silences;
    bool stopped = false;
    Clock::time_point stoppedAt;
    qint64 workerCpu = -1;

    bool deleted = false;
    Clock::time_point deletedAt;
};
