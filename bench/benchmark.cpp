// SPDX-License-Identifier: GPL-3.0-or-later
#include "benchmark.h"

#include "applicationidentity.h"
#include "childscenarios.h"
#include "figurenames.h"
#include "goaltable.h"
#include "reportfigure.h"
#include "settingskeys.h"
#include "tablefigure.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTextStream>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

using Clock = std::chrono::steady_clock;

// Good runs wanted per scenario. In quick mode run() replaces each count with one. With an odd
// count the median is one real run rather than an average of two.
constexpr int LatencyRuns = 7;
constexpr int PacedRuns = 3;
constexpr int IdleRuns = 3;
constexpr int BurstRuns = 5;
constexpr int StartUpRuns = 7;
// A void run is repeated, but a machine that stalls all the time must not hold the
// benchmark for ever.
constexpr int AttemptsPerRun = 3;

// By design the end of a reply is the first 50 ms of silence.
constexpr double SilenceMs = 50;
// The end-of-transfer goal is the design silence plus this allowance: 50 + 50 gives at most 100 ms
// from the last byte to the save dialog.
constexpr double LatencyAllowanceMs = 50;
// A paced download may take its line time plus 1 % plus the end-of-transfer latency. For example,
// a 10000 ms line time and 80 ms latency allow 10180 ms.
constexpr double PacedWallTolerance = 0.01;
// CPU shares are fractions of one core: 0.03 is printed as "3.00 %".
constexpr double PacedCpuShare = 0.03;
constexpr double IdleCpuShare = 0.01;
// Burst throughput must reach a quarter of the plain poll-and-read rate measured in the same run.
constexpr double ThroughputShare = 0.25;
// A stall counts only by how far it exceeds the idle event loop's own longest stall in the same
// run.
constexpr double StallAllowanceMs = 100;
// Peak memory may grow by less than four times the burst size above the idle footprint.
constexpr double MemoryFactor = 4;
constexpr double StartUpMs = 300;

// Progress lines go to stderr, so stdout carries only the result table. The stream is built once,
// on first use.
QTextStream &progress()
{
    static QTextStream err(stderr);
    return err;
}

// A negative value is the -1 that median() gives when there is no data, and prints "n/a".
// Otherwise one decimal is shown: 123.46 becomes "123.5 ms".
QString msText(double value)
{
    return value < 0 ? QStringLiteral("n/a") : QStringLiteral("%1 ms").arg(value, 0, 'f', 1);
}

// Two decimals of the percentage: 0.0123 becomes "1.23 %".
QString percentText(double share)
{
    return share < 0 ? QStringLiteral("n/a") : QStringLiteral("%1 %").arg(share * 100, 0, 'f', 2);
}

// 4194304 bytes become "4.0 MiB". A negative difference, such as a peak below the footprint, also
// prints "n/a".
QString mibText(double bytes)
{
    return bytes < 0 ? QStringLiteral("n/a")
                     : QStringLiteral("%1 MiB").arg(bytes / (1024.0 * 1024.0), 0, 'f', 1);
}

QString rateText(double bytesPerSecond)
{
    return bytesPerSecond < 0
               ? QStringLiteral("n/a")
               : QStringLiteral("%1 MiB/s").arg(bytesPerSecond / (1024.0 * 1024.0), 0, 'f', 2);
}

// Only usable runs enter medians and flag counts. A void run or one carrying an error text is left
// out everywhere.
bool usable(const RunRecord &record)
{
    return !record.flag(Figure::Void) && record.text(Figure::Error).isEmpty();
}

// Collects one figure from the usable runs that carry it; runs without that figure are skipped
// rather than counted as zero.
QList<double> valuesOf(const QList<RunRecord> &runs, const QString &name)
{
    QList<double> values;
    for (const RunRecord &run : runs) {
        if (usable(run) && run.has(name))
            values.append(run.number(name));
    }
    return values;
}

