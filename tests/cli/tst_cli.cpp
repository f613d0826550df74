// SPDX-License-Identifier: GPL-3.0-or-later
#include "autoport.h"
#include "downloadstore.h"
#include "openfailure.h"
#include "portenumeration.h"
#include "portlisting.h"
#include "progressmeter.h"
#include "ptytester.h"
#include "sysfsfixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using BuildSysfs = std::function<void(SysfsFixture &)>;
Q_DECLARE_METATYPE(BuildSysfs)

static const QByteArray Commands("SYST:REM\r\nMEM:DATA? ALL\r\n");
static const QByteArray PreviousResults("previous results\r\n");

// Longest pause the tester may make inside a reply and still count on the program waiting:
// its read time-out is 50 ms, and scheduling needs some room.
static constexpr int LongestSafeGapMs = 45;
// Runs that a machine stall may have cut short are repeated this often.
static constexpr int Attempts = 5;

// A reply with everything a byte-exact download must keep: CR LF line ends, NUL, and bytes
// above 127.
static QByteArray mixedReply()
{
    QByteArray reply("U_iso/V;R_iso/MOhm\r\n1.5,230\r\n");
    reply.append('\0');
    reply.append("\x80\xe4\xff\r\n");
    reply.append("end\r\n");
    return reply;
}

static QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<unreadable>");
    return file.readAll();
}

static bool writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

static QString reason(int errorNumber)
{
    return QString::fromLocal8Bit(strerror(errorNumber));
}

// The kept downloads, newest first.
static QStringList keptDownloads()
{
    return DownloadStore().recent(1000);
}

// The kept file that standard error names, or an empty string.
static QString namedKeptFile(const QString &standardError)
{
    static const QRegularExpression kept(QStringLiteral("kept in (.+)\n"));
    return kept.match(standardError).captured(1);
}

// One run of the built program, in the test's environment (its private HOME).
class CliRun
{
public:
    explicit CliRun(const QStringList &arguments, const QString &standardOutputFile = QString(),
                    const QString &standardErrorFile = QString())
    {
        if (!standardOutputFile.isEmpty())
            process.setStandardOutputFile(standardOutputFile);
        if (!standardErrorFile.isEmpty())
            process.setStandardErrorFile(standardErrorFile);
        process.start(QStringLiteral(LUMADEX_CLI_PATH), arguments);
    }

    // The program started by a shell script, which finds it as "$0" and its arguments as "$@".
    static std::unique_ptr<CliRun> throughShell(const QString &script, const QStringList &arguments,
                                                const QStringList &wrapper = QStringList())
    {
        std::unique_ptr<CliRun> run(new CliRun);
        QStringList all = wrapper.mid(1);
        all << "sh"
            << "-c" << script << QStringLiteral(LUMADEX_CLI_PATH) << arguments;
        run->process.start(wrapper.isEmpty() ? QStringLiteral("sh") : wrapper.first(),
                           wrapper.isEmpty() ? all.mid(1) : all);
        return run;
    }

    ~CliRun()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }

    // Waits for the program to end; false when it did not end in time.
    bool finish(int timeoutMs = 20000)
    {
        if (process.state() != QProcess::NotRunning && !process.waitForFinished(timeoutMs))
            return false;
        out += process.readAllStandardOutput();
        err += process.readAllStandardError();
        return true;
    }

    // Waits at most timeoutMs; whether the program has ended.
    bool hasEnded(int timeoutMs)
    {
        return process.state() == QProcess::NotRunning || process.waitForFinished(timeoutMs);
    }

    bool sendSignal(int number) const
    {
        return process.processId() > 0 && ::kill(pid_t(process.processId()), number) == 0;
    }

    // Whether the running program has a handler of its own for the signal, rather than the
    // system's default action.
    bool catchesSignal(int number) const
    {
        QFile status(QStringLiteral("/proc/%1/status").arg(process.processId()));
        if (process.processId() <= 0 || !status.open(QIODevice::ReadOnly))
            return false;
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (!line.startsWith("SigCgt:"))
                continue;
            bool ok = false;
            const quint64 mask = line.mid(7).trimmed().toULongLong(&ok, 16);
            return ok && ((mask >> (number - 1)) & 1) != 0;
        }
        return false;
    }

    // The exit status; EndedBySignal when a signal ended the program.
    int exitCode() const
    {
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : EndedBySignal;
    }
    static constexpr int EndedBySignal = -1;
    QByteArray standardOutput() const { return out; }
    QString standardError() const { return QString::fromLocal8Bit(err); }

private:
    CliRun() = default;

    QProcess process;
    QByteArray out;
    QByteArray err;
};

// Plays a tester whose reply goes on, a short line every few milliseconds, and calls act once
// some lines are out. Keeps sending until the program ends when keepSending is set. Returns
// what was sent; sets stalled when a pause before act came near the program's read time-out,
// so that the program may rightly have taken the reply as complete.
static QByteArray streamReply(PtyTester &tester, CliRun &run, const std::function<void()> &act,
                              bool keepSending, bool *stalled)
{
    constexpr int LinesBeforeAct = 8;
    QByteArray sent;
    // Started before each send, so that a stall anywhere between two writes counts.
    QElapsedTimer sincePrevious;
    const auto gapTooLong = [&] {
        return sincePrevious.isValid() && sincePrevious.elapsed() > LongestSafeGapMs;
    };
    for (int line = 0; line < 5000; ++line) {
        if (line == LinesBeforeAct) {
            *stalled = *stalled || gapTooLong();
            act();
            if (!keepSending)
                break;
        }
        const QByteArray text = QByteArray::number(line) + ",12.5\r\n";
        QElapsedTimer thisSend;
        thisSend.start();
        if (!tester.send(text))
            break;
        if (line < LinesBeforeAct)
            *stalled = *stalled || gapTooLong();
        sincePrevious = thisSend;
        sent += text;
        // Paces the lines and notices the end of the program. An end before act is right
        // only after a silence, which only a stall of the tester can have made.
        if (run.hasEnded(3)) {
            if (line < LinesBeforeAct)
                *stalled = *stalled || gapTooLong();
            break;
        }
    }
    return sent;
}

class CliTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void listLines_data();
    void listLines();
    void listRunsOnThisMachine();
    void autoPort_data();
    void autoPort();
    void helpAndVersion_data();
    void helpAndVersion();
    void usageError_data();
    void usageError();

    void download_data();
    void download();
    void pauseShorterThanReadTimeOutKeepsReceiving();
    void progressText_data();
    void progressText();
    void progressOnTerminal();
    void noDataWithinWait();
    void portNotOpened_data();
    void portNotOpened();
    void portInUse();
    void serialDiagnosticsOnlyWhenVerbose_data();
    void serialDiagnosticsOnlyWhenVerbose();
    void outputNotWritten_data();
    void outputNotWritten();
    void fullDisk();
    void storeNotWritable_data();
    void storeNotWritable();
    void endedEarly_data();
    void endedEarly();
    void stopWhileWaitingForTheReader_data();
    void stopWhileWaitingForTheReader();
    void summary_data();
    void summary();
    void summaryOfSeveralFiles();
    void summaryOfUnreadableFile();

private:
    QString outputPath() const { return work->filePath(QStringLiteral("results.csv")); }

    std::unique_ptr<QTemporaryDir> work;
};

void CliTest::initTestCase()
{
    QVERIFY2(QFile::exists(QStringLiteral(LUMADEX_CLI_PATH)), LUMADEX_CLI_PATH);
}

