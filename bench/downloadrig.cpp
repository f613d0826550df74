// SPDX-License-Identifier: GPL-3.0-or-later
#include "downloadrig.h"

#include "mainwindow.h"
#include "outputview.h"
#include "processprobe.h"
#include "winserialdeviceasync.h"
#include "workerthread.h"

#include <QComboBox>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QMutexLocker>
#include <QPushButton>
#include <QTimer>

DownloadRig::DownloadRig(const SimulatorSettings &settings, QObject *parent)
    : QObject(parent), simulatorSettings(settings)
{
    connect(&catcher, &DialogCatcher::saveDialogShown, this, &DownloadRig::noteSaveDialog);
}

DownloadRig::~DownloadRig()
{
    // The window goes first: it closes its end of the line while the simulator still runs.
    mainWindow.reset();
    // Reset after the window, so the simulator is still running while the window closes its end of
    // the line.
    simulator.reset();
}

bool DownloadRig::setUp(QString *error)
{
    simulator = std::make_unique<TesterSimulator>(simulatorSettings);
    // If the line cannot open, setUp fails with the simulator's error and no window is made.
    if (!simulator->openLine()) {
        *error = simulator->errorString();
        return false;
    }
    // The simulator's thread is the one that its start adds; nothing else starts threads yet.
    const QList<qint64> before = ProcessProbe::threadIds();
    simulator->start();
    const QDeadlineTimer started(5000);
    // Polls the thread list every millisecond for up to 5 s until a thread appears that was not
    // there before the start; that thread's CPU clock is the simulator's.
    while (simulatorClock == 0 && !started.hasExpired()) {
        const QList<qint64> now = ProcessProbe::threadIds();
        for (const qint64 id : now) {
            if (!before.contains(id))
                simulatorClock = ProcessProbe::threadCpuClock(id);
        }
        if (simulatorClock == 0)
            QThread::msleep(1);
    }
    // Without the simulator's clock, programCpuNs could not take the simulator's CPU time out of
    // the process total.
    if (simulatorClock == 0) {
        *error = QStringLiteral("the simulator's thread was not found");
        return false;
    }

    mainWindow = std::make_unique<MainWindow>();
    mainWindow->show();
    auto *ports = mainWindow->findChild<QComboBox *>(QStringLiteral("comPorts"));
    // The window's port list is replaced by a single entry whose data is the simulator's slave
    // path, so a download talks to the simulated tester.
    ports->clear();
    ports->addItem(QStringLiteral("tester"), simulator->slavePath());
    // Gives the shown window 200 ms to finish its start-up work before anything is measured.
    runEventLoop(200);
    return true;
}

QString DownloadRig::slavePath() const
{
    return simulator->slavePath();
}

void DownloadRig::clickDownload(bool watchData, qint64 expectedBytes)
{
    expected = expectedBytes;
    allDataNoted = false;
    {
        // Under the mutex because the worker-thread slots in watchDevice write these fields;
        // workerCpu stays -1 until an empty read is seen.
        QMutexLocker locker(&silenceMutex);
        silences.clear();
        stopped = false;
        workerCpu = -1;
    }
    guiCpuAtClick = ProcessProbe::currentThreadCpuNs();
    deleted = false;
    cpuAtClick = programCpuNs();
    // Taken before the click, so the click's own work falls into the measured span.
    clicked = Clock::now();
    mainWindow->findChild<QPushButton *>(QStringLiteral("downloadBtn"))->click();
    // The device is looked up only after the click; if the window has none then, nothing is
    // watched.
    watchDevice(watchData);
}

void DownloadRig::clickCancel()
{
    mainWindow->findChild<QPushButton *>(QStringLiteral("cancelBtn"))->click();
}

void DownloadRig::watchDevice(bool watchData)
{
    auto *device = mainWindow->findChild<Cv::WinSerialDeviceAsync *>();
    if (!device)
        return;
    if (auto *worker = device->findChild<Cv::WorkerThread *>()) {
        // Runs on the worker thread at the moment it announces an empty read.
        connect(
            worker, &Cv::WorkerThread::readTimeOut, this,
            [this] {
                const Clock::time_point now = Clock::now();
                // The lambda runs on the worker thread, so this is the worker's own CPU time; the
                // last empty read's value is what workerCpuNs returns.
                const qint64 cpu = ProcessProbe::currentThreadCpuNs();
                QMutexLocker locker(&silenceMutex);
                silences.push_back(now);
                workerCpu = cpu;
            },
            Qt::DirectConnection);
        connect(
            worker, &QThread::finished, this,
            [this] {
                const Clock::time_point now = Clock::now();
                QMutexLocker locker(&silenceMutex);
                stoppedAt = now;
                stopped = true;
            },
            Qt::DirectConnection);
    }
    connect(device, &QObject::destroyed, this, [this] {
        deletedAt = Clock::now();
        deleted = true;
    });
    if (!watchData)
        return;
    // Connected after the window's own slot, so it runs once the window has taken the chunk.
    connect(device, &QIODevice::readyRead, this, [this] {
        // Noted once, at the first chunk that brings the window's data to the expected size, e.g.
        // 4194304 bytes for the burst.
        if (!allDataNoted && mainWindow->downloadedData().size() >= expected) {
            allData = Clock::now();
            guiCpuAtAllData = ProcessProbe::currentThreadCpuNs();
            allDataNoted = true;
        }
    });
}