// -1 when there is no value at all.
double median(QList<double> values)
{
    // The -1 sentinel is what the ">= 0" tests in judge() reject and what the text helpers print
    // as "n/a".
    if (values.isEmpty())
        return -1;
    std::sort(values.begin(), values.end());
    // values is a copy, so sorting leaves the caller's list alone. [3, 1, 2] gives index 1, so 2;
    // [4, 1, 3, 2] gives (2 + 3) / 2 = 2.5.
    const int middle = int(values.size()) / 2;
    return values.size() % 2 ? values.at(middle) : (values.at(middle - 1) + values.at(middle)) / 2;
}

double medianOf(const QList<RunRecord> &runs, const QString &name)
{
    return median(valuesOf(runs, name));
}

// Per run, one figure less another.
double medianDifference(const QList<RunRecord> &runs, const QString &name, const QString &less)
{
    QList<double> values;
    for (const RunRecord &run : runs) {
        // Both figures must come from the same run. The median of these per-run differences is
        // generally not the difference of the two medians.
        if (usable(run) && run.has(name) && run.has(less))
            values.append(run.number(name) - run.number(less));
    }
    return median(values);
}

// Per run, one figure divided by another.
double medianRatio(const QList<RunRecord> &runs, const QString &name, const QString &by)
{
    QList<double> values;
    for (const RunRecord &run : runs) {
        // Runs whose divisor is not above zero are left out, so no division by zero enters the
        // median.
        if (usable(run) && run.has(name) && run.number(by) > 0)
            values.append(run.number(name) / run.number(by));
    }
    return median(values);
}

// How many usable runs have the flag set, of how many usable runs.
QString flagCount(const QList<RunRecord> &runs, const QString &name, int *set, int *all)
{
    *set = 0;
    *all = 0;
    // Both counters restart at zero on each call. A caller may pass the same *all twice and it is
    // simply recounted. The text reads like "3/5".
    for (const RunRecord &run : runs) {
        if (!usable(run))
            continue;
        ++*all;
        if (run.flag(name))
            ++*set;
    }
    return QStringLiteral("%1/%2").arg(*set).arg(*all);
}

// A short account of one run for the progress lines.
QString summary(const RunRecord &record)
{
    // Error first, then void, then whatever figures the run carries. So a failed run never shows
    // partial numbers.
    if (!record.text(Figure::Error).isEmpty())
        return QStringLiteral("failed: ") + record.text(Figure::Error).simplified();
    if (record.flag(Figure::Void))
        return QStringLiteral("void: the simulator stalled for %1")
            .arg(msText(record.number(Figure::SimulatorGapMs)));
    QStringList parts;
    for (const QString &name : {Figure::LatencyMs, Figure::WallMs, Figure::StallMs,
                                Figure::IdleStallMs, Figure::StartUpMs}) {
        if (record.has(name))
            parts.append(QStringLiteral("%1 %2").arg(name, msText(record.number(name))));
    }
    for (const QString &name : {Figure::CpuShare, Figure::WindowCpuShare}) {
        if (record.has(name))
            parts.append(QStringLiteral("%1 %2").arg(name, percentText(record.number(name))));
    }
    for (const QString &name : {Figure::BytesPerSecond, Figure::PlainBytesPerSecond}) {
        if (record.has(name))
            parts.append(QStringLiteral("%1 %2").arg(name, rateText(record.number(name))));
    }
    // The peak is shown as growth over the footprint: a 20 MiB peak over a 12 MiB footprint reads
    // "peak 8.0 MiB over 12.0 MiB".
    if (record.has(Figure::PeakBytes))
        parts.append(QStringLiteral("peak %1 over %2")
                         .arg(mibText(record.number(Figure::PeakBytes) -
                                      record.number(Figure::FootprintBytes)),
                              mibText(record.number(Figure::FootprintBytes))));
    return parts.join(QStringLiteral(", "));
}

} // namespace

Benchmark::Benchmark(bool quick) : quick(quick) {}

QProcessEnvironment Benchmark::environment() const
{
    // Every run gets the throw-away home, so no settings of the user are read or written.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // HOME and the four XDG folders are redirected below the throw-away home, so settings, data,
    // cache and runtime files of the child stay there.
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral(".local/share")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral(".cache")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("runtime")));
    // The offscreen platform lets the children build windows without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // LD_PRELOAD is removed so the start-up hook reaches only the runs in startUpOnce(), which add
    // it back themselves.
    env.remove(QStringLiteral("LD_PRELOAD"));
    return env;
}