void CliTest::init()
{
    work = std::make_unique<QTemporaryDir>();
    QVERIFY(work->isValid());
}

void CliTest::cleanup()
{
    PortEnumeration::setSysfsRoot(QStringLiteral("/sys"));
    PortEnumeration::setDeviceRoot(QStringLiteral("/dev"));
    work.reset();
}

void CliTest::listLines_data()
{
    QTest::addColumn<BuildSysfs>("build");
    QTest::addColumn<QStringList>("expected"); // <dev> stands for the made-up /dev

    QTest::newRow("no ports") << BuildSysfs([](SysfsFixture &) {}) << QStringList();
    QTest::newRow("USB adapter with VID:PID, no stable link")
        << BuildSysfs([](SysfsFixture &s) { s.addFtdiAdapter("ttyUSB0"); })
        << QStringList{"ttyUSB0\t<dev>/ttyUSB0\tFTDI FT232R USB UART (ttyUSB0)\t0403:6001\t"};
    QTest::newRow("USB adapter with a stable link")
        << BuildSysfs([](SysfsFixture &s) {
               s.addFtdiAdapter("ttyUSB0");
               s.addStableLink("ttyUSB0", "usb-FTDI_FT232R_USB_UART_A10K1234-if00-port0");
           })
        << QStringList{"ttyUSB0\t<dev>/ttyUSB0\tFTDI FT232R USB UART (ttyUSB0)\t0403:6001\t"
                       "<dev>/serial/by-id/usb-FTDI_FT232R_USB_UART_A10K1234-if00-port0"};
    QTest::newRow("IDs in capitals are shown in lower case") << BuildSysfs([](SysfsFixture &s) {
        s.addUsbSerialPort("ttyUSB4", {"10C4", "EA60", "0100", "", "CP2102"}, "cp210x");
    }) << QStringList{"ttyUSB4\t<dev>/ttyUSB4\tCP2102 (ttyUSB4)\t10c4:ea60\t"};
    QTest::newRow("built-in port: empty VID:PID and stable path")
        << BuildSysfs([](SysfsFixture &s) { s.addPnpPort("ttyS0"); })
        << QStringList{"ttyS0\t<dev>/ttyS0\tserial (ttyS0)\t\t"};
    QTest::newRow("Bluetooth port without a connection")
        << BuildSysfs([](SysfsFixture &s) { s.addBluetoothPort("rfcomm0"); })
        << QStringList{"rfcomm0\t<dev>/rfcomm0\tBluetooth serial (rfcomm0)\t\t"};
    QTest::newRow("control characters in the product strings")
        << BuildSysfs([](SysfsFixture &s) {
               s.addUsbSerialPort("ttyUSB0",
                                  {"0403", "6001", "0600", "Ma\x1b[2Jker", "Two\tfields\nand\r\\"},
                                  "ftdi_sio");
           })
        << QStringList{"ttyUSB0\t<dev>/ttyUSB0\tMa\\x1b[2Jker Two\\tfields\\nand\\x0d\\\\ "
                       "(ttyUSB0)\t0403:6001\t"};
    // An ID that cannot be read is unknown, and so is the pair: never 0000 for it.
    QTest::newRow("idVendor not hexadecimal: VID:PID empty") << BuildSysfs([](SysfsFixture &s) {
        s.addUsbSerialPort("ttyUSB0", {"zz03", "6001", "0600", "FTDI", "FT232R USB UART"});
    }) << QStringList{"ttyUSB0\t<dev>/ttyUSB0\tFTDI FT232R USB UART (ttyUSB0)\t\t"};
    QTest::newRow("idVendor missing: VID:PID empty") << BuildSysfs([](SysfsFixture &s) {
        s.addUsbSerialPort("ttyUSB0", {"", "6001", "0600", "FTDI", "FT232R USB UART"});
    }) << QStringList{"ttyUSB0\t<dev>/ttyUSB0\tFTDI FT232R USB UART (ttyUSB0)\t\t"};
    // A name is bytes to the kernel; those that are not UTF-8 are shown as \xHH.
    QTest::newRow("device name not UTF-8")
        << BuildSysfs([](SysfsFixture &s) {
               const SysfsFixture::Port port = s.addFtdiAdapter("ttyUSB0");
               s.renameTty("ttyUSB0", "ttyUSB\xff", port);
           })
        << QStringList{
               "ttyUSB\\xff\t<dev>/ttyUSB\\xff\tFTDI FT232R USB UART (ttyUSB\\xff)\t0403:6001\t"};
    QTest::newRow("one line per present port, in order")
        << BuildSysfs([](SysfsFixture &s) {
               s.addCdcAcmPort("ttyACM0");
               s.addPlatform8250Port("ttyS1");
               s.addVirtualTty("tty1");
               s.addFtdiAdapter("ttyUSB10");
               s.addFtdiAdapter("ttyUSB2");
           })
        << QStringList{"ttyACM0\t<dev>/ttyACM0\tRaspberry Pi Pico (ttyACM0)\t2e8a:000a\t",
                       "ttyUSB2\t<dev>/ttyUSB2\tFTDI FT232R USB UART (ttyUSB2)\t0403:6001\t",
                       "ttyUSB10\t<dev>/ttyUSB10\tFTDI FT232R USB UART (ttyUSB10)\t0403:6001\t"};
}

void CliTest::listLines()
{
    QFETCH(BuildSysfs, build);
    QFETCH(QStringList, expected);

    SysfsFixture sysfs;
    build(sysfs);
    QVERIFY2(sysfs.isValid(), qPrintable(sysfs.errorString()));
    PortEnumeration::setSysfsRoot(sysfs.root());
    PortEnumeration::setDeviceRoot(sysfs.devRoot());
    expected.replaceInStrings("<dev>", sysfs.devRoot());

    const QStringList lines = PortListing::presentPorts();
    QCOMPARE(lines, expected);
    // Whatever the strings hold: one line per port, five fields each.
    for (const QString &line : lines) {
        QVERIFY2(!line.contains('\n') && !line.contains('\r'), qPrintable(line));
        QCOMPARE(line.count('\t'), 4);
    }
}

void CliTest::listRunsOnThisMachine()
{
    // The machine's own ports are unknown here; only the shape of the lines can be checked.
    CliRun run({"list"});
    QVERIFY(run.finish());
    QCOMPARE(run.exitCode(), 0);
    QCOMPARE(run.standardError(), QString());
    const QList<QByteArray> lines = run.standardOutput().split('\n');
    QCOMPARE(lines.last(), QByteArray());
    for (const QByteArray &line : lines.mid(0, lines.size() - 1)) {
        const QList<QByteArray> fields = line.split('\t');
        QVERIFY2(fields.size() == 5, line.constData());
        QVERIFY2(fields.at(1).startsWith("/dev/"), line.constData());
    }
}