void DownloadRig::noteSaveDialog()
{
    // Runs during the dialog's Show event, so the time and CPU figures stop before the dialog's
    // loop or its dismissal.
    dialog = Clock::now();
    cpuAtDialog = programCpuNs();
    guiCpuAtDialog = ProcessProbe::currentThreadCpuNs();
}

bool DownloadRig::waitForEnd(int timeoutMs)
{
    QEventLoop loop;
    QTimer giveUp;
    giveUp.setSingleShot(true);
    connect(&giveUp, &QTimer::timeout, &loop, &QEventLoop::quit);
    connect(&catcher, &DialogCatcher::saveDialogShown, &loop, &QEventLoop::quit,
            Qt::QueuedConnection);
    connect(&catcher, &DialogCatcher::messageShown, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    giveUp.start(timeoutMs);
    // A dialog or message that came before the connections above would never quit the loop, so
    // exec is skipped in that case instead of waiting out the timeout.
    if (!sawSaveDialog() && catcher.messages().isEmpty())
        loop.exec();
    // The dismissed dialog returns and the window settles.
    runEventLoop(50);
    // A message box alone, or the timeout, gives false; so does a window still downloading after
    // the save dialog.
    return sawSaveDialog() && !mainWindow->isDownloading();
}

bool DownloadRig::waitForPane(int timeoutMs)
{
    // The pane grows at display rate, also after the download has ended; it has caught up
    // when it stays the same for several ticks.
    constexpr int LookMs = 50;
    constexpr int StableLooks = 4;
    const OutputView *pane = mainWindow->findChild<OutputView *>(QStringLiteral("outputTextEdit"));
    const QDeadlineTimer deadline(timeoutMs);
    int last = -1;
    int stable = 0;
    while (stable < StableLooks && !deadline.hasExpired()) {
        const int count = pane->shownBytes();
        // paneSettled keeps the time of the last change seen; e.g. counts 100, 200, 200, 200, 200,
        // 200 settle after four equal looks, at least 200 ms after the last growth.
        if (count != last) {
            paneSettled = Clock::now();
            stable = 0;
        } else {
            ++stable;
        }
        last = count;
        runEventLoop(LookMs);
    }
    // False when the deadline passed before four equal looks in a row.
    return stable >= StableLooks;
}

QString DownloadRig::paneText() const
{
    return mainWindow->findChild<OutputView *>(QStringLiteral("outputTextEdit"))->toPlainText();
}

void DownloadRig::runEventLoop(int ms)
{
    QEventLoop loop;
    // The timer's receiver is this loop, so only it quits; meanwhile queued events and timers of
    // the window and the rig run.
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool DownloadRig::waitForReports(int count, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    // Polls every 5 ms while letting events run.
    while (simulator->reports().size() < count && !deadline.hasExpired())
        runEventLoop(5);
    return simulator->reports().size() >= count;
}

QList<TransferReport> DownloadRig::reports() const
{
    return simulator->reports();
}

qint64 DownloadRig::programCpuNs() const
{
    const qint64 all = ProcessProbe::processCpuNs();
    const qint64 simulatorOnly = ProcessProbe::threadCpuNs(simulatorClock);
    if (all < 0 || simulatorOnly < 0)
        return -1;
    // The process total minus the simulator thread, e.g. 900 ms minus 300 ms gives 600 ms; either
    // probe failing gives -1.
    return all - simulatorOnly;
}

bool DownloadRig::silenceAfter(Clock::time_point after, Clock::time_point *at) const
{
    QMutexLocker locker(&silenceMutex);
    // Gives the first empty read, in recorded order, that came later than the given time.
    for (const Clock::time_point &silence : silences) {
        if (silence > after) {
            *at = silence;
            return true;
        }
    }
    return false;
}

bool DownloadRig::workerStopped(Clock::time_point *at) const
{
    QMutexLocker locker(&silenceMutex);
    *at = stoppedAt;
    return stopped;
}

bool DownloadRig::deviceDeleted(Clock::time_point *at) const
{
    *at = deletedAt;
    return deleted;
}

qint64 DownloadRig::workerCpuNs() const
{
    QMutexLocker locker(&silenceMutex);
    // Stays -1 when the worker has reported no empty read since the last click.
    return workerCpu;
}