RunRecord Benchmark::runChild(const QString &program, const QStringList &arguments, int timeoutMs,
                              const QProcessEnvironment &environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(home.path());
    process.start(program, arguments);
    RunRecord record;
    // A child that does not start within 10 s yields a record holding only the error text.
    if (!process.waitForStarted(10000)) {
        record.setText(Figure::Error, process.errorString());
        return record;
    }
    // On timeout the child is killed and reaped for up to 5 s. The message gives whole seconds:
    // 30000 ms reads "30 s".
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(5000);
        record.setText(Figure::Error,
                       QStringLiteral("no result within %1 s").arg(timeoutMs / 1000));
        return record;
    }
    const QStringList lines =
        QString::fromLocal8Bit(process.readAllStandardOutput()).split(QLatin1Char('\n'));
    // The first stdout line that RunRecord::fromLine accepts becomes the result. Any lines after
    // it are ignored.
    for (const QString &line : lines) {
        if (RunRecord::fromLine(line, &record))
            return record;
    }
    const QString err = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    // No parsable line: the record keeps the exit status and the last 300 characters of stderr,
    // trimmed.
    record.setText(Figure::Error, QStringLiteral("no result (exit status %1): %2")
                                      .arg(process.exitCode())
                                      .arg(err.right(300)));
    return record;
}

QList<RunRecord> Benchmark::measure(const QString &scenario, int runs, int timeoutMs)
{
    QList<RunRecord> results;
    int good = 0;
    int attempts = 0;
    // The loop stops after the wanted number of non-void runs, or after three attempts per wanted
    // run. Seven runs allow at most 21 starts.
    while (good < runs && attempts < runs * AttemptsPerRun) {
        ++attempts;
        const RunRecord record =
            runChild(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), scenario},
                     timeoutMs, environment());
        results.append(record);
        progress()
            << QStringLiteral("  %1 run %2: %3").arg(scenario).arg(attempts).arg(summary(record))
            << Qt::endl;
        // A void run is counted per scenario and retried without counting towards runs.
        if (record.flag(Figure::Void)) {
            ++voidRuns[scenario];
            continue;
        }
        // A run with an error still counts as done, so a failing scenario is not repeated. Its
        // error goes to failures for the notes.
        ++good;
        if (!record.text(Figure::Error).isEmpty())
            failures.append(scenario + QStringLiteral(": ") + record.text(Figure::Error));
    }
    // Every record is returned, void and failed ones included. The statistics filter them later
    // with usable().
    return results;
}

bool Benchmark::writeLanguageChoice(QString *error) const
{
    const QString catalogue = QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                              SettingsKeys::TranslationsDirectory +
                              QStringLiteral("/raduzlumadex_en.qm");
    // The English catalogue must lie in Translations beside the benchmark executable; without it
    // no start-up run is possible.
    if (!QFile::exists(catalogue)) {
        *error = QStringLiteral("no catalogue at ") + catalogue;
        return false;
    }
    // The program's own settings store as the program finds it in the throw-away home: the
    // user scope below that home's XDG_CONFIG_HOME, addressed by the program's identity.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       home.filePath(QStringLiteral(".config")));
    // setPath above has redirected this process's user-scope native settings into the throw-away
    // home. This object therefore writes where the child will read.
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope,
                       ApplicationIdentity::OrganizationName, ApplicationIdentity::ApplicationName);
    // Afresh before every start, so that what one run stores does not change the next.
    settings.clear();
    settings.setValue(SettingsKeys::DialogLanguageFilePath, catalogue);
    settings.setValue(SettingsKeys::DialogLanguageIso639Code, QStringLiteral("en"));
    settings.sync();
    // The status is read after sync() so that a failure to write the file shows up here.
    if (settings.status() != QSettings::NoError) {
        *error = QStringLiteral("cannot write ") + settings.fileName();
        return false;
    }
    return true;
}