void CliTest::autoPort_data()
{
    QTest::addColumn<QStringList>("present"); // the machine's ports before the choice
    QTest::addColumn<QStringList>("plugged"); // ports plugged in while it waits
    QTest::addColumn<int>("limitMs");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QStringList>("adapters");

    using O = AutoPort::Outcome;
    QTest::newRow("one adapter beside a built-in UART")
        << QStringList{"ttyS0", "ttyUSB0"} << QStringList() << -1 << int(O::Found)
        << QStringList{"ttyUSB0"};
    QTest::newRow("one Bluetooth port") << QStringList{"ttyS0", "rfcomm0"} << QStringList() << -1
                                        << int(O::Found) << QStringList{"rfcomm0"};
    QTest::newRow("two adapters: refused")
        << QStringList{"ttyS0", "ttyACM0", "ttyUSB0"} << QStringList() << -1 << int(O::Several)
        << QStringList{"ttyACM0", "ttyUSB0"};
    QTest::newRow("none, then one is plugged in")
        << QStringList{"ttyS0"} << QStringList{"ttyUSB0"} << 20000 << int(O::Found)
        << QStringList{"ttyUSB0"};
    QTest::newRow("none, then a built-in port appears: still waiting, then the limit")
        << QStringList{} << QStringList{"ttyS1"} << 1500 << int(O::NoneInTime) << QStringList();
    QTest::newRow("none within the limit")
        << QStringList{"ttyS0"} << QStringList() << 300 << int(O::NoneInTime) << QStringList();
}

void CliTest::autoPort()
{
    QFETCH(QStringList, present);
    QFETCH(QStringList, plugged);
    QFETCH(int, limitMs);
    QFETCH(int, outcome);
    QFETCH(QStringList, adapters);

    SysfsFixture sysfs;
    const auto add = [&sysfs](const QString &name) {
        if (name.startsWith("ttyUSB"))
            sysfs.addFtdiAdapter(name);
        else if (name.startsWith("ttyACM"))
            sysfs.addCdcAcmPort(name);
        else if (name.startsWith("rfcomm"))
            sysfs.addBluetoothPort(name);
        else
            sysfs.addPnpPort(name);
    };
    for (const QString &name : present)
        add(name);
    QVERIFY2(sysfs.isValid(), qPrintable(sysfs.errorString()));
    PortEnumeration::setSysfsRoot(sysfs.root());
    PortEnumeration::setDeviceRoot(sysfs.devRoot());

    AutoPort chooser;
    QSignalSpy finished(&chooser, &AutoPort::finished);
    const AutoPort::Outcome first = chooser.start(limitMs);
    if (!plugged.isEmpty() || first == AutoPort::Outcome::Waiting) {
        QCOMPARE(first, AutoPort::Outcome::Waiting);
        for (const QString &name : plugged)
            add(name);
        QVERIFY2(sysfs.isValid(), qPrintable(sysfs.errorString()));
        QVERIFY(finished.wait(30000));
        QCOMPARE(finished.size(), 1);
    }
    QCOMPARE(int(chooser.outcome()), outcome);
    QStringList names;
    for (const PortInfo &info : chooser.adapters())
        names << info.portName;
    QCOMPARE(names, adapters);
    if (outcome == int(AutoPort::Outcome::Found))
        QCOMPARE(chooser.port().devicePath, sysfs.devRoot() + "/" + adapters.first());
}

void CliTest::helpAndVersion_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("expected");

    const QByteArray version("raduz-lumadex-cli 1.0.5\n");
    QTest::newRow("version") << QStringList{"--version"} << version;
    QTest::newRow("help") << QStringList{"--help"}
                          << QByteArray("download --port PORT [--output FILE] [--german]");
    QTest::newRow("help, short") << QStringList{"-h"} << QByteArray("Exit status:");
    QTest::newRow("help with the toolkit's options")
        << QStringList{"--help-all"} << QByteArray("--no-keep");
    QTest::newRow("help after a command")
        << QStringList{"download", "--help"} << QByteArray("--wait <SECONDS>");
}

void CliTest::helpAndVersion()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, expected);

    CliRun run(arguments);
    QVERIFY(run.finish());
    QCOMPARE(run.exitCode(), 0);
    QVERIFY2(run.standardOutput().contains(expected), run.standardOutput().constData());
}

void CliTest::usageError_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("reason");

    // The port named in these rows is never opened: the arguments are refused first.
    QTest::newRow("no command") << QStringList() << "No command given.";
    QTest::newRow("unknown command") << QStringList{"upload"} << "Unknown command 'upload'.";
    QTest::newRow("two commands") << QStringList{"list", "download"} << "Unexpected argument";
    QTest::newRow("download without --port") << QStringList{"download"} << "needs --port";
    QTest::newRow("empty --port") << QStringList{"download", "--port", ""} << "needs --port";
    QTest::newRow("--port without value") << QStringList{"download", "--port"} << "--port";
    QTest::newRow("--wait not a number")
        << QStringList{"download", "--port", "ttyUSB0", "--wait", "soon"} << "'soon'";
    QTest::newRow("--wait zero") << QStringList{"download", "--port", "ttyUSB0", "--wait", "0"}
                                 << "greater than 0";
    QTest::newRow("--wait negative")
        << QStringList{"download", "--port", "ttyUSB0", "--wait", "-5"} << "greater than 0";
    QTest::newRow("--wait infinite")
        << QStringList{"download", "--port", "ttyUSB0", "--wait", "inf"} << "greater than 0";
    QTest::newRow("list with --port") << QStringList{"list", "--port", "ttyUSB0"} << "--port";
    QTest::newRow("summary without a file") << QStringList{"summary"} << "at least one FILE";
    QTest::newRow("summary with --german")
        << QStringList{"summary", "--german", "results.csv"} << "--german";
    QTest::newRow("unknown option")
        << QStringList{"download", "--port", "ttyUSB0", "--baud", "9600"} << "baud";
}

void CliTest::usageError()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, reason);

    CliRun run(arguments);
    QVERIFY(run.finish());
    QCOMPARE(run.exitCode(), 2);
    QCOMPARE(run.standardOutput(), QByteArray());
    QVERIFY2(run.standardError().startsWith("raduz-lumadex-cli: "),
             qPrintable(run.standardError()));
    QVERIFY2(run.standardError().contains(reason), qPrintable(run.standardError()));
    QVERIFY2(run.standardError().contains("Usage: "), qPrintable(run.standardError()));
}

void CliTest::download_data()
{
    QTest::addColumn<QString>("output"); // a file name, "-" or empty for standard output
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("portForm"); // path, name, or link (a stable link to the port)
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QByteArray>("expected");
    // The table summary on standard error; empty when the reply has no table.
    QTest::addColumn<QString>("tableSummary");

    const QByteArray german("Date,12.03.2024\r\nU/V,R/MOhm\r\n1.5,2.25\r\n");
    const QByteArray converted("Date;12,03,2024\r\nU/V;R/MOhm\r\n1,5;2,25\r\n");

    QTest::newRow("bytes unchanged into a file")
        << "results.csv" << QStringList() << "path" << mixedReply() << mixedReply() << "";
    QTest::newRow("bytes unchanged to standard output")
        << "" << QStringList() << "path" << mixedReply() << mixedReply() << "";
    QTest::newRow("- is standard output")
        << "-" << QStringList() << "path" << mixedReply() << mixedReply() << "";
    QTest::newRow("port named as the listing names it")
        << "results.txt" << QStringList() << "name" << mixedReply() << mixedReply() << "";
    QTest::newRow("port given by a stable link")
        << "results.txt" << QStringList() << "link" << mixedReply() << mixedReply() << "";
    QTest::newRow("first byte within --wait") << "results.csv" << QStringList{"--wait", "20"}
                                              << "path" << mixedReply() << mixedReply() << "";
    QTest::newRow("--german into a file")
        << "results.csv" << QStringList{"--german"} << "path" << german << converted << "2 records";
    // Unlike the window, which converts only .csv files: here the user asked explicitly.
    QTest::newRow("--german whatever the file is called")
        << "results.txt" << QStringList{"--german"} << "path" << german << converted << "2 records";
    QTest::newRow("--german to standard output")
        << "" << QStringList{"-g"} << "path" << german << converted << "2 records";
    // Another program reads it as the bytes come; a file put in its place would reach nobody.
    QTest::newRow("FIFO written through")
        << "fifo" << QStringList() << "path" << mixedReply() << mixedReply() << "";
    QTest::newRow("--no-keep") << "results.csv" << QStringList{"--no-keep"} << "path"
                               << mixedReply() << mixedReply() << "";
}

