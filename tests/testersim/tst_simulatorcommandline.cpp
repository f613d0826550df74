// SPDX-License-Identifier: GPL-3.0-or-later
#include "sampleresults.h"
#include "simulatorcommandline.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using std::chrono::milliseconds;

// Drives SimulatorCommandLine through parse() and checks the outcome, the settings it builds, its
// reply source and its error and help texts.
class SimulatorCommandLineTest : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void options();
    void dataFile();
    void invalid_data();
    void invalid();
    void helpAndVersion_data();
    void helpAndVersion();
};

// Puts a program name in front because parse() takes the full argument list with the program name
// first, as main() receives it.
static SimulatorCommandLine::Outcome parse(SimulatorCommandLine &commandLine,
                                           const QStringList &options)
{
    return commandLine.parse(QStringList{QStringLiteral("raduz-lumadex-tester-sim")} + options);
}

// Without options the reply is the bundled sample, read from its resource path, with a 1000 ms
// delay, 9600 baud, no USB latency, -1 for both the pause and hang-up counts, and no link.
void SimulatorCommandLineTest::defaults()
{
    SimulatorCommandLine commandLine;
    QCOMPARE(parse(commandLine, {}), SimulatorCommandLine::Outcome::Run);
    const SimulatorSettings settings = commandLine.settings();
    QCOMPARE(settings.reply, SampleResults::load());
    QVERIFY(!settings.reply.isEmpty());
    QCOMPARE(commandLine.replySource(), SampleResults::resourcePath());
    QCOMPARE(settings.delay, milliseconds(1000));
    QCOMPARE(settings.baudRate, 9600);
    QCOMPARE(settings.usbLatency, milliseconds(0));
    QCOMPARE(settings.pauseAfter, qint64(-1));
    QCOMPARE(settings.hangUpAfter, qint64(-1));
    QVERIFY(!settings.once);
    QVERIFY(settings.linkPath.isEmpty());
}

// A baud rate of 0 is accepted here, while 10 is rejected in invalid_data.
void SimulatorCommandLineTest::options()
{
    SimulatorCommandLine commandLine;
    QCOMPARE(parse(commandLine,
                   {"--link", "/tmp/tester", "--delay", "0", "--baud", "0", "--pause-after", "400",
                    "--pause", "300", "--hangup-after", "700", "--once", "--usb-latency", "16"}),
             SimulatorCommandLine::Outcome::Run);
    const SimulatorSettings settings = commandLine.settings();
    QCOMPARE(settings.linkPath, QStringLiteral("/tmp/tester"));
    QCOMPARE(settings.delay, milliseconds(0));
    QCOMPARE(settings.baudRate, 0);
    QCOMPARE(settings.usbLatency, milliseconds(16));
    QCOMPARE(settings.pauseAfter, qint64(400));
    QCOMPARE(settings.pause, milliseconds(300));
    QCOMPARE(settings.hangUpAfter, qint64(700));
    QVERIFY(settings.once);
}

// The size 11 takes the literal's ten characters plus its terminating NUL, so the file ends in a
// zero byte; the explicit size is needed because the embedded \x00 would end a plain C-string
// copy. The NUL, 0xff and lone CR show the reply is taken byte for byte.
void SimulatorCommandLineTest::dataFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("reply.bin"));
    const QByteArray bytes("1,2.5\r\n\x00\xff\r", 11);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
    file.close();

    SimulatorCommandLine commandLine;
    QCOMPARE(parse(commandLine, {"--data", path}), SimulatorCommandLine::Outcome::Run);
    QCOMPARE(commandLine.settings().reply, bytes);
    QCOMPARE(commandLine.replySource(), path);
}