// From just before the process is created until its main window has been exposed, painted
// and the event loop runs, as the preloaded hook reports it.
RunRecord Benchmark::startUpOnce(const QString &program, const QStringList &arguments)
{
    RunRecord record;
    QString error;
    if (!writeLanguageChoice(&error)) {
        record.setText(Figure::Error, error);
        return record;
    }
    // The old marker file is removed first, so a timestamp left by the previous run cannot pass
    // for this one.
    const QString shownFile = home.filePath(QStringLiteral("shown"));
    QFile::remove(shownFile);
    QProcessEnvironment env = environment();
    // The hook library's path is fixed at build time. LUMADEX_BENCH_SHOWN_FILE tells it where to
    // write.
    env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(LUMADEX_BENCH_STARTUP_HOOK));
    env.insert(QStringLiteral("LUMADEX_BENCH_SHOWN_FILE"), shownFile);

    QProcess process;
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(home.path());
    // The hook's number is subtracted from this steady_clock count, so both must read the same
    // clock.
    const Clock::time_point before = Clock::now();
    process.start(program, arguments);
    // The child must exit by itself within 20 s. Otherwise it is killed and the run counts as
    // failed.
    if (!process.waitForFinished(20000)) {
        process.kill();
        process.waitForFinished(5000);
        record.setText(Figure::Error, QStringLiteral("the window was never shown"));
        return record;
    }
    QFile file(shownFile);
    bool ok = false;
    // ok stays false when the file cannot be opened or does not hold a number, and either case is
    // reported as a window never shown.
    const qint64 shownNs =
        file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toLongLong(&ok) : 0;
    if (!ok) {
        record.setText(Figure::Error,
                       QStringLiteral("the window was never shown: ") +
                           QString::fromLocal8Bit(process.readAllStandardError()).right(300));
        return record;
    }
    const qint64 beforeNs =
        std::chrono::duration_cast<std::chrono::nanoseconds>(before.time_since_epoch()).count();
    // Nanoseconds to milliseconds: 250000000 ns gives 250.0 ms.
    record.setNumber(Figure::StartUpMs, double(shownNs - beforeNs) / 1e6);
    return record;
}

QList<RunRecord> Benchmark::measureStartUp(int runs)
{
    // The program under test is the raduz-lumadex executable beside the benchmark.
    const QString program =
        QCoreApplication::applicationDirPath() + QStringLiteral("/raduz-lumadex");
    QList<RunRecord> results;
    // Turn about with the empty window, so that both meet the same state of the machine.
    for (int i = 0; i < runs; ++i) {
        // Each program run is followed by a run of this benchmark with --bare-window. That run's
        // time is stored in the program's record as BareStartUpMs. Start-up runs are not retried
        // when void.
        RunRecord own = startUpOnce(program, {});
        const RunRecord bare =
            startUpOnce(QCoreApplication::applicationFilePath(), {QStringLiteral("--bare-window")});
        if (bare.has(Figure::StartUpMs))
            own.setNumber(Figure::BareStartUpMs, bare.number(Figure::StartUpMs));
        if (!bare.text(Figure::Error).isEmpty())
            failures.append(QStringLiteral("empty window: ") + bare.text(Figure::Error));
        if (!own.text(Figure::Error).isEmpty())
            failures.append(QStringLiteral("startup: ") + own.text(Figure::Error));
        progress() << QStringLiteral("  startup run %1: %2, empty toolkit window %3")
                          .arg(i + 1)
                          .arg(summary(own), msText(bare.number(Figure::StartUpMs)))
                   << Qt::endl;
        results.append(own);
    }
    return results;
}