void CliTest::download()
{
    QFETCH(QString, output);
    QFETCH(QStringList, options);
    QFETCH(QString, portForm);
    QFETCH(QByteArray, reply);
    QFETCH(QByteArray, expected);
    QFETCH(QString, tableSummary);

    PtyTester tester;
    QVERIFY2(tester.isOpen(), qPrintable(tester.errorString()));
    QString port = tester.slavePath();
    if (portForm == "name") {
        QVERIFY(port.startsWith("/dev/"));
        port.remove(0, 5);
    } else if (portForm == "link") {
        // Laid out as udev lays out the stable names of adapters.
        QVERIFY(QDir().mkpath(work->filePath("serial/by-id")));
        port = work->filePath("serial/by-id/usb-FTDI_FT232R_USB_UART_A10K1234-if00-port0");
        QVERIFY(QFile::link(tester.slavePath(), port));
    }
    const bool toFile = !output.isEmpty() && output != "-";
    const QString path = work->filePath(output);
    const bool fifo = output == "fifo";
    int fifoReader = -1;
    QStringList arguments{"download", "--port", port};
    if (fifo) {
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        // Open before the program, which would otherwise wait for a reader.
        fifoReader = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
        QVERIFY(fifoReader != -1);
        arguments << "--output" << path;
    } else if (toFile) {
        // A complete download replaces what was there.
        QVERIFY(writeFile(path, PreviousResults));
        arguments << "--output" << path;
    } else if (!output.isEmpty()) {
        arguments << "--output" << output;
    }
    arguments << options;
    const QStringList keptBefore = keptDownloads();

    CliRun run(arguments);
    QVERIFY(tester.waitForReceived(Commands, 20000));
    QCOMPARE(tester.received(), Commands);
    QVERIFY2(tester.send(reply), qPrintable(tester.errorString()));

    // It ends by itself at the silence after the reply.
    QVERIFY(run.finish());
    QCOMPARE(run.exitCode(), 0);

    // Every download is kept as it came, converted or not, unless the user said no; a
    // complete one that reached its output is not mentioned.
    const QStringList kept = keptDownloads();
    QVERIFY2(namedKeptFile(run.standardError()).isEmpty(), qPrintable(run.standardError()));
    if (options.contains("--no-keep")) {
        QCOMPARE(kept, keptBefore);
    } else {
        QCOMPARE(kept.size(), keptBefore.size() + 1);
        QCOMPARE(readFile(kept.first()), reply);
    }

    if (fifo) {
        QByteArray arrived(65536, '\0');
        const ssize_t count = ::read(fifoReader, arrived.data(), arrived.size());
        ::close(fifoReader);
        arrived.truncate(qMax<ssize_t>(count, 0));
        QCOMPARE(arrived, expected);
        QVERIFY(QFileInfo(path).exists() && !QFileInfo(path).isFile());
        QVERIFY2(run.standardError().contains("saved to " + path), qPrintable(run.standardError()));
    } else if (toFile) {
        QCOMPARE(readFile(path), expected);
        QCOMPARE(run.standardOutput(), QByteArray());
        const QString error = run.standardError();
        QVERIFY2(error.contains("saved to " + path), qPrintable(error));
    } else {
        QCOMPARE(run.standardOutput(), expected);
        QVERIFY2(run.standardError().contains("written to standard output"),
                 qPrintable(run.standardError()));
    }
    QVERIFY2(run.standardError().contains(QString("Received %1 bytes in ").arg(reply.size())),
             qPrintable(run.standardError()));
    // Standard error is no terminal here, so it carries the closing line and no progress
    // line, then the table's summary when the reply has a table.
    const QStringList errorLines = run.standardError().split('\n');
    QCOMPARE(errorLines.size(), tableSummary.isEmpty() ? 2 : 3);
    QVERIFY2(errorLines.first().startsWith("Received "), qPrintable(run.standardError()));
    if (!tableSummary.isEmpty())
        QCOMPARE(errorLines.at(1), tableSummary);
    QVERIFY(!run.standardError().contains('\r'));
}

void CliTest::pauseShorterThanReadTimeOutKeepsReceiving()
{
    const QByteArray first("1.5,230\r\n2.5,");
    const QByteArray second("231\r\n");
    for (int attempt = 1; attempt <= Attempts; ++attempt) {
        PtyTester tester;
        QVERIFY2(tester.isOpen(), qPrintable(tester.errorString()));
        CliRun run({"download", "--port", tester.slavePath(), "--output", outputPath()});
        QVERIFY(tester.waitForReceived(Commands, 20000));

        // Measured around both sends, so that a stall anywhere in between counts.
        QElapsedTimer pause;
        pause.start();
        QVERIFY(tester.send(first));
        QTest::qSleep(20);
        const bool sentSecond = tester.send(second);
        const qint64 gapMs = pause.elapsed();

        QVERIFY(run.finish());
        if (gapMs > LongestSafeGapMs) {
            qInfo("attempt %d: a stall stretched the pause to %lld ms; again", attempt, gapMs);
            continue;
        }
        QVERIFY(sentSecond);
        QCOMPARE(run.exitCode(), 0);
        QCOMPARE(readFile(outputPath()), first + second);
        return;
    }
    QFAIL("every attempt was stretched by a stall");
}

void CliTest::progressText_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<qint64>("elapsedMs");
    QTest::addColumn<QString>("expected");

    QTest::newRow("first chunk: no rate yet")
        << qint64(21) << qint64(0) << "21 bytes received, 0:00";
    QTest::newRow("9600 baud") << qint64(1260) << qint64(1312)
                               << "1260 bytes received, 960 bytes/s, 0:01";
    QTest::newRow("minutes") << qint64(120000) << qint64(125000)
                             << "120000 bytes received, 960 bytes/s, 2:05";
}

void CliTest::progressText()
{
    QFETCH(qint64, bytes);
    QFETCH(qint64, elapsedMs);
    QFETCH(QString, expected);

    QCOMPARE(ProgressMeter::text(bytes, elapsedMs), expected);
}

void CliTest::progressOnTerminal()
{
    PtyTester tester;
    QVERIFY2(tester.isOpen(), qPrintable(tester.errorString()));
    // A second pseudo-terminal stands for the user's terminal on standard error.
    PtyTester terminal;
    QVERIFY2(terminal.isOpen(), qPrintable(terminal.errorString()));
    CliRun run({"download", "--port", tester.slavePath(), "--output", outputPath()}, QString(),
               terminal.slavePath());
    QVERIFY(tester.waitForReceived(Commands, 20000));
    QVERIFY(terminal.waitForReceived("Now initiate the download on the tester", 20000));
    QVERIFY(tester.send(mixedReply()));

    QVERIFY(run.finish());
    QCOMPARE(run.exitCode(), 0);
    QVERIFY(terminal.waitForReceived("saved to", 20000));
    terminal.readAvailable();
    const QByteArray shown = terminal.received();
    // Redrawn in place, ended before the summary starts on a line of its own.
    const QByteArray last = "\r" + QByteArray::number(mixedReply().size()) + " bytes received";
    QVERIFY2(shown.contains(last), shown.constData());
    QVERIFY2(shown.indexOf(last) < shown.indexOf("\nReceived "), shown.constData());
    QCOMPARE(readFile(outputPath()), mixedReply());
}

