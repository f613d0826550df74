// SPDX-License-Identifier: GPL-3.0-or-later
#include "childscenarios.h"

#include "downloadrig.h"
#include "figurenames.h"
#include "mainwindow.h"
#include "plainreader.h"
#include "processprobe.h"
#include "reportfigure.h"
#include "sampleresults.h"
#include "tablefigure.h"
#include "testerprotocol.h"

#include <QElapsedTimer>

#include <chrono>

namespace ChildScenarios {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

namespace {

// The tester's own pace: 9600 baud with start and stop bit.
constexpr double PacedBytesPerSecond = 960.0;
// Short enough for many runs, long enough for a reply of several pieces.
constexpr qint64 LatencyReplySize = 1000;
// The usual latency timer of a USB-to-serial adapter.
constexpr std::chrono::milliseconds UsbLatencyTimer{16};

double ms(Clock::duration d)
{
    return double(std::chrono::duration_cast<std::chrono::nanoseconds>(d).count()) / 1e6;
}

// The sample's whole lines up to `limit` bytes.
QByteArray sampleHead(qint64 limit)
{
    const QByteArray sample = SampleResults::load();
    const int end = sample.lastIndexOf("\r\n", int(limit) - 2);
    return end < 0 ? sample.left(int(limit)) : sample.left(end + 2);
}

// The sample again and again, cut at `size` bytes.
QByteArray repeated(const QByteArray &unit, qint64 size)
{
    QByteArray reply;
    if (unit.isEmpty())
        return reply;
    reply.reserve(size);
    while (reply.size() < size)
        reply.append(unit);
    reply.truncate(int(size));
    return reply;
}

QByteArray commands()
{
    return QByteArray(TesterProtocol::RemoteCommand) + TesterProtocol::ReadMemoryCommand;
}

SimulatorSettings simulatorSettings(const QByteArray &reply, int baudRate,
                                    std::chrono::milliseconds delay,
                                    std::chrono::milliseconds usbLatency = {})
{
    SimulatorSettings settings;
    settings.reply = reply;
    settings.baudRate = baudRate;
    settings.delay = delay;
    settings.usbLatency = usbLatency;
    return settings;
}

// Whether the simulator's last reply went out whole and without a stall of its own.
void judgeReport(const DownloadRig &rig, int reports, RunRecord *record)
{
    if (rig.reports().size() < reports) {
        record->setText(Figure::Error, QStringLiteral("the simulator sent no reply"));
        return;
    }
    const TransferReport report = rig.reports().at(reports - 1);
    record->setNumber(Figure::SimulatorGapMs, double(report.longestGap.count()) / 1e6);
    const bool voidRun = report.stalled() || report.ending != TransferReport::Ending::Completed;
    record->setFlag(Figure::Void, record->flag(Figure::Void) || voidRun);
}

bool setUp(DownloadRig *rig, RunRecord *record)
{
    QString error;
    if (rig->setUp(&error))
        return true;
    record->setText(Figure::Error, error);
    return false;
}

double cpuShareOver(DownloadRig *rig, int ms)
{
    QElapsedTimer wall;
    const qint64 before = rig->programCpuNs();
    wall.start();
    DownloadRig::runEventLoop(ms);
    const qint64 after = rig->programCpuNs();
    return double(after - before) / double(wall.nsecsElapsed());
}

// One download of a reply at the tester's pace: when its end was noticed and the save dialog
// came, against the tester's first and last byte. Without a latency timer every byte arrives
// on its own, the worst case; with one, in the packets of a USB adapter.
RunRecord pacedDownload(const QByteArray &reply, std::chrono::milliseconds usbLatency = {})
{
    RunRecord record;
    DownloadRig rig(simulatorSettings(reply, 9600, 200ms, usbLatency));
    if (!setUp(&rig, &record))
        return record;
    record.setNumber(Figure::WindowCpuShare, cpuShareOver(&rig, 1000));
    rig.clickDownload();
    const int timeout = int(double(reply.size()) / PacedBytesPerSecond * 1000) + 20000;
    if (!rig.waitForEnd(timeout) || !rig.waitForReports(1, 2000)) {
        record.setText(Figure::Error,
                       QStringLiteral("the download did not end with the save dialog. ") +
                           rig.messages());
        judgeReport(rig, 1, &record);
        return record;
    }
    judgeReport(rig, 1, &record);
    const TransferReport report = rig.reports().constLast();
    record.setFlag(Figure::Complete, rig.window()->downloadedData() == reply);
    // A reply of this size is in the pane by the time the save dialog has come.
    record.setFlag(Figure::PaneComplete,
                   rig.paneText() == QString::fromLatin1(QByteArray(reply).replace("\r", "")));
    record.setNumber(Figure::LatencyMs, ms(rig.dialogAt() - report.lastByteAt));
    Clock::time_point silence;
    if (rig.silenceAfter(report.lastByteAt, &silence))
        record.setNumber(Figure::SilenceMs, ms(silence - report.lastByteAt));
    Clock::time_point stopped;
    if (rig.workerStopped(&stopped))
        record.setNumber(Figure::WorkerStoppedMs, ms(stopped - report.lastByteAt));
    Clock::time_point deleted;
    if (rig.deviceDeleted(&deleted))
        record.setNumber(Figure::DeviceDeletedMs, ms(deleted - report.lastByteAt));
    record.setNumber(Figure::WallMs, ms(rig.dialogAt() - report.firstByteAt));
    record.setNumber(Figure::LineMs, double(reply.size()) / PacedBytesPerSecond * 1000);
    const double cpuMs = double(rig.cpuAtDialogNs() - rig.cpuAtClickNs()) / 1e6;
    const double spanMs = ms(rig.dialogAt() - rig.clickedAt());
    record.setNumber(Figure::CpuShare, cpuMs / spanMs);
    record.setNumber(Figure::GuiCpuShare, double(rig.guiCpuNs()) / 1e6 / spanMs);
    record.setNumber(Figure::WorkerCpuShare, double(rig.workerCpuNs()) / 1e6 / spanMs);
    return record;
}

RunRecord latency()
{
    return pacedDownload(sampleHead(LatencyReplySize));
}

RunRecord paced()
{
    return pacedDownload(SampleResults::load());
}

RunRecord pacedUsb()
{
    return pacedDownload(SampleResults::load(), UsbLatencyTimer);
}

// A download started while the tester stays silent: the window waits, the worker reads.
RunRecord idle()
{
    RunRecord record;
    // The tester is asked but never starts the transfer within the run.
    DownloadRig rig(simulatorSettings(SampleResults::load(), 9600, 24h));
    if (!setUp(&rig, &record))
        return record;
    record.setNumber(Figure::WindowCpuShare, cpuShareOver(&rig, 3000));
    rig.clickDownload();
    record.setNumber(Figure::CpuShare, cpuShareOver(&rig, IdleSeconds * 1000));
    record.setNumber(Figure::WorkerCpuShare, double(rig.workerCpuNs()) / 1e9 / IdleSeconds);
    record.setFlag(Figure::StillWaiting, rig.window()->isDownloading());
    rig.clickCancel();
    return record;
}

// The window's event loop left alone as long as the download was measured, for comparison.
void measureIdleLoop(DownloadRig *rig, RunRecord *record)
{
    const double measuredMs = rig->heartbeat().spanMs();
    rig->heartbeat().start();
    DownloadRig::runEventLoop(int(qBound(2000.0, measuredMs, 10000.0)));
    rig->heartbeat().stop();
    record->setNumber(Figure::IdleStallMs, rig->heartbeat().longestGapMs());
}

// An unpaced reply through the whole path, with the GUI thread's heartbeat and the memory.
bool unpacedDownload(DownloadRig *rig, const QByteArray &reply, int reports, RunRecord *record)
{
    const qint64 footprint = ProcessProbe::residentBytes();
    const bool peakReset = ProcessProbe::resetPeakResident();
    rig->heartbeat().start();
    rig->clickDownload(true, reply.size());
    if (!rig->waitForEnd(120000) || !rig->waitForReports(reports, 2000)) {
        record->setText(Figure::Error,
                        QStringLiteral("the download did not end with the save dialog. ") +
                            rig->messages());
        judgeReport(*rig, reports, record);
        return false;
    }
    judgeReport(*rig, reports, record);
    const TransferReport report = rig->reports().at(reports - 1);
    record->setFlag(Figure::Complete, rig->window()->downloadedData() == reply);
    // The pane may still be catching up after the end: the heartbeat and the peak include
    // that, and the pane must finally show every byte (breaks for display aside).
    const bool paneSettled = rig->waitForPane(60000);
    rig->heartbeat().stop();
    record->setNumber(Figure::StallMs, rig->heartbeat().longestGapMs());
    record->setNumber(Figure::PaneDoneMs, ms(rig->paneSettledAt() - rig->clickedAt()));
    // Before the check below, whose copies of the text would count too.
    record->setNumber(Figure::FootprintBytes, double(footprint));
    record->setNumber(Figure::PeakBytes, double(ProcessProbe::peakResidentBytes()));
    record->setFlag(Figure::PeakSinceStart, !peakReset);
    record->setFlag(
        Figure::PaneComplete,
        paneSettled &&
            rig->paneText().remove(QLatin1Char('\n')) ==
                QString::fromLatin1(
                    QByteArray(reply).replace("\r", QByteArray()).replace("\n", QByteArray())));
    if (rig->allDataSeen()) {
        const double transferMs = ms(rig->allDataAt() - report.firstByteAt);
        record->setNumber(Figure::BytesPerSecond, double(reply.size()) / (transferMs / 1000));
        record->setNumber(Figure::TransferMs, transferMs);
        // How busy each thread was while the bytes came: which of them set the pace.
        record->setNumber(Figure::GuiBusy, double(rig->guiCpuToAllDataNs()) / 1e6 / transferMs);
        record->setNumber(Figure::WorkerBusy, double(rig->workerCpuNs()) / 1e6 / transferMs);
    }
    record->setNumber(Figure::DownloadMs, ms(rig->dialogAt() - rig->clickedAt()));
    measureIdleLoop(rig, record);
    return true;
}

RunRecord burst()
{
    RunRecord record;
    const QByteArray reply = repeated(SampleResults::load(), BurstSize);
    DownloadRig rig(simulatorSettings(reply, 0, 100ms));
    if (!setUp(&rig, &record))
        return record;

    // The same simulator serves the plain reader first, then the window.
    const PlainReader::Result plain =
        PlainReader::read(rig.slavePath(), commands(), reply.size(), 60000);
    if (!plain.error.isEmpty() || !rig.waitForReports(1, 2000)) {
        record.setText(Figure::Error, QStringLiteral("plain reader: ") + plain.error);
        return record;
    }
    judgeReport(rig, 1, &record);
    const TransferReport plainReport = rig.reports().constFirst();
    record.setNumber(Figure::PlainBytesPerSecond,
                     double(plain.bytes) / (ms(plain.lastByteAt - plainReport.firstByteAt) / 1000));
    DownloadRig::runEventLoop(300);

    unpacedDownload(&rig, reply, 2, &record);
    return record;
}

// CR-only line ends: once the pane has removed them the reply is one unbroken line.
RunRecord longLine()
{
    RunRecord record;
    const QByteArray reply = repeated(SampleResults::load().replace("\r\n", "\r"), LongLineSize);
    DownloadRig rig(simulatorSettings(reply, 0, 100ms));
    if (!setUp(&rig, &record))
        return record;
    unpacedDownload(&rig, reply, 1, &record);
    return record;
}

} // namespace

QStringList names()
{
    return {Scenario::Latency, Scenario::Paced,    Scenario::PacedUsb, Scenario::Idle,
            Scenario::Burst,   Scenario::LongLine, Scenario::Table,    Scenario::Report};
}

RunRecord run(const QString &name)
{
    if (name == Scenario::Latency)
        return latency();
    if (name == Scenario::Paced)
        return paced();
    if (name == Scenario::PacedUsb)
        return pacedUsb();
    if (name == Scenario::Idle)
        return idle();
    if (name == Scenario::Burst)
        return burst();
    if (name == Scenario::LongLine)
        return longLine();
    if (name == Scenario::Table)
        return TableFigure::run();
    if (name == Scenario::Report)
        return ReportFigure::run();
    RunRecord record;
    record.setText(Figure::Error, QStringLiteral("unknown scenario ") + name);
    return record;
}

} // namespace ChildScenarios