int Benchmark::run()
{
    // The runtime folder gets owner-only permissions because the toolkit expects XDG_RUNTIME_DIR
    // to be private. Status 2 means the benchmark could not even prepare.
    if (!home.isValid() || !QDir(home.path()).mkpath(QStringLiteral("runtime")) ||
        !QFile::setPermissions(home.filePath(QStringLiteral("runtime")),
                               QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
        progress() << "cannot create a temporary settings home" << Qt::endl;
        return 2;
    }
    // Quick mode turns every run count into one.
    const auto runs = [this](int n) { return quick ? 1 : n; };
    // The list fixes the order in which the scenarios run.
    const QList<QPair<QString, int>> plan = {
        {Scenario::Latency, runs(LatencyRuns)},     {Scenario::Paced, runs(PacedRuns)},
        {Scenario::PacedUsb, runs(PacedRuns)},      {Scenario::Idle, runs(IdleRuns)},
        {Scenario::Burst, runs(BurstRuns)},         {Scenario::LongLine, runs(BurstRuns)},
        {Scenario::Table, runs(TableFigure::Runs)}, {Scenario::Report, runs(ReportFigure::Runs)},
    };
    // Timeouts per child run, in milliseconds.
    const QMap<QString, int> timeouts = {{Scenario::Latency, 30000},
                                         {Scenario::Paced, 60000},
                                         {Scenario::PacedUsb, 60000},
                                         {Scenario::Idle, 40000},
                                         {Scenario::Burst, 240000},
                                         {Scenario::LongLine, 180000},
                                         {Scenario::Table, TableFigure::TimeoutMs},
                                         {Scenario::Report, ReportFigure::TimeoutMs}};
    for (const auto &step : plan) {
        progress() << step.first << ": " << step.second << " run(s)" << Qt::endl;
        // The records are keyed by scenario name, which judge(), addBreakdown() and addNoise()
        // look up.
        records.insert(step.first, measure(step.first, step.second, timeouts.value(step.first)));
    }
    progress() << "startup: " << runs(StartUpRuns) << " run(s)" << Qt::endl;
    // Start-up is measured last, with its own alternating schedule.
    records.insert(Scenario::StartUp, measureStartUp(runs(StartUpRuns)));

    GoalTable table;
    judge(&table);
    addBreakdown(&table);
    addNoise(&table);
    QTextStream out(stdout);
    table.print(out);
    // Exit status 0 only when every goal in the table is met; 1 otherwise.
    return table.goalsMet() == table.goalCount() ? 0 : 1;
}

// Every goal test also requires its figures to be >= 0. A scenario with no usable run gives -1
// medians and so fails its row instead of passing on missing data.
void Benchmark::judge(GoalTable *table) const
{
    const QList<RunRecord> latency = records.value(Scenario::Latency);
    const double latencyMs = medianOf(latency, Figure::LatencyMs);
    const double silenceMs = medianOf(latency, Figure::SilenceMs);
    const double latencyGoal = SilenceMs + LatencyAllowanceMs;
    table->addRow(
        QStringLiteral("1 End of transfer: last byte to save dialog"), msText(latencyMs),
        QStringLiteral("silence noticed %1 (design %2 ms)").arg(msText(silenceMs)).arg(SilenceMs),
        QStringLiteral("<= %1 ms").arg(latencyGoal),
        GoalTable::verdict(latencyMs >= 0 && latencyMs <= latencyGoal));

    const QList<RunRecord> paced = records.value(Scenario::Paced);
    const double wallMs = medianOf(paced, Figure::WallMs);
    const double lineMs = medianOf(paced, Figure::LineMs);
    // The paced allowance uses the latency median from the Latency scenario, not the paced runs'
    // own.
    const double wallGoal = lineMs * (1 + PacedWallTolerance) + latencyMs;
    table->addRow(
        QStringLiteral("2 Paced 9600 baud: first byte to save dialog"), msText(wallMs),
        QStringLiteral("line time %1 + latency %2").arg(msText(lineMs), msText(latencyMs)),
        QStringLiteral("<= %1").arg(msText(wallGoal)),
        GoalTable::verdict(wallMs >= 0 && lineMs >= 0 && latencyMs >= 0 && wallMs <= wallGoal));
    const double pacedCpu = medianOf(paced, Figure::CpuShare);
    table->addRow(
        QStringLiteral("2 Paced: program's CPU (share of a core)"), percentText(pacedCpu),
        QStringLiteral("idle window %1").arg(percentText(medianOf(paced, Figure::WindowCpuShare))),
        QStringLiteral("<= %1").arg(percentText(PacedCpuShare)),
        GoalTable::verdict(pacedCpu >= 0 && pacedCpu <= PacedCpuShare));
    // The same download through a USB adapter's packets, beside the worst case above.
    const QList<RunRecord> pacedUsb = records.value(Scenario::PacedUsb);
    // Reported for comparison only: NoGoal leaves it out of the verdict.
    table->addRow(QStringLiteral("2 Paced, USB adapter (16 ms timer): CPU"),
                  percentText(medianOf(pacedUsb, Figure::CpuShare)),
                  QStringLiteral("byte by byte (above) %1").arg(percentText(pacedCpu)),
                  QStringLiteral("none (goal above)"), GoalTable::Verdict::NoGoal);

    const QList<RunRecord> idle = records.value(Scenario::Idle);
    const double idleCpu = medianOf(idle, Figure::CpuShare);
    int waiting = 0;
    int idleRuns = 0;
    // The idle goal also needs every usable idle run to report it was still waiting. waiting must
    // equal idleRuns.
    const QString waitingText = flagCount(idle, Figure::StillWaiting, &waiting, &idleRuns);
    table->addRow(
        QStringLiteral("3 Idle wait %1 s: program's CPU (share of a core)")
            .arg(ChildScenarios::IdleSeconds),
        percentText(idleCpu),
        QStringLiteral("idle window %1; waiting in %2")
            .arg(percentText(medianOf(idle, Figure::WindowCpuShare)), waitingText),
        QStringLiteral("< %1").arg(percentText(IdleCpuShare)),
        GoalTable::verdict(idleCpu >= 0 && idleCpu < IdleCpuShare && waiting == idleRuns));

    const QList<RunRecord> burst = records.value(Scenario::Burst);
    int complete = 0;
    int burstRuns = 0;
    const QString burstComplete = flagCount(burst, Figure::Complete, &complete, &burstRuns);
    int paneComplete = 0;
    // This call recounts burstRuns to the same number of usable runs.
    const QString burstPane = flagCount(burst, Figure::PaneComplete, &paneComplete, &burstRuns);
    table->addRow(QStringLiteral("4 Burst 4 MiB: every byte in receivedData"),
                  QStringLiteral("%1 runs").arg(burstComplete),
                  QStringLiteral("pane complete in %1 after %2")
                      .arg(burstPane, msText(medianOf(burst, Figure::PaneDoneMs))),
                  QStringLiteral("every run"),
                  GoalTable::verdict(burstRuns > 0 && complete == burstRuns));
    // Each run against its own plain reader: the machine's speed changes from run to run.
    const double rate = medianOf(burst, Figure::BytesPerSecond);
    const double plainRate = medianOf(burst, Figure::PlainBytesPerSecond);
    // The ratio is taken per run, so a slow or fast moment of the machine affects both rates of
    // that run alike. With no usable pair it is -1 and fails.
    const double ratio = medianRatio(burst, Figure::BytesPerSecond, Figure::PlainBytesPerSecond);
    table->addRow(QStringLiteral("4 Burst: throughput into receivedData"), rateText(rate),
                  QStringLiteral("plain poll+read %1; %2 of it per run")
                      .arg(rateText(plainRate), percentText(ratio)),
                  QStringLiteral(">= %1 of plain").arg(percentText(ThroughputShare)),
                  GoalTable::verdict(ratio >= ThroughputShare));
    const double stall = medianOf(burst, Figure::StallMs);
    const double idleStall = medianOf(burst, Figure::IdleStallMs);
    const double stallBeyond = medianDifference(burst, Figure::StallMs, Figure::IdleStallMs);
    table->addRow(QStringLiteral("4 Burst: longest stall of the GUI loop"), msText(stall),
                  QStringLiteral("idle loop %1; %2 beyond per run")
                      .arg(msText(idleStall), msText(stallBeyond)),
                  QStringLiteral("<= idle + %1").arg(msText(StallAllowanceMs)),
                  GoalTable::verdict(stall >= 0 && stallBeyond <= StallAllowanceMs));
    // Growth is peak minus footprint per run. A negative median fails the row and prints "n/a".
    const double growth = medianDifference(burst, Figure::PeakBytes, Figure::FootprintBytes);
    const double footprint = medianOf(burst, Figure::FootprintBytes);
    // For example, with a 4 MiB burst as the row label says, peak growth must stay below 16 MiB.
    const double memoryGoal = MemoryFactor * ChildScenarios::BurstSize;
    table->addRow(QStringLiteral("4 Burst: peak memory above idle"),
                  QStringLiteral("+%1").arg(mibText(growth)),
                  QStringLiteral("idle footprint %1").arg(mibText(footprint)),
                  QStringLiteral("< +%1").arg(mibText(memoryGoal)),
                  GoalTable::verdict(growth >= 0 && growth < memoryGoal));

    const QList<RunRecord> longLine = records.value(Scenario::LongLine);
    const double lineStall = medianOf(longLine, Figure::StallMs);
    const double lineIdleStall = medianOf(longLine, Figure::IdleStallMs);
    const double lineBeyond = medianDifference(longLine, Figure::StallMs, Figure::IdleStallMs);
    int lineComplete = 0;
    int lineRuns = 0;
    const QString completeText = flagCount(longLine, Figure::Complete, &lineComplete, &lineRuns);
    int linePane = 0;
    // The long-line row passes only when every usable run also received every byte.
    const QString linePaneText = flagCount(longLine, Figure::PaneComplete, &linePane, &lineRuns);
    table->addRow(QStringLiteral("5 No line feeds, 256 KiB: longest GUI stall"), msText(lineStall),
                  QStringLiteral("idle loop %1; %2 beyond per run; bytes %3, pane %4")
                      .arg(msText(lineIdleStall), msText(lineBeyond), completeText, linePaneText),
                  QStringLiteral("<= idle + %1").arg(msText(StallAllowanceMs)),
                  GoalTable::verdict(lineStall >= 0 && lineBeyond <= StallAllowanceMs &&
                                     lineComplete == lineRuns));

    const QList<RunRecord> startUp = records.value(Scenario::StartUp);
    const double startUpMs = medianOf(startUp, Figure::StartUpMs);
    table->addRow(QStringLiteral("6 Start-up, stored language: window shown"), msText(startUpMs),
                  QStringLiteral("empty toolkit window %1")
                      .arg(msText(medianOf(startUp, Figure::BareStartUpMs))),
                  QStringLiteral("< %1 ms").arg(StartUpMs),
                  GoalTable::verdict(startUpMs >= 0 && startUpMs < StartUpMs));

    // The table and report scenarios judge their own rows from their records.
    TableFigure::judge(records.value(Scenario::Table), table);
    ReportFigure::judge(records.value(Scenario::Report), table);
}

// Where the time goes, for whoever has to improve a figure.
void Benchmark::addBreakdown(GoalTable *table) const
{
    // Notes only: none of these affect goalsMet().
    const QList<RunRecord> latency = records.value(Scenario::Latency);
    table->addNote(QStringLiteral("end of transfer: worker stopped %1 and device deleted %2 "
                                  "after the last byte")
                       .arg(msText(medianOf(latency, Figure::WorkerStoppedMs)),
                            msText(medianOf(latency, Figure::DeviceDeletedMs))));
    int pacedComplete = 0;
    int pacedPane = 0;
    int pacedRuns = 0;
    // Latency, paced and USB-paced runs are pooled, so completeness is counted over every
    // paced-style download.
    const QList<RunRecord> pacedAll =
        latency + records.value(Scenario::Paced) + records.value(Scenario::PacedUsb);
    const QString dataText = flagCount(pacedAll, Figure::Complete, &pacedComplete, &pacedRuns);
    const QString paneText = flagCount(pacedAll, Figure::PaneComplete, &pacedPane, &pacedRuns);
    table->addNote(
        QStringLiteral("paced downloads: every byte in receivedData in %1 runs, the whole "
                       "reply in the pane when the save dialog came in %2 runs")
            .arg(dataText, paneText));
    const QList<RunRecord> paced = records.value(Scenario::Paced);
    table->addNote(QStringLiteral("paced CPU by thread: GUI %1, worker %2; end-of-transfer "
                                  "latency in these runs %3")
                       .arg(percentText(medianOf(paced, Figure::GuiCpuShare)),
                            percentText(medianOf(paced, Figure::WorkerCpuShare)),
                            msText(medianOf(paced, Figure::LatencyMs))));
    const QList<RunRecord> pacedUsb = records.value(Scenario::PacedUsb);
    table->addNote(QStringLiteral("USB-adapter pacing: CPU by thread GUI %1, worker %2; first "
                                  "byte to save dialog %3 for a line time of %4; "
                                  "end-of-transfer latency %5")
                       .arg(percentText(medianOf(pacedUsb, Figure::GuiCpuShare)),
                            percentText(medianOf(pacedUsb, Figure::WorkerCpuShare)),
                            msText(medianOf(pacedUsb, Figure::WallMs)),
                            msText(medianOf(pacedUsb, Figure::LineMs)),
                            msText(medianOf(pacedUsb, Figure::LatencyMs))));
    const QList<RunRecord> idle = records.value(Scenario::Idle);
    table->addNote(QStringLiteral("idle CPU of the worker thread: %1")
                       .arg(percentText(medianOf(idle, Figure::WorkerCpuShare))));
    const QList<RunRecord> burst = records.value(Scenario::Burst);
    table->addNote(QStringLiteral("burst: bytes in receivedData after %1; GUI thread busy %2, "
                                  "worker busy %3 of that time")
                       .arg(msText(medianOf(burst, Figure::TransferMs)),
                            percentText(medianOf(burst, Figure::GuiBusy)),
                            percentText(medianOf(burst, Figure::WorkerBusy))));
}

void Benchmark::addNoise(GoalTable *table) const
{
    int voids = 0;
    QStringList perScenario;
    // Void counts are summed over all scenarios and listed per scenario. For example, "3 (Burst 2,
    // Idle 1)"; only the total shows when there were none.
    for (auto it = voidRuns.cbegin(); it != voidRuns.cend(); ++it) {
        voids += it.value();
        perScenario.append(QStringLiteral("%1 %2").arg(it.key()).arg(it.value()));
    }
    table->addNote(QStringLiteral("void runs (the simulator stalled > 40 ms), repeated: %1%2")
                       .arg(voids)
                       .arg(perScenario.isEmpty() ? QString()
                                                  : QStringLiteral(" (%1)").arg(
                                                        perScenario.join(QStringLiteral(", ")))));

    // The idle-loop stalls of all usable burst and long-line runs are pooled and sorted, so the
    // first and last give the machine's range.
    QList<double> idleStalls;
    for (const QString &name : {Scenario::Burst, Scenario::LongLine})
        idleStalls += valuesOf(records.value(name), Figure::IdleStallMs);
    std::sort(idleStalls.begin(), idleStalls.end());
    if (!idleStalls.isEmpty()) {
        table->addNote(QStringLiteral("machine noise: idle event loop stalls from %1 to %2")
                           .arg(msText(idleStalls.constFirst()), msText(idleStalls.constLast())));
    }
    QList<double> gaps;
    // Simulator gaps are gathered from every scenario's usable runs.
    for (const QList<RunRecord> &runs : records)
        gaps += valuesOf(runs, Figure::SimulatorGapMs);
    std::sort(gaps.begin(), gaps.end());
    if (!gaps.isEmpty()) {
        table->addNote(QStringLiteral("machine noise: simulator's longest unplanned gap per "
                                      "usable run from %1 to %2")
                           .arg(msText(gaps.constFirst()), msText(gaps.constLast())));
    }
    // Each failure is collapsed to one line by simplified() before it becomes a note.
    for (const QString &failure : failures)
        table->addNote(QStringLiteral("failed run: ") + failure.simplified());
    // In quick mode every median rests on a single run.
    if (quick)
        table->addNote(QStringLiteral("quick mode: one run of each, medians of one"));
}