void CliTest::noDataWithinWait()
{
    QVERIFY(writeFile(outputPath(), PreviousResults));
    PtyTester tester;
    QVERIFY2(tester.isOpen(), qPrintable(tester.errorString()));
    // Started before the program, so it can only overstate the wait.
    QElapsedTimer waited;
    waited.start();
    CliRun run(
        {"download", "--port", tester.slavePath(), "--wait", "0.3", "--output", outputPath()});
    QVERIFY(tester.waitForReceived(Commands, 20000));

    QVERIFY(run.finish());
    QCOMPARE(run.exitCode(), 3);
    QVERIFY2(waited.elapsed() >= 300, qPrintable(QString::number(waited.elapsed())));
    QVERIFY2(run.standardError().contains("No data arrived within 0.3 s."),
             qPrintable(run.standardError()));
    QCOMPARE(readFile(outputPath()), PreviousResults);
}

void CliTest::portNotOpened_data()
{
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("path");    // what is opened; empty for a folder of the test
    QTest::addColumn<int>("systemError"); // 0: the reason's wording is left open

    QTest::newRow("no such device path") << ""
                                         << "" << ENOENT;
    QTest::newRow("no such port name") << "ttyLumadexNone"
                                       << "/dev/ttyLumadexNone" << ENOENT;
    QTest::newRow("not a serial line") << "/dev/null"
                                       << "/dev/null" << 0;
}

void CliTest::portNotOpened()
{
    QFETCH(QString, port);
    QFETCH(QString, path);
    QFETCH(int, systemError);
    if (port.isEmpty()) {
        port = work->filePath("ttyGone");
        path = port;
    }

    QVERIFY(writeFile(outputPath(), PreviousResults));
    CliRun run({"download", "--port", port, "--output", outputPath()});
    QVERIFY(run.finish());
    QCOMPARE(run.exitCode(), 1);
    const QString error = run.standardError();
    // In the words of the window's failure box.
    QVERIFY2(error.contains(OpenFailure::message(systemError)), qPrintable(error));
    if (systemError != 0)
        QVERIFY2(error.contains(OpenFailure::explanation(path, systemError)), qPrintable(error));
    else
        QVERIFY2(error.contains(path), qPrintable(error));
    QCOMPARE(readFile(outputPath()), PreviousResults);
}

void CliTest::portInUse()
{
    PtyTester tester;
    QVERIFY2(tester.isOpen(), qPrintable(tester.errorString()));
    CliRun first({"download", "--port", tester.slavePath()});
    QVERIFY(tester.waitForReceived(Commands, 20000));

    CliRun second({"download", "--port", tester.slavePath()});
    QVERIFY(second.finish());
    QCOMPARE(second.exitCode(), 1);
    QVERIFY2(second.standardError().contains(OpenFailure::explanation(tester.slavePath(), EBUSY)),
             qPrintable(second.standardError()));
    // Checking the cable does not free a port that another program holds.
    QVERIFY2(!second.standardError().contains("check the device is connected"),
             qPrintable(second.standardError()));

    // The first download is not disturbed.
    QVERIFY(tester.send(mixedReply()));
    QVERIFY(first.finish());
    QCOMPARE(first.exitCode(), 0);
    QCOMPARE(first.standardOutput(), mixedReply());
}

void CliTest::serialDiagnosticsOnlyWhenVerbose_data()
{
    QTest::addColumn<bool>("verbose");
    QTest::addColumn<bool>("lineLost"); // else the port is missing
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("ownWords");

    const QString openFailed =
        "Win32SerialDevice::open failed with error: " + QString::number(ENOENT);
    const QString readFailed =
        "Win32SerialDevice::readData failed with error: " + QString::number(EIO);
    const QString lost = "raduz-lumadex-cli: The connection to the tester was lost";
    const QString notOpened = "raduz-lumadex-cli: " + OpenFailure::message(ENOENT);
    QTest::newRow("missing port") << false << false << openFailed << notOpened;
    QTest::newRow("missing port, --verbose") << true << false << openFailed << notOpened;
    QTest::newRow("line lost") << false << true << readFailed << lost;
    QTest::newRow("line lost, --verbose") << true << true << readFailed << lost;
}

// The serial layer's own lines reach standard error only when asked for, as the window writes
// them; the program says what happened in its own words, on a line of its own, either way.
void CliTest::serialDiagnosticsOnlyWhenVerbose()
{
    QFETCH(bool, verbose);
    QFETCH(bool, lineLost);
    QFETCH(QString, failure);
    QFETCH(QString, ownWords);

    PtyTester tester;
    QVERIFY2(tester.isOpen(), qPrintable(tester.errorString()));
    QStringList arguments{"download", "--port",
                          lineLost ? tester.slavePath() : work->filePath("ttyGone")};
    if (verbose)
        arguments << "--verbose";
    CliRun run(arguments);
    if (lineLost) {
        QVERIFY(tester.waitForReceived(Commands, 20000));
        tester.hangUp();
    }
    QVERIFY(run.finish());
    QCOMPARE(run.exitCode(), lineLost ? 5 : 1);

    const QString error = run.standardError();
    QVERIFY2(error.contains('\n' + ownWords) || error.startsWith(ownWords), qPrintable(error));
    if (!verbose) {
        QVERIFY2(!error.contains("Win32SerialDevice"), qPrintable(error));
        return;
    }
    QVERIFY2(error.contains("Win32SerialDevice::open()\n"), qPrintable(error));
    QVERIFY2(error.contains("Win32SerialDevice::close()\n"), qPrintable(error));
    QVERIFY2(error.contains(failure), qPrintable(error));
}

