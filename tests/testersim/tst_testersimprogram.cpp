// SPDX-License-Identifier: GPL-3.0-or-later
#include "slavereader.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

using namespace std::chrono_literals;

// The two commands the simulator answers, remote mode then data request, sent in one write.
static const QByteArray Commands = "SYST:REM\r\nMEM:DATA? ALL\r\n";

// The sample path is built in at compile time; an unreadable file gives an empty array, which
// initTestCase rejects.
static QByteArray sampleFile()
{
    QFile file(QStringLiteral(LUMADEX_TESTERSIM_SAMPLE));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// The next line the program prints on standard output, without its line end.
static QString nextLine(QProcess &process, int timeoutMs)
{
    // Waits for a whole line; each wait is at least 1 ms, because 0 would return at once. On
    // timeout or exit it returns whatever partial or empty line there is instead of blocking.
    QDeadlineTimer deadline(timeoutMs);
    while (!process.canReadLine() && !deadline.hasExpired()) {
        if (!process.waitForReadyRead(int(std::max<qint64>(deadline.remainingTime(), 1))))
            break;
    }
    return QString::fromLocal8Bit(process.readLine()).trimmed();
}

// The simulator as a program: what a developer or a script sees of it.
class TesterSimProgramTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void servesTheSampleOnceAndExits();
    void reportsWhatIsWrongOnTheLine();
    void stopsCleanlyOnSignal_data();
    void stopsCleanlyOnSignal();
    void stallIsReportedAsAnUnintendedGap();
    void hangUpPrintsTheNewLine();
    void wrongCommandLine();

private:
    bool startProgram(QProcess &process, const QStringList &arguments);

    QByteArray sample;
    QTemporaryDir dir;
    QString linkPath;
};

// Runs once before every test: the built program must be executable, the sample non-empty and the
// shared folder usable.
void TesterSimProgramTest::initTestCase()
{
    QVERIFY(QFileInfo(QStringLiteral(LUMADEX_TESTERSIM_PROGRAM)).isExecutable());
    sample = sampleFile();
    QVERIFY(!sample.isEmpty());
    QVERIFY(dir.isValid());
}

void TesterSimProgramTest::init()
{
    // Each test function gets its own link name in the shared folder, such as
    // tester-servesTheSampleOnceAndExits, so a leftover link cannot satisfy a later test.
    linkPath = dir.filePath(QStringLiteral("tester-%1").arg(QTest::currentTestFunction()));
}

// Allows 10 s for the process to start.
bool TesterSimProgramTest::startProgram(QProcess &process, const QStringList &arguments)
{
    process.setProgram(QStringLiteral(LUMADEX_TESTERSIM_PROGRAM));
    process.setArguments(arguments);
    process.start();
    return process.waitForStarted(10000);
}