// Each row gives options that must be rejected and text the error must contain: the option or path
// at fault, or the reason.
void SimulatorCommandLineTest::invalid_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("mentions");

    QTest::newRow("unknown option") << QStringList{"--speed", "9600"} << "speed";
    QTest::newRow("stray argument") << QStringList{"/dev/ttyUSB0"} << "/dev/ttyUSB0";
    QTest::newRow("negative delay") << QStringList{"--delay", "-5"} << "--delay";
    QTest::newRow("delay with a unit") << QStringList{"--delay", "5ms"} << "--delay";
    // The bounds are checked from both sides: 10 is below the lowest rate and 5000000 above the
    // highest.
    QTest::newRow("baud rate below 50") << QStringList{"--baud", "10"} << "--baud";
    QTest::newRow("baud rate too high") << QStringList{"--baud", "5000000"} << "--baud";
    // 255 is the largest latency that passes; 256 fails.
    QTest::newRow("latency timer too long")
        << QStringList{"--usb-latency", "256"} << "--usb-latency";
    QTest::newRow("latency timer not a number")
        << QStringList{"--usb-latency", "16ms"} << "--usb-latency";
    // --pause-after and --pause are only valid together, and the error names the option that is
    // missing; a pause after 0 bytes is refused as well.
    QTest::newRow("pause without length") << QStringList{"--pause-after", "10"} << "--pause";
    QTest::newRow("pause without place") << QStringList{"--pause", "10"} << "--pause-after";
    QTest::newRow("pause after nothing")
        << QStringList{"--pause-after", "0", "--pause", "10"} << "--pause-after";
    QTest::newRow("hang-up not a number") << QStringList{"--hangup-after", "x"} << "--hangup-after";
    QTest::newRow("missing data file")
        << QStringList{"--data", "/nonexistent/reply.txt"} << "/nonexistent/reply.txt";
    // Endless: it would be read until memory runs out.
    QTest::newRow("data from a device") << QStringList{"--data", "/dev/zero"}
                                        << "/dev/zero: the reply must come from a regular file";
    // A folder fails the same regular-file check as a device.
    QTest::newRow("data from a folder")
        << QStringList{"--data", "/"} << "must come from a regular file";
    // "BIG" stands for a sparse file one byte over the limit.
    QTest::newRow("data larger than a tester holds")
        << QStringList{"--data", "BIG"} << "more than 64 MiB";
}

// For the "BIG" row a file of 64 * 1024 * 1024 + 1 = 67,108,865 bytes is made and its path
// replaces the placeholder before parsing.
void SimulatorCommandLineTest::invalid()
{
    QFETCH(QStringList, options);
    QFETCH(QString, mentions);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const int big = options.indexOf("BIG");
    if (big >= 0) {
        QFile file(dir.filePath("big.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(64LL * 1024 * 1024 + 1));
        options[big] = file.fileName();
    }

    SimulatorCommandLine commandLine;
    QCOMPARE(parse(commandLine, options), SimulatorCommandLine::Outcome::Invalid);
    // On failure the whole error text is printed, so a wrong message is visible in the log.
    QVERIFY2(commandLine.errorText().contains(mentions), qPrintable(commandLine.errorText()));
}

void SimulatorCommandLineTest::helpAndVersion_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<SimulatorCommandLine::Outcome>("outcome");

    QTest::newRow("-h") << "-h" << SimulatorCommandLine::Outcome::ShowHelp;
    QTest::newRow("--help") << "--help" << SimulatorCommandLine::Outcome::ShowHelp;
    QTest::newRow("--version") << "--version" << SimulatorCommandLine::Outcome::ShowVersion;
}

// The help text is checked after --version too, so it must name every option whatever the outcome.
void SimulatorCommandLineTest::helpAndVersion()
{
    QFETCH(QString, option);
    QFETCH(SimulatorCommandLine::Outcome, outcome);

    SimulatorCommandLine commandLine;
    QCOMPARE(parse(commandLine, {option}), outcome);
    for (const char *name : {"--link", "--data", "--delay", "--baud", "--usb-latency",
                             "--pause-after", "--pause", "--hangup-after", "--once"})
        QVERIFY2(commandLine.helpText().contains(QLatin1String(name)), name);
}

// Runs with a QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(SimulatorCommandLineTest)
#include "tst_simulatorcommandline.moc"