void CliTest::outputNotWritten_data()
{
    QTest::addColumn<QString>("output");             // below the test's folder, or absolute
    QTest::addColumn<QString>("script");             // starts the program; empty: directly
    QTest::addColumn<QString>("standardOutputFile"); // for the program started directly
    QTest::addColumn<bool>("beforePort");
    QTest::addColumn<QString>("message");

    const QString direct;
    QTest::newRow("folder does not exist")
        << "missing/results.csv" << direct << QString() << true << "results.csv: " + reason(ENOENT);
    QTest::newRow("output names a folder") << "." << direct << QString() << true << reason(EISDIR);
    QTest::newRow("output below a file")
        << "results.csv/new.csv" << direct << QString() << true << reason(ENOTDIR);
    if (::geteuid() != 0)
        QTest::newRow("folder not writable")
            << "locked/new.csv" << direct << QString() << true << reason(EACCES);
    QTest::newRow("standard output closed")
        << QString() << R"(exec "$0" "$@" >&-)" << QString() << true
        << "Could not write to standard output: " + reason(EBADF);
    QTest::newRow("standard output open for reading only")
        << QString() << R"(exec "$0" "$@" 1</dev/null)" << QString() << true
        << "Could not write to standard output: " + reason(EBADF);
    // /dev/stdout would open afresh what stands in for the closed output (/dev/null).
    QTest::newRow("/dev/stdout with standard output closed")
        << "/dev/stdout"
        << R"(exec "$0" "$@" >&-)" << QString() << true
        << "Could not write /dev/stdout: " + reason(EBADF);
    QTest::newRow("/dev/fd/1 with standard output closed")
        << "/dev/fd/1"
        << R"(exec "$0" "$@" >&-)" << QString() << true
        << "Could not write /dev/fd/1: " + reason(EBADF);
    QTest::newRow("/dev/stdout open for reading only")
        << "/dev/stdout"
        << R"(exec "$0" "$@" 1</dev/null)" << QString() << true
        << "Could not write /dev/stdout: " + reason(EBADF);
    QTest::newRow("standard output is full")
        << QString() << direct << "/dev/full" << false
        << "Could not write to standard output: " + reason(ENOSPC);
    // Run in a mount namespace of its own, as root only; %1 is the test's folder.
    if (::geteuid() == 0)
        QTest::newRow("read-only file system")
            << "ro/new.csv"
            << R"(mkdir '%1/ro' && mount -t tmpfs -o ro tmpfs '%1/ro' || exit 99
"$0" "$@")" << QString()
            << true << "new.csv: " + reason(EROFS);
}

void CliTest::outputNotWritten()
{
    QFETCH(QString, output);
    QFETCH(QString, script);
    QFETCH(QString, standardOutputFile);
    QFETCH(bool, beforePort);
    QFETCH(QString, message);

    QVERIFY(writeFile(outputPath(), PreviousResults));
    QVERIFY(QDir(work->path()).mkdir("locked"));
    QVERIFY(::chmod(QFile::encodeName(work->filePath("locked")).constData(), 0555) == 0);
    PtyTester tester;
    QVERIFY2(tester.isOpen(), qPrintable(tester.errorString()));
    QStringList arguments{"download", "--port", tester.slavePath()};
    if (!output.isEmpty())
        arguments << "--output" << (output.startsWith('/') ? output : work->filePath(output));
    const bool ownNamespace = script.contains("%1");
    std::unique_ptr<CliRun> run =
        script.isEmpty() ? std::make_unique<CliRun>(arguments, standardOutputFile)
        : ownNamespace   ? CliRun::throughShell(script.arg(work->path()), arguments,
                                                {"unshare", "--mount", "--propagation", "private"})
                         : CliRun::throughShell(script, arguments);

    if (beforePort) {
        // Refused before the tester hears a command: nothing to wait for.
        QVERIFY(run->finish());
        if (ownNamespace && run->exitCode() == 99)
            QSKIP("This machine does not allow a tmpfs in a private mount namespace.");
        QCOMPARE(tester.readAvailable(), QByteArray());
    } else {
        QVERIFY(tester.waitForReceived(Commands, 20000));
        QVERIFY(tester.send(mixedReply()));
        QVERIFY(run->finish());
    }
    QCOMPARE(run->exitCode(), 4);
    const QString error = run->standardError();
    QVERIFY2(error.contains("Could not write"), qPrintable(error));
    QVERIFY2(error.contains(message), qPrintable(error));
    QCOMPARE(readFile(outputPath()), PreviousResults);
    if (!beforePort) {
        // What the output did not take is kept, and the user learns where.
        const QString kept = namedKeptFile(error);
        QVERIFY2(!kept.isEmpty(), qPrintable(error));
        QCOMPARE(readFile(kept), mixedReply());
    }
    ::chmod(QFile::encodeName(work->filePath("locked")).constData(), 0755);
}

void CliTest::fullDisk()
{
    if (::geteuid() != 0)
        QSKIP("A full file system is made as a small tmpfs in a private mount namespace, which "
              "only root may do; run the test as root to include it.");
    const QString mountPoint = work->filePath("small");
    QVERIFY(QDir(work->path()).mkdir("small"));
    const QString copied = work->filePath("after.csv");
    // Inside its own mount namespace the script fills a small file system that holds the
    // previous results, runs the program and copies what is left out where the test sees it.
    const QString script = QStringLiteral(
                               R"(mount -t tmpfs -o size=64k tmpfs '%1' || exit 99
echo 'previous results' > '%1/results.csv'
cat /dev/zero > '%1/filler' 2>/dev/null
"$0" "$@"; status=$?
cp '%1/results.csv' '%2'
ls -a '%1' >&2
exit $status)")
                               .arg(mountPoint, copied);

    PtyTester tester;
    QVERIFY2(tester.isOpen(), qPrintable(tester.errorString()));
    std::unique_ptr<CliRun> run = CliRun::throughShell(
        script, {"download", "--port", tester.slavePath(), "--output", mountPoint + "/results.csv"},
        {"unshare", "--mount", "--propagation", "private"});
    // A reply larger than a page, so that the first write already meets the full disk.
    QByteArray reply;
    while (reply.size() < 20000)
        reply += mixedReply();
    QVERIFY(tester.waitForReceived(Commands, 20000));
    QVERIFY(tester.send(reply));

    QVERIFY(run->finish());
    if (run->exitCode() == 99)
        QSKIP("This machine does not allow a tmpfs in a private mount namespace.");
    const QString error = run->standardError();
    QCOMPARE(run->exitCode(), 4);
    QVERIFY2(error.contains("results.csv: " + reason(ENOSPC)), qPrintable(error));
    QCOMPARE(readFile(copied), QByteArray("previous results\n"));
    // No temporary file is left on the full disk.
    QVERIFY2(!error.contains("results.csv."), qPrintable(error));
    const QString kept = namedKeptFile(error);
    QVERIFY2(!kept.isEmpty(), qPrintable(error));
    QCOMPARE(readFile(kept), reply);
}

enum class Target { ExistingFile, NewFile, StandardOutput };
Q_DECLARE_METATYPE(Target)

void CliTest::storeNotWritable_data()
{
    QTest::addColumn<bool>("toFile");
    QTest::addColumn<QString>("keptFolder"); // below the test's folder

    // XDG_DATA_HOME names a plain file, so the store's folder cannot be made.
    QTest::newRow("beside the output file") << true << QString("");
    QTest::newRow("standard output: the temporary folder") << false << QString("tmp");
}

void CliTest::storeNotWritable()
{
    QFETCH(bool, toFile);
    QFETCH(QString, keptFolder);

    const QString dataHome = work->filePath("data-home-is-a-file");
    QVERIFY(writeFile(dataHome, "not a folder"));
    QVERIFY(QDir().mkpath(work->filePath("tmp")));
    const QByteArray previousDataHome = qgetenv("XDG_DATA_HOME");
    const QByteArray previousTemporary = qgetenv("TMPDIR");
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome));
    qputenv("TMPDIR", QFile::encodeName(work->filePath("tmp")));

    PtyTester tester;
    QVERIFY2(tester.isOpen(), qPrintable(tester.errorString()));
    QStringList arguments{"download", "--port", tester.slavePath()};
    if (toFile)
        arguments << "--output" << outputPath();
    CliRun run(arguments);
    const auto restore = [](const char *name, const QByteArray &value) {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    };
    restore("XDG_DATA_HOME", previousDataHome);
    restore("TMPDIR", previousTemporary);
    QVERIFY(tester.waitForReceived(Commands, 20000));
    QVERIFY(tester.send(mixedReply()));
    QVERIFY(run.finish());
    QCOMPARE(run.exitCode(), 0);

    // Named where it went instead, and holding every byte.
    const QString error = run.standardError();
    static const QRegularExpression instead(
        QStringLiteral("Could not keep a copy of the download in .+: .+\\. A copy is kept "
                       "instead in (.+)\n"));
    const QString kept = instead.match(error).captured(1);
    QVERIFY2(!kept.isEmpty(), qPrintable(error));
    QCOMPARE(QFileInfo(kept).absolutePath(),
             QFileInfo(work->filePath(keptFolder.isEmpty() ? "." : keptFolder)).absoluteFilePath());
    QVERIFY2(QFileInfo(kept).fileName().startsWith("raduz-lumadex-download_"), qPrintable(kept));
    QCOMPARE(readFile(kept), mixedReply());
    if (toFile)
        QCOMPARE(readFile(outputPath()), mixedReply());
    else
        QCOMPARE(run.standardOutput(), mixedReply());
}

