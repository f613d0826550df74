#include "childscenarios.h"

#include "downloadrig.h"
#include "mainwindow.h"
#include "plainreader.h"
#include "processprobe.h"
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
        record->setText(QStringLiteral("error"), QStringLiteral("the simulator sent no reply"));
        return;
    }
    const TransferReport report = rig.reports().at(reports - 1);
    record->setNumber(QStringLiteral("simulatorGapMs"), double(report.longestGap.count()) / 1e6);
    const bool voidRun = report.stalled() || report.ending != TransferReport::Ending::Completed;
    record->setFlag(QStringLiteral("void"), record->flag(QStringLiteral("void")) || voidRun);
}

bool setUp(DownloadRig *rig, RunRecord *record)
{
    QString error;
    if (rig->setUp(&error))
        return true;
    record->setText(QStringLiteral("error"), error);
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
    record.setNumber(QStringLiteral("windowCpuShare"), cpuShareOver(&rig, 1000));
    rig.clickDownload();
    const int timeout = int(double(reply.size()) / PacedBytesPerSecond * 1000) + 20000;
    if (!rig.waitForEnd(timeout) || !rig.waitForReports(1, 2000)) {
        record.setText(QStringLiteral("error"),
                       QStringLiteral("the download did not end with the save dialog. ") +
                           rig.messages());
        judgeReport(rig, 1, &record);
        return record;
    }
    judgeReport(rig, 1, &record);
    const TransferReport report = rig.reports().constLast();
    record.setFlag(QStringLiteral("complete"), rig.window()->downloadedData() == reply);
    // A reply of this size is in the pane by the time the save dialog has come.
    record.setFlag(QStringLiteral("paneComplete"),
                   rig.paneText() == QString::fromLatin1(QByteArray(reply).replace("\r", "")));
    record.setNumber(QStringLiteral("latencyMs"), ms(rig.dialogAt() - report.lastByteAt));
    Clock::time_point silence;
    if (rig.silenceAfter(report.lastByteAt, &silence))
        record.setNumber(QStringLiteral("silenceMs"), ms(silence - report.lastByteAt));
    Clock::time_point stopped;
    if (rig.workerStopped(&stopped))
        record.setNumber(QStringLiteral("workerStoppedMs"), ms(stopped - report.lastByteAt));
    Clock::time_point deleted;
    if (rig.deviceDeleted(&deleted))
        record.setNumber(QStringLiteral("deviceDeletedMs"), ms(deleted - report.lastByteAt));
    record.setNumber(QStringLiteral("wallMs"), ms(rig.dialogAt() - report.firstByteAt));
    record.setNumber(QStringLiteral("lineMs"), double(reply.size()) / PacedBytesPerSecond * 1000);
    const double cpuMs = double(rig.cpuAtDialogNs() - rig.cpuAtClickNs()) / 1e6;
    const double spanMs = ms(rig.dialogAt() - rig.clickedAt());
    record.setNumber(QStringLiteral("cpuShare"), cpuMs / spanMs);
    record.setNumber(QStringLiteral("guiCpuShare"), double(rig.guiCpuNs()) / 1e6 / spanMs);
    record.setNumber(QStringLiteral("workerCpuShare"), double(rig.workerCpuNs()) / 1e6 / spanMs);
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
    record.setNumber(QStringLiteral("windowCpuShare"), cpuShareOver(&rig, 3000));
    rig.clickDownload();
    record.setNumber(QStringLiteral("cpuShare"), cpuShareOver(&rig, IdleSeconds * 1000));
    record.setNumber(QStringLiteral("workerCpuShare"),
                     double(rig.workerCpuNs()) / 1e9 / IdleSeconds);
    record.setFlag(QStringLiteral("stillWaiting"), rig.window()->isDownloading());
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
    record->setNumber(QStringLiteral("idleStallMs"), rig->heartbeat().longestGapMs());
}