// The program's first output line is the path of its terminal, and the link must point there; the
// log on standard error quotes each command with escaped CR and LF.
void TesterSimProgramTest::servesTheSampleOnceAndExits()
{
    QProcess process;
    QVERIFY(startProgram(process, {"--delay", "0", "--baud", "0", "--once", "--link", linkPath}));
    const QString path = nextLine(process, 10000);
    QVERIFY2(path.startsWith(QLatin1String("/dev/")), qPrintable(path));
    QCOMPARE(QFileInfo(linkPath).symLinkTarget(), path);

    SlaveReader reader;
    QVERIFY2(reader.open(linkPath), qPrintable(reader.errorString()));
    // The reader reads exactly the sample's size, then checks that nothing more arrives and no
    // hang-up comes.
    QVERIFY(reader.send(Commands));
    reader.readUntilCount(sample.size(), 20000);
    QCOMPARE(reader.received(), sample);
    // It stays on the line until the reader has closed its end, as a tester does.
    reader.readUntilSilence(150, 5000);
    QVERIFY(!reader.hungUp());
    QCOMPARE(process.state(), QProcess::Running);
    reader.close();

    // With --once the program ends with 0 after the reader closes, and its link is gone.
    QVERIFY(process.waitForFinished(10000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
    QVERIFY(!QFileInfo(linkPath).isSymLink());
    const QString errors = QString::fromLocal8Bit(process.readAllStandardError());
    QVERIFY2(errors.contains(QLatin1String("received \"SYST:REM\\r\\n\"")), qPrintable(errors));
    QVERIFY2(errors.contains(QLatin1String("received \"MEM:DATA? ALL\\r\\n\"")),
             qPrintable(errors));
    QVERIFY2(errors.contains(QLatin1String("line: 9600 baud, 8 data bits, no parity, 1 stop bit, "
                                           "as the tester needs")),
             qPrintable(errors));
    QVERIFY2(errors.contains(QStringLiteral("sent %1 of %1 bytes").arg(sample.size())),
             qPrintable(errors));
    QVERIFY2(!errors.contains(QLatin1String("unexpected")), qPrintable(errors));
}

// The reader opens at 19200 baud instead of 9600 and sends "AT" noise first. The commands are
// still matched and the sample still sent, while the log names both faults.
void TesterSimProgramTest::reportsWhatIsWrongOnTheLine()
{
    QProcess process;
    QVERIFY(startProgram(process, {"--delay", "0", "--baud", "0", "--once"}));
    const QString path = nextLine(process, 10000);

    SlaveReader reader;
    SlaveReader::LineSetup setup;
    setup.baudRate = 19200;
    QVERIFY2(reader.open(path, setup), qPrintable(reader.errorString()));
    QVERIFY(reader.send("AT\r\n" + Commands));
    reader.readUntilCount(sample.size(), 20000);
    QCOMPARE(reader.received(), sample);
    reader.close();

    QVERIFY(process.waitForFinished(10000));
    QCOMPARE(process.exitCode(), 0);
    const QString errors = QString::fromLocal8Bit(process.readAllStandardError());
    QVERIFY2(errors.contains(QLatin1String("unexpected bytes: \"AT\\r\\n\"")), qPrintable(errors));
    QVERIFY2(errors.contains(QLatin1String("line: 19200 baud")), qPrintable(errors));
    QVERIFY2(errors.contains(QLatin1String("NOT as the tester needs")), qPrintable(errors));
}

void TesterSimProgramTest::stopsCleanlyOnSignal_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("SIGINT") << int(SIGINT);
    QTest::newRow("SIGTERM") << int(SIGTERM);
}

// Stopped in the middle of a paced reply: it says so, removes its link and exits normally.
void TesterSimProgramTest::stopsCleanlyOnSignal()
{
    QFETCH(int, signalNumber);

    QProcess process;
    QVERIFY(startProgram(process, {"--delay", "0", "--link", linkPath}));
    const QString path = nextLine(process, 10000);
    QVERIFY(QFileInfo(linkPath).isSymLink());

    SlaveReader reader;
    QVERIFY2(reader.open(path), qPrintable(reader.errorString()));
    QVERIFY(reader.send(Commands));
    reader.readUntilCount(50, 10000);
    QVERIFY(reader.received().size() >= 50);

    QCOMPARE(::kill(pid_t(process.processId()), signalNumber), 0);
    QVERIFY(process.waitForFinished(10000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
    QVERIFY(!QFileInfo(linkPath).isSymLink());
    const QString errors = QString::fromLocal8Bit(process.readAllStandardError());
    QVERIFY2(errors.contains(QLatin1String("; stopped")), qPrintable(errors));
}

// A stall of the simulator, made here on purpose by stopping the process, is silence on the
// line that the simulator did not plan: it measures it and marks the run as proving nothing.
void TesterSimProgramTest::stallIsReportedAsAnUnintendedGap()
{
    const QString dataPath = dir.filePath(QStringLiteral("reply.txt"));
    QFile data(dataPath);
    QVERIFY(data.open(QIODevice::WriteOnly));
    // Only the first 1500 bytes are served, and 300 are read before the stop, so the stall falls
    // inside the paced reply.
    const QByteArray reply = sample.left(1500);
    QCOMPARE(data.write(reply), qint64(reply.size()));
    data.close();

    QProcess process;
    QVERIFY(startProgram(process, {"--delay", "0", "--once", "--data", dataPath}));
    const QString path = nextLine(process, 10000);
    SlaveReader reader;
    QVERIFY2(reader.open(path), qPrintable(reader.errorString()));
    QVERIFY(reader.send(Commands));
    reader.readUntilCount(300, 10000);

    // SIGSTOP freezes the whole process; the timer starts just before it, so stallMs covers the
    // sleep and the stop itself.
    const pid_t pid = pid_t(process.processId());
    QElapsedTimer stopped;
    stopped.start();
    QCOMPARE(::kill(pid, SIGSTOP), 0);
    // The length of the stall is the point here, not a wait for something.
    QTest::qSleep(150);
    const qint64 stallMs = stopped.elapsed();
    QCOMPARE(::kill(pid, SIGCONT), 0);

    reader.readUntilCount(reply.size(), 20000);
    QCOMPARE(reader.received(), reply);
    reader.close();
    QVERIFY(process.waitForFinished(10000));
    QCOMPARE(process.exitCode(), 0);

    const QString errors = QString::fromLocal8Bit(process.readAllStandardError());
    // Takes the gap from the log as a decimal number of milliseconds.
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("longest unintended gap ([0-9.]+) ms")).match(errors);
    QVERIFY2(match.hasMatch(), qPrintable(errors));
    const double gapMs = match.captured(1).toDouble();
    // Stopped for at least 150 ms: the gap may fall short of that only by the moment the stop
    // took to begin and the byte that was due during it.
    QVERIFY2(gapMs >= 100,
             qPrintable(QStringLiteral("gap %1 ms, stall %2 ms").arg(gapMs).arg(stallMs)));
    QVERIFY2(errors.contains(QLatin1String("proves nothing")), qPrintable(errors));
}

// After 100 bytes the program drops the line. The reader sees the hang-up with at most 100 bytes,
// and they must be the start of the sample.
void TesterSimProgramTest::hangUpPrintsTheNewLine()
{
    QProcess process;
    QVERIFY(startProgram(
        process, {"--delay", "0", "--baud", "0", "--hangup-after", "100", "--link", linkPath}));
    const QString firstPath = nextLine(process, 10000);
    SlaveReader reader;
    QVERIFY2(reader.open(linkPath), qPrintable(reader.errorString()));
    QVERIFY(reader.send(Commands));
    reader.readUntilHangUp(10000);
    QVERIFY(reader.hungUp());
    // Unpaced, the line goes at once: what the reader had not taken yet is lost with it.
    QVERIFY(reader.received().size() <= 100);
    QVERIFY(sample.startsWith(reader.received()));

    // The program then prints a new, different terminal path; the link check is retried for up to
    // 5 s rather than done once.
    const QString secondPath = nextLine(process, 10000);
    QVERIFY2(secondPath.startsWith(QLatin1String("/dev/")), qPrintable(secondPath));
    QVERIFY(secondPath != firstPath);
    QTRY_COMPARE_WITH_TIMEOUT(QFileInfo(linkPath).symLinkTarget(), secondPath, 5000);

    // Without --once the program keeps serving, so SIGTERM ends it; the log must count the 100
    // bytes sent and say the hang-up was asked for.
    QCOMPARE(::kill(pid_t(process.processId()), SIGTERM), 0);
    QVERIFY(process.waitForFinished(10000));
    QCOMPARE(process.exitCode(), 0);
    const QString errors = QString::fromLocal8Bit(process.readAllStandardError());
    QVERIFY2(errors.contains(QLatin1String("sent 100 of")), qPrintable(errors));
    QVERIFY2(errors.contains(QLatin1String("hung up as asked")), qPrintable(errors));
}

// Baud 7 is below the lowest accepted rate: exit code 2, the option named on standard error, and
// nothing on standard output, not even a path.
void TesterSimProgramTest::wrongCommandLine()
{
    QProcess process;
    QVERIFY(startProgram(process, {"--baud", "7"}));
    QVERIFY(process.waitForFinished(10000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 2);
    const QString errors = QString::fromLocal8Bit(process.readAllStandardError());
    QVERIFY2(errors.contains(QLatin1String("--baud")), qPrintable(errors));
    QCOMPARE(process.readAllStandardOutput(), QByteArray());
}

// Starts a QCoreApplication without GUI and runs the test slots.
QTEST_GUILESS_MAIN(TesterSimProgramTest)
#include "tst_testersimprogram.moc"