void CliTest::endedEarly_data()
{
    QTest::addColumn<int>("signalNumber"); // 0: the line drops instead
    QTest::addColumn<bool>("afterData");
    QTest::addColumn<Target>("target");

    const Target existing = Target::ExistingFile;
    QTest::newRow("line lost before any data") << 0 << false << existing;
    QTest::newRow("line lost during the reply") << 0 << true << existing;
    QTest::newRow("line lost during the reply, new file") << 0 << true << Target::NewFile;
    QTest::newRow("Ctrl-C before any data") << int(SIGINT) << false << existing;
    QTest::newRow("Ctrl-C before any data, standard output")
        << int(SIGINT) << false << Target::StandardOutput;
    QTest::newRow("SIGTERM before any data") << int(SIGTERM) << false << existing;
    QTest::newRow("SIGHUP before any data") << int(SIGHUP) << false << existing;
    QTest::newRow("Ctrl-C during the reply") << int(SIGINT) << true << existing;
    QTest::newRow("Ctrl-C during the reply, new file") << int(SIGINT) << true << Target::NewFile;
    QTest::newRow("Ctrl-C during the reply, standard output")
        << int(SIGINT) << true << Target::StandardOutput;
    QTest::newRow("SIGTERM during the reply") << int(SIGTERM) << true << existing;
    QTest::newRow("SIGHUP during the reply") << int(SIGHUP) << true << existing;
    QTest::newRow("SIGHUP during the reply, standard output")
        << int(SIGHUP) << true << Target::StandardOutput;
}

// A download that ends before its reply did: what arrived is kept and named, reaches a new
// file or standard output, and never replaces an existing file.
void CliTest::endedEarly()
{
    QFETCH(int, signalNumber);
    QFETCH(bool, afterData);
    QFETCH(Target, target);

    for (int attempt = 1; attempt <= Attempts; ++attempt) {
        QFile::remove(outputPath());
        if (target == Target::ExistingFile)
            QVERIFY(writeFile(outputPath(), PreviousResults));
        PtyTester tester;
        QVERIFY2(tester.isOpen(), qPrintable(tester.errorString()));
        QStringList arguments{"download", "--port", tester.slavePath()};
        if (target != Target::StandardOutput)
            arguments << "--output" << outputPath();
        CliRun run(arguments);
        QVERIFY(tester.waitForReceived(Commands, 20000));

        bool stalled = false;
        bool done = false;
        const auto end = [&] {
            done = signalNumber == 0 ? (tester.hangUp(), true) : run.sendSignal(signalNumber);
        };
        QByteArray sent;
        if (afterData)
            sent = streamReply(tester, run, end, signalNumber != 0, &stalled);
        else
            end();
        QVERIFY(run.finish());

        const QString error = run.standardError();
        const QString kept = namedKeptFile(error);
        // A stall can end the reply before the signal or the hang-up (after a complete
        // download the program gives signals back to the system just before it ends, so a
        // late one may still end it), or keep the program from reading any of the reply
        // before a hang-up discards it.
        const bool cutShort = run.exitCode() == 0 || run.exitCode() == CliRun::EndedBySignal
                                  ? stalled
                                  : signalNumber == 0 && kept.isEmpty();
        if (afterData && cutShort) {
            qInfo("attempt %d: a stall came between reply and its end; again", attempt);
            continue;
        }
        QVERIFY(done);
        QCOMPARE(run.exitCode(), signalNumber == 0 ? 5 : 130);
        const QByteArray output =
            target == Target::StandardOutput ? run.standardOutput() : readFile(outputPath());

        if (!afterData) {
            QVERIFY2(kept.isEmpty(), qPrintable(error));
            QCOMPARE(output, target == Target::ExistingFile ? PreviousResults
                             : target == Target::NewFile    ? QByteArray("<unreadable>")
                                                            : QByteArray());
            QVERIFY2(error.contains(signalNumber == 0 ? "lost before any data arrived"
                                                      : "Interrupted before any data arrived."),
                     qPrintable(error));
            return;
        }
        const QByteArray partial = readFile(kept);
        QVERIFY2(!partial.isEmpty() && sent.startsWith(partial), qPrintable(error));
        QVERIFY2(error.contains("may be incomplete"), qPrintable(error));
        if (target == Target::ExistingFile) {
            QCOMPARE(output, PreviousResults);
            QVERIFY2(error.contains(outputPath() + " was left as it was"), qPrintable(error));
        } else {
            QCOMPARE(output, partial);
        }
        return;
    }
    QFAIL("every attempt was disturbed by a stall");
}

void CliTest::stopWhileWaitingForTheReader_data()
{
    QTest::addColumn<bool>("standardOutput"); // else --output names the FIFO
    QTest::addColumn<bool>("readerOpens");    // and never reads; else nobody opens the FIFO
    QTest::addColumn<int>("signalNumber");
    QTest::addColumn<bool>("afterEarlierStop"); // a first request ended the reply

    QTest::newRow("FIFO nobody opens, Ctrl-C") << false << false << int(SIGINT) << false;
    QTest::newRow("FIFO nobody opens, SIGTERM") << false << false << int(SIGTERM) << false;
    QTest::newRow("FIFO nobody opens, SIGHUP") << false << false << int(SIGHUP) << false;
    QTest::newRow("FIFO whose reader stalls, Ctrl-C") << false << true << int(SIGINT) << false;
    QTest::newRow("FIFO whose reader stalls, SIGHUP") << false << true << int(SIGHUP) << false;
    QTest::newRow("standard output whose reader stalls, Ctrl-C")
        << true << true << int(SIGINT) << false;
    QTest::newRow("standard output whose reader stalls, SIGTERM")
        << true << true << int(SIGTERM) << false;
    // The first Ctrl-C gave the signal back to the system, which would end the program
    // without a word at the second.
    QTest::newRow("FIFO nobody opens, a second Ctrl-C") << false << false << int(SIGINT) << true;
    QTest::newRow("standard output whose reader stalls, a second Ctrl-C")
        << true << true << int(SIGINT) << true;
}