// An unpaced reply through the whole path, with the GUI thread's heartbeat and the memory.
bool unpacedDownload(DownloadRig *rig, const QByteArray &reply, int reports, RunRecord *record)
{
    const qint64 footprint = ProcessProbe::residentBytes();
    const bool peakReset = ProcessProbe::resetPeakResident();
    rig->heartbeat().start();
    rig->clickDownload(true, reply.size());
    if (!rig->waitForEnd(120000) || !rig->waitForReports(reports, 2000)) {
        record->setText(QStringLiteral("error"),
                        QStringLiteral("the download did not end with the save dialog. ") +
                            rig->messages());
        judgeReport(*rig, reports, record);
        return false;
    }
    judgeReport(*rig, reports, record);
    const TransferReport report = rig->reports().at(reports - 1);
    record->setFlag(QStringLiteral("complete"), rig->window()->downloadedData() == reply);
    // The pane may still be catching up after the end: the heartbeat and the peak include
    // that, and the pane must finally show every byte (breaks for display aside).
    const bool paneSettled = rig->waitForPane(60000);
    rig->heartbeat().stop();
    record->setNumber(QStringLiteral("stallMs"), rig->heartbeat().longestGapMs());
    record->setNumber(QStringLiteral("paneDoneMs"), ms(rig->paneSettledAt() - rig->clickedAt()));
    // Before the check below, whose copies of the text would count too.
    record->setNumber(QStringLiteral("footprintBytes"), double(footprint));
    record->setNumber(QStringLiteral("peakBytes"), double(ProcessProbe::peakResidentBytes()));
    record->setFlag(QStringLiteral("peakSinceStart"), !peakReset);
    record->setFlag(
        QStringLiteral("paneComplete"),
        paneSettled &&
            rig->paneText().remove(QLatin1Char('\n')) ==
                QString::fromLatin1(
                    QByteArray(reply).replace("\r", QByteArray()).replace("\n", QByteArray())));
    if (rig->allDataSeen()) {
        const double transferMs = ms(rig->allDataAt() - report.firstByteAt);
        record->setNumber(QStringLiteral("bytesPerSecond"),
                          double(reply.size()) / (transferMs / 1000));
        record->setNumber(QStringLiteral("transferMs"), transferMs);
        // How busy each thread was while the bytes came: which of them set the pace.
        record->setNumber(QStringLiteral("guiBusy"),
                          double(rig->guiCpuToAllDataNs()) / 1e6 / transferMs);
        record->setNumber(QStringLiteral("workerBusy"),
                          double(rig->workerCpuNs()) / 1e6 / transferMs);
    }
    record->setNumber(QStringLiteral("downloadMs"), ms(rig->dialogAt() - rig->clickedAt()));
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
        record.setText(QStringLiteral("error"), QStringLiteral("plain reader: ") + plain.error);
        return record;
    }
    judgeReport(rig, 1, &record);
    const TransferReport plainReport = rig.reports().constFirst();
    record.setNumber(QStringLiteral("plainBytesPerSecond"),
                     double(plain.bytes) /
                         (ms(plain.lastByteAt - plainReport.firstByteAt) / 1000));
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
    return {QStringLiteral("latency"), QStringLiteral("paced"), QStringLiteral("pacedusb"),
            QStringLiteral("idle"),    QStringLiteral("burst"), QStringLiteral("longline"),
            QLatin1String(TableFigure::Scenario)};
}

RunRecord run(const QString &name)
{
    if (name == QLatin1String("latency"))
        return latency();
    if (name == QLatin1String("paced"))
        return paced();
    if (name == QLatin1String("pacedusb"))
        return pacedUsb();
    if (name == QLatin1String("idle"))
        return idle();
    if (name == QLatin1String("burst"))
        return burst();
    if (name == QLatin1String("longline"))
        return longLine();
    if (name == QLatin1String(TableFigure::Scenario))
        return TableFigure::run();
    RunRecord record;
    record.setText(QStringLiteral("error"), QStringLiteral("unknown scenario ") + name);
    return record;
}

} // namespace ChildScenarios