// The download is over, but its output waits for a reader who never comes or never reads: a
// request to stop ends the wait at once, names the kept download and ends with 130.
void CliTest::stopWhileWaitingForTheReader()
{
    QFETCH(bool, standardOutput);
    QFETCH(bool, readerOpens);
    QFETCH(int, signalNumber);
    QFETCH(bool, afterEarlierStop);

    for (int attempt = 1; attempt <= Attempts; ++attempt) {
        const QString fifo = work->filePath(QStringLiteral("fifo%1").arg(attempt));
        const QByteArray fifoName = QFile::encodeName(fifo);
        QVERIFY(::mkfifo(fifoName.constData(), 0600) == 0);
        int reader = -1;
        qsizetype filled = 0;
        if (readerOpens) {
            reader = ::open(fifoName.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            QVERIFY(reader != -1);
            // A reader that has stopped reading: its pipe is full before the program comes.
            const int filler = ::open(fifoName.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            QVERIFY(filler != -1);
            const QByteArray block(4096, 'f');
            for (ssize_t count;
                 (count = ::write(filler, block.constData(), size_t(block.size()))) > 0;)
                filled += count;
            ::close(filler);
        }
        const auto closeReader = qScopeGuard([reader] {
            if (reader != -1)
                ::close(reader);
        });

        PtyTester tester;
        QVERIFY2(tester.isOpen(), qPrintable(tester.errorString()));
        QStringList arguments{"download", "--port", tester.slavePath()};
        if (!standardOutput)
            arguments << "--output" << fifo;
        const int keptBefore = keptDownloads().size();
        CliRun run(arguments, standardOutput ? fifo : QString());
        QVERIFY(tester.waitForReceived(Commands, 20000));

        QByteArray sent;
        bool stalled = false;
        if (afterEarlierStop) {
            sent = streamReply(
                tester, run, [&] { run.sendSignal(signalNumber); }, false, &stalled);
        } else {
            sent = mixedReply();
            QVERIFY(tester.send(sent));
        }
        // Kept before the output is opened; then the program waits for the reader.
        QTRY_VERIFY_WITH_TIMEOUT(keptDownloads().size() == keptBefore + 1 || run.hasEnded(0),
                                 20000);
        if (afterEarlierStop) {
            // The wait takes the signal back from the system's default action.
            QTRY_VERIFY_WITH_TIMEOUT(run.catchesSignal(signalNumber) || run.hasEnded(0), 20000);
        }
        const bool sentNow = run.sendSignal(signalNumber);
        QVERIFY(run.finish());

        // A stall may have ended the reply before the first request, which then ended the
        // wait; the second could come as the program was ending.
        if (afterEarlierStop && stalled) {
            qInfo("attempt %d: a stall came between reply and its end; again", attempt);
            continue;
        }
        QVERIFY(sentNow);
        const QString error = run.standardError();
        QCOMPARE(run.exitCode(), 130);
        const QString where = standardOutput ? QStringLiteral("standard output") : fifo;
        QVERIFY2(error.contains("interrupted before " + where + " took all of it."),
                 qPrintable(error));
        const QString kept = namedKeptFile(error);
        QVERIFY2(!kept.isEmpty(), qPrintable(error));
        const QByteArray partial = readFile(kept);
        QVERIFY2(!partial.isEmpty() && sent.startsWith(partial), qPrintable(error));
        QVERIFY2(!error.contains("Could not write"), qPrintable(error));

        if (reader != -1) {
            // The filler first, then no more than a beginning of the download.
            QByteArray arrived;
            QByteArray chunk(65536, '\0');
            for (ssize_t count; (count = ::read(reader, chunk.data(), chunk.size())) > 0;)
                arrived += chunk.left(count);
            QVERIFY(filled > 0);
            QCOMPARE(arrived.left(filled), QByteArray(filled, 'f'));
            QVERIFY(partial.startsWith(arrived.mid(filled)));
        }
        return;
    }
    QFAIL("every attempt was disturbed by a stall");
}

static QByteArray sampleResults()
{
    return readFile(QStringLiteral(LUMADEX_SOURCE_DIR "/tools/testersim/sample-results.txt"));
}

// The sample's records whose result is FAIL, as their lines stand in the file.
static QList<QByteArray> failedSampleLines()
{
    QList<QByteArray> lines;
    for (const QByteArray &line : sampleResults().split('\n')) {
        if (line.endsWith(",FAIL\r"))
            lines.append(line.chopped(1));
    }
    return lines;
}

void CliTest::summary_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("expected");

    QByteArray sampleExpected("197 records: 186 passed, 11 failed, 0 other\n");
    for (const QByteArray &line : failedSampleLines())
        sampleExpected += line + '\n';
    QTest::newRow("the sample") << sampleResults() << sampleExpected;
    QTest::newRow("one record, failed, quoted")
        << QByteArray("Name;Ergebnis\r\n\"M\xfcller; Hof\";N,I,O,\r\n")
        << QByteArray("1 record: 0 passed, 1 failed, 0 other\n\"M\xfcller; Hof\";N,I,O,\n");
    QTest::newRow("no verdicts") << QByteArray("a,b\n1,2\n3,4\n") << QByteArray("2 records\n");
    QTest::newRow("no table") << QByteArray("just text\n")
                              << QByteArray("The data has no table shape.\n");
    QTest::newRow("empty file") << QByteArray() << QByteArray("The data is empty.\n");
    QTest::newRow("not text")
        << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR,\0\0\x01\0\n\0\0\x01,\0\x08\x06\n", 30)
        << QByteArray("The data is not text: it holds many NUL or control bytes.\n");
}

void CliTest::summary()
{
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, expected);

    const QString path = work->filePath(QStringLiteral("results.csv"));
    QVERIFY(writeFile(path, data));
    CliRun run({"summary", path});
    QVERIFY(run.finish());
    QCOMPARE(run.exitCode(), 0);
    QCOMPARE(run.standardOutput(), expected);
    QCOMPARE(run.standardError(), QString());
}

void CliTest::summaryOfSeveralFiles()
{
    const QString first = work->filePath(QStringLiteral("first.csv"));
    const QString second = work->filePath(QStringLiteral("second.txt"));
    QVERIFY(writeFile(first, QByteArray("No,Result\n1,PASS\n2,FAIL\n")));
    QVERIFY(writeFile(second, QByteArray("No,Result\n1,ok\n2,ok\n3,?\n")));

    CliRun run({"summary", first, second});
    QVERIFY(run.finish());
    QCOMPARE(run.exitCode(), 0);
    QCOMPARE(run.standardOutput(),
             QFile::encodeName(first) + "\n2 records: 1 passed, 1 failed, 0 other\n2,FAIL\n\n" +
                 QFile::encodeName(second) + "\n3 records: 2 passed, 0 failed, 1 other\n");
}

void CliTest::summaryOfUnreadableFile()
{
    // The readable file is still summarised; the missing one is named with the reason.
    const QString present = work->filePath(QStringLiteral("present.csv"));
    const QString missing = work->filePath(QStringLiteral("missing.csv"));
    QVERIFY(writeFile(present, QByteArray("No,Result\n1,PASS\n2,PASS\n")));

    CliRun run({"summary", missing, present});
    QVERIFY(run.finish());
    QCOMPARE(run.exitCode(), 4);
    QCOMPARE(run.standardOutput(),
             QFile::encodeName(present) + "\n2 records: 2 passed, 0 failed, 0 other\n");
    QVERIFY2(run.standardError().startsWith("raduz-lumadex-cli: Could not read " + missing + ": "),
             qPrintable(run.standardError()));

    CliRun folder({"summary", work->path()});
    QVERIFY(folder.finish());
    QCOMPARE(folder.exitCode(), 4);
    QCOMPARE(folder.standardOutput(), QByteArray());
}

QTEST_GUILESS_MAIN(CliTest)
#include "tst_cli.moc"
