// SPDX-License-Identifier: GPL-3.0-or-later
#include "sampleresults.h"
#include "slavereader.h"
#include "testersimulator.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Exercises a TesterSimulator through the pseudo-terminal line it opens: each test builds
// settings, usually from quickSettings, calls openLine, then start, and only then opens the slave
// end with a SlaveReader, sends commands and checks the bytes it gets back. The simulator's
// signals are caught with QSignalSpy and their first arguments are turned back into
// TransferReport, LineSettings, byte arrays or paths. The shipped sample, read once in
// initTestCase, is the reply for most tests, often cut to a prefix. Registering LineSetup as a
// metatype lets it serve as a QTest data column in lineSettings.
Q_DECLARE_METATYPE(SlaveReader::LineSetup)

static const QByteArray Commands = "SYST:REM\r\nMEM:DATA? ALL\r\n";

// Reads the file named by the LUMADEX_TESTERSIM_SAMPLE macro and returns an empty array if it
// cannot be opened, which initTestCase then treats as a failure.
static QByteArray sampleFile()
{
    QFile file(QStringLiteral(LUMADEX_TESTERSIM_SAMPLE));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// A reply that is sent at once, without a delay: most tests are about what, not when.
static SimulatorSettings quickSettings(const QByteArray &reply)
{
    SimulatorSettings settings;
    settings.reply = reply;
    settings.delay = 0ms;
    // Baud rate 0 is kept where timing does not matter; tests that need line-time pacing, or a
    // reply slow enough to interrupt, set 9600 themselves.
    settings.baudRate = 0;
    return settings;
}

// Converts the first argument of the emission at index to a TransferReport. The index must be
// below spy.count(), so callers first wait for the count with QTRY_COMPARE.
static TransferReport reportAt(const QSignalSpy &spy, int index)
{
    return spy.at(index).at(0).value<TransferReport>();
}

// Concatenates the first argument of every emission, so unexpected bytes reported over several
// signals compare as a single array.
static QByteArray joinedBytes(const QSignalSpy &spy)
{
    QByteArray all;
    for (const QList<QVariant> &arguments : spy)
        all += arguments.at(0).toByteArray();
    return all;
}

class TesterSimulatorTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sampleIsTheShippedFile();
    void replyIsByteExact();
    void largeReplyArrivesWhole();
    void commandsInPieces_data();
    void commandsInPieces();
    void unexpectedInput_data();
    void unexpectedInput();
    void floodOfUnexpectedInput();
    void lineSettings_data();
    void lineSettings();
    void delayComesBeforeTheReply();
    void pacingTakesTheLineTime();
    void pauseInTheReply();
    void hangUpDropsTheLineAndOffersANewOne();
    void nextRequestOnTheSameLine();
    void programClosesDuringTheReply();
    void stopEndsAReplyInProgress();
    void onceEndsAfterOneReply();
    void onceKeepsTheLineUntilTheReplyIsTaken();
    void linkFollowsTheLine();
    void linkNeverReplacesAFile();

private:
    QByteArray sample;
};

void TesterSimulatorTest::initTestCase()
{
    // Every test that replies with the sample, or a prefix of it, depends on this load having
    // succeeded.
    sample = sampleFile();
    QVERIFY(!sample.isEmpty());
}

// The built-in sample is the shipped file, and it looks like what a tester stores: a header,
// then one line per test with the same comma-separated fields, decimal points, CR LF ends.
void TesterSimulatorTest::sampleIsTheShippedFile()
{
    // The built-in copy must match the file byte for byte.
    QCOMPARE(SampleResults::load(), sample);
    QVERIFY(sample.endsWith("\r\n"));
    // Equal counts of CR, LF and CR LF mean there is no lone CR and no lone LF anywhere in the
    // file.
    QCOMPARE(sample.count("\r"), sample.count("\r\n"));
    QCOMPARE(sample.count("\n"), sample.count("\r\n"));

    // Splitting on LF leaves the CR at the end of each line, and because the file ends in CR LF it
    // also leaves an empty last element, which is dropped here.
    QList<QByteArray> lines = sample.split('\n');
    lines.removeLast();
    QVERIFY(lines.size() >= 200);
    // The header is matched as a whole line, trailing CR included.
    const qsizetype headerAt = lines.indexOf("No,Date,Time,Installation,String,Modules,Voc [V],"
                                             "Isc [A],Riso+ [MOhm],Riso- [MOhm],Utest [V],"
                                             "Rpe [Ohm],Irr [W/m2],Tcell [C],Result\r");
    QVERIFY(headerAt >= 0);
    // Field count is commas plus one: the header has 14 commas, so every record must have 15
    // fields.
    const qsizetype fields = lines.at(headerAt).count(',') + 1;
    qsizetype records = 0;
    for (qsizetype i = headerAt + 1; i < lines.size(); ++i) {
        const QByteArray &line = lines.at(i);
        // Lines that do not start with a digit, such as blank lines or anything else outside the
        // table, are skipped and not counted as records.
        if (line.isEmpty() || line.at(0) < '0' || line.at(0) > '9')
            continue;
        ++records;
        QCOMPARE(line.count(',') + 1, fields);
        QVERIFY(line.contains('.'));
        QVERIFY(line.endsWith("PASS\r") || line.endsWith("FAIL\r"));
    }
    QVERIFY(records >= 190);
    // A semicolon anywhere would mean a second separator convention; only commas are allowed.
    QVERIFY(!sample.contains(';'));
}

void TesterSimulatorTest::replyIsByteExact()
{
    TesterSimulator simulator(quickSettings(sample));
    QSignalSpy finished(&simulator, &TesterSimulator::transferFinished);
    QSignalSpy unexpected(&simulator, &TesterSimulator::unexpectedInput);
    QVERIFY2(simulator.openLine(), qPrintable(simulator.errorString()));
    simulator.start();

    SlaveReader reader;
    QVERIFY2(reader.open(simulator.slavePath()), qPrintable(reader.errorString()));
    QVERIFY(reader.send(Commands));
    // Waits for the whole sample, up to 20 s. The later silence check makes sure nothing extra
    // follows the reply once the transfer is reported finished.
    reader.readUntilCount(sample.size(), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 10000);
    reader.readUntilSilence(200, 5000);
    QCOMPARE(reader.received(), sample);

    const TransferReport report = reportAt(finished, 0);
    QCOMPARE(report.ending, TransferReport::Ending::Completed);
    QCOMPARE(report.bytesSent, qint64(sample.size()));
    // For a completed transfer the bytes sent equal the full reply size.
    QCOMPARE(report.replySize, qint64(sample.size()));
    QCOMPARE(unexpected.count(), 0);
    // reports() keeps one entry per transfer, so one request gives exactly one report.
    QCOMPARE(simulator.reports().size(), 1);
}

// More than the line holds at once: the simulator has to wait for the reader again and again.
void TesterSimulatorTest::largeReplyArrivesWhole()
{
    // Half a mebibyte, far more than the line buffers.
    QByteArray reply(512 * 1024, Qt::Uninitialized);
    for (qsizetype i = 0; i < reply.size(); ++i)
        reply[i] = char((i * 7 + i / 256) & 0xff);
    TesterSimulator simulator(quickSettings(reply));
    QSignalSpy finished(&simulator, &TesterSimulator::transferFinished);
    QVERIFY2(simulator.openLine(), qPrintable(simulator.errorString()));
    simulator.start();

    SlaveReader reader;
    QVERIFY2(reader.open(simulator.slavePath()), qPrintable(reader.errorString()));
    QVERIFY(reader.send(Commands));
    reader.readUntilCount(reply.size(), 60000);
    QVERIFY(reader.received() == reply);
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 10000);
    // bytesSent counts every byte of the reply even though the simulator had to wait for the
    // reader many times.
    QCOMPARE(reportAt(finished, 0).bytesSent, qint64(reply.size()));
}

void TesterSimulatorTest::commandsInPieces_data()
{
    // Each row cuts the same command bytes at different points; the simulator must join them
    // before it recognizes a command.
    QTest::addColumn<QList<QByteArray>>("pieces");

    QTest::newRow("one piece") << QList<QByteArray>{Commands};
    QTest::newRow("one command a piece") << QList<QByteArray>{"SYST:REM\r\n", "MEM:DATA? ALL\r\n"};
    // A CR must not end a command until its LF arrives in a later piece.
    QTest::newRow("CR and LF apart") << QList<QByteArray>{"SYST:REM\r", "\nMEM:DATA? ALL\r", "\n"};
    QTest::newRow("inside the words")
        << QList<QByteArray>{"SY", "ST:REM\r\nMEM:", "DATA?", " ALL\r\n"};
}

void TesterSimulatorTest::commandsInPieces()
{
    QFETCH(QList<QByteArray>, pieces);

    // A short reply keeps each row fast.
    const QByteArray reply = sample.left(300);
    TesterSimulator simulator(quickSettings(reply));
    QSignalSpy commands(&simulator, &TesterSimulator::commandReceived);
    QSignalSpy unexpected(&simulator, &TesterSimulator::unexpectedInput);
    QVERIFY2(simulator.openLine(), qPrintable(simulator.errorString()));
    simulator.start();

    SlaveReader reader;
    QVERIFY2(reader.open(simulator.slavePath()), qPrintable(reader.errorString()));
    for (const QByteArray &piece : pieces) {
        QVERIFY(reader.send(piece));
        // Apart in time, so that the simulator reads them as separate pieces.
        QTest::qWait(30);
    }
    reader.readUntilCount(reply.size(), 10000);
    QCOMPARE(reader.received(), reply);
    // commandReceived fires once per whole command, with its CR LF included, however the bytes
    // were split.
    QTRY_COMPARE_WITH_TIMEOUT(commands.count(), 2, 5000);
    QCOMPARE(commands.at(0).at(0).toByteArray(), QByteArray("SYST:REM\r\n"));
    QCOMPARE(commands.at(1).at(0).toByteArray(), QByteArray("MEM:DATA? ALL\r\n"));
    QCOMPARE(unexpected.count(), 0);
}

void TesterSimulatorTest::unexpectedInput_data()
{
    // sent is written in one go; closeAfterwards closes the slave end after it; unexpectedBytes is
    // all non-command input joined across signals; answered says whether the reply must follow.
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<bool>("closeAfterwards");
    QTest::addColumn<QByteArray>("unexpectedBytes");
    QTest::addColumn<bool>("answered");

    QTest::newRow("noise before the commands")
        << QByteArray("AT\r\n" + Commands) << false << QByteArray("AT\r\n") << true;
    QTest::newRow("unknown command between") << QByteArray("SYST:REM\r\n*IDN?\r\nMEM:DATA? ALL\r\n")
                                             << false << QByteArray("*IDN?\r\n") << true;
    // Trailing bytes after a complete request are still reported even though the reply goes out.
    QTest::newRow("binary bytes after") << QByteArray(Commands + QByteArray("\x00\xff", 2)) << false
                                        << QByteArray("\x00\xff", 2) << true;
    // A request without remote mode is ignored instead of being reported as unexpected, so no
    // unexpected bytes are expected and requestIgnored must fire.
    QTest::newRow("request without remote mode")
        << QByteArray("MEM:DATA? ALL\r\n") << false << QByteArray() << false;
    // A cut-off command counts as unexpected only once the line closes; before that it may still
    // be completed.
    QTest::newRow("a command cut off by closing the line")
        << QByteArray("SYST:RE") << true << QByteArray("SYST:RE") << false;
}

void TesterSimulatorTest::unexpectedInput()
{
    QFETCH(QByteArray, sent);
    QFETCH(bool, closeAfterwards);
    QFETCH(QByteArray, unexpectedBytes);
    QFETCH(bool, answered);

    const QByteArray reply = sample.left(200);
    TesterSimulator simulator(quickSettings(reply));
    QSignalSpy unexpected(&simulator, &TesterSimulator::unexpectedInput);
    QSignalSpy ignored(&simulator, &TesterSimulator::requestIgnored);
    QSignalSpy finished(&simulator, &TesterSimulator::transferFinished);
    QVERIFY2(simulator.openLine(), qPrintable(simulator.errorString()));
    simulator.start();

    SlaveReader reader;
    QVERIFY2(reader.open(simulator.slavePath()), qPrintable(reader.errorString()));
    QVERIFY(reader.send(sent));
    if (closeAfterwards) {
        // The short wait lets the simulator read the bytes before the close.
        QTest::qWait(30);
        reader.close();
    }
    if (answered) {
        reader.readUntilCount(reply.size(), 10000);
        QCOMPARE(reader.received(), reply);
    }
    // Compares all unexpected bytes joined together, whatever the number of signals they came in.
    QTRY_COMPARE_WITH_TIMEOUT(joinedBytes(unexpected), unexpectedBytes, 5000);
    if (answered) {
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 5000);
    } else if (!closeAfterwards) {
        QTRY_COMPARE_WITH_TIMEOUT(ignored.count(), 1, 5000);
        // After an ignored request, 300 ms of silence with nothing received shows that no partial
        // reply went out either.
        reader.readUntilSilence(300, 5000);
        QCOMPARE(reader.received(), QByteArray());
        QCOMPARE(finished.count(), 0);
    }
}

// However many bytes arrive that are no command, about one report a second goes out, each with
// the first bytes as they came; together they count every byte, and the tester still answers.
void TesterSimulatorTest::floodOfUnexpectedInput()
{
    const QByteArray reply = sample.left(200);
    TesterSimulator simulator(quickSettings(reply));
    QSignalSpy unexpected(&simulator, &TesterSimulator::unexpectedInput);
    QSignalSpy finished(&simulator, &TesterSimulator::transferFinished);
    QVERIFY2(simulator.openLine(), qPrintable(simulator.errorString()));
    simulator.start();

    SlaveReader reader;
    QVERIFY2(reader.open(simulator.slavePath()), qPrintable(reader.errorString()));
    QElapsedTimer flooding;
    flooding.start();
    // 256 blocks of 64 KiB: 16 MiB of noise, sent before the real commands.
    const QByteArray noise(64 * 1024, 'x');
    constexpr int Blocks = 256;
    for (int block = 0; block < Blocks; ++block)
        QVERIFY(reader.send(noise));
    QVERIFY(reader.send(Commands));
    reader.readUntilCount(reply.size(), 20000);
    QCOMPARE(reader.received(), reply);
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 10000);

    qint64 counted = 0;
    for (const QList<QVariant> &arguments : std::as_const(unexpected)) {
        const QByteArray shown = arguments.at(0).toByteArray();
        const qint64 total = arguments.at(1).toLongLong();
        // Each report shows at most the first 64 bytes, while the second argument gives the number
        // of bytes it stands for.
        QVERIFY(shown.size() <= 64);
        QCOMPARE(shown, QByteArray(shown.size(), 'x'));
        QVERIFY(total >= shown.size());
        counted += total;
    }
    // The totals must add up to exactly 256 × 65536 = 16 777 216 bytes, so no noise goes uncounted
    // and none is counted twice.
    QCOMPARE(counted, qint64(Blocks) * noise.size());
    // One at once, one a second while it lasts, and the rest before the commands.
    const qint64 seconds = flooding.elapsed() / 1000;
    QVERIFY2(unexpected.count() <= seconds + 3, qPrintable(QString::number(unexpected.count())));
}

void TesterSimulatorTest::lineSettings_data()
{
    QTest::addColumn<SlaveReader::LineSetup>("setup");
    QTest::addColumn<bool>("suitsTester");
    QTest::addColumn<QString>("described");

    // A default LineSetup is the line the tester expects, as the first row name spells out; every
    // other row changes one setting of a copy of it.
    const SlaveReader::LineSetup tester;
    QTest::newRow("9600 8N1 raw") << tester << true
                                  << "9600 baud, 8 data bits, no parity, 1 stop bit";
    SlaveReader::LineSetup setup = tester;
    setup.baudRate = 19200;
    QTest::newRow("19200 baud") << setup << false << "19200 baud";
    // Data bits and parity are missing: a Linux pseudo-terminal keeps 8 bits without parity
    // whatever the program sets, so neither can be seen wrong from the tester's end.
    setup = tester;
    setup.stopBits = 2;
    QTest::newRow("2 stop bits") << setup << false << "2 stop bits";
    setup = tester;
    setup.cooked = true;
    QTest::newRow("echo and line editing") << setup << false << "echo";
}

void TesterSimulatorTest::lineSettings()
{
    QFETCH(SlaveReader::LineSetup, setup);
    QFETCH(bool, suitsTester);
    QFETCH(QString, described);

    // An empty reply is enough here, because only the lineChecked signal matters.
    TesterSimulator simulator(quickSettings(QByteArray()));
    QSignalSpy checked(&simulator, &TesterSimulator::lineChecked);
    QVERIFY2(simulator.openLine(), qPrintable(simulator.errorString()));
    simulator.start();

    SlaveReader reader;
    // This overload of open applies the row's line settings to the slave end, which the simulator
    // then reads back and judges.
    QVERIFY2(reader.open(simulator.slavePath(), setup), qPrintable(reader.errorString()));
    QVERIFY(reader.send(Commands));
    QTRY_COMPARE_WITH_TIMEOUT(checked.count(), 1, 5000);
    const LineSettings line = checked.at(0).at(0).value<LineSettings>();
    QCOMPARE(line.suitsTester(), suitsTester);
    // describe() must name the setting that is off, or list the full setup when all is well.
    QVERIFY2(line.describe().contains(described), qPrintable(line.describe()));
}

void TesterSimulatorTest::delayComesBeforeTheReply()
{
    // 100 bytes after a 300 ms delay.
    SimulatorSettings settings = quickSettings(sample.left(100));
    settings.delay = 300ms;
    TesterSimulator simulator(settings);
    QVERIFY2(simulator.openLine(), qPrintable(simulator.errorString()));
    simulator.start();

    SlaveReader reader;
    QVERIFY2(reader.open(simulator.slavePath()), qPrintable(reader.errorString()));
    // The time is taken before sending, so the delay is measured from the request and includes the
    // time the send takes.
    const Clock::time_point requested = Clock::now();
    QVERIFY(reader.send(Commands));
    reader.readUntilCount(100, 10000);
    QCOMPARE(reader.received(), sample.left(100));
    QVERIFY(reader.arrivals().first().at - requested >= 300ms);
}

// Only a lower bound: a stall of either side can make a transfer longer, never shorter.
void TesterSimulatorTest::pacingTakesTheLineTime()
{
    const QByteArray reply = sample.left(1000);
    SimulatorSettings settings = quickSettings(reply);
    // At 9600 baud the simulator spaces the bytes by their line time.
    settings.baudRate = 9600;
    TesterSimulator simulator(settings);
    QSignalSpy finished(&simulator, &TesterSimulator::transferFinished);
    QVERIFY2(simulator.openLine(), qPrintable(simulator.errorString()));
    simulator.start();

    SlaveReader reader;
    QVERIFY2(reader.open(simulator.slavePath()), qPrintable(reader.errorString()));
    QVERIFY(reader.send(Commands));
    reader.readUntilCount(reply.size(), 20000);
    QCOMPARE(reader.received(), reply);

    // 999 byte times of 10 bits at 9600 baud between the first byte and the last.
    const auto lineTime = std::chrono::nanoseconds((999LL * 10'000'000'000 + 9599) / 9600);
    const auto seen = reader.arrivals().last().at - reader.arrivals().first().at;
    QVERIFY2(seen >= lineTime * 8 / 10,
             qPrintable(QString::number(double(seen.count()) / 1e6) + " ms"));

    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 5000);
    const TransferReport report = reportAt(finished, 0);
    // The planned span must match this figure exactly, not just approximately.
    QCOMPARE(report.plannedSpan, lineTime);
    QVERIFY(report.span() >= lineTime * 8 / 10);
}

// The reader must see the first part, then silence. A stall of the reader during the pause
// shortens the silence it sees, so such a run is repeated.
void TesterSimulatorTest::pauseInTheReply()
{
    const QByteArray reply = sample.left(1000);
    SimulatorSettings settings = quickSettings(reply);
    // The reply stops for 300 ms after byte 400; with baud rate 0 there is no line time, so the
    // planned span is the pause alone.
    settings.pauseAfter = 400;
    settings.pause = 300ms;

    bool seen = false;
    for (int attempt = 0; attempt < 3 && !seen; ++attempt) {
        TesterSimulator simulator(settings);
        QSignalSpy finished(&simulator, &TesterSimulator::transferFinished);
        QVERIFY2(simulator.openLine(), qPrintable(simulator.errorString()));
        simulator.start();

        SlaveReader reader;
        QVERIFY2(reader.open(simulator.slavePath()), qPrintable(reader.errorString()));
        QVERIFY(reader.send(Commands));
        reader.readUntilCount(reply.size(), 10000);
        QCOMPARE(reader.received(), reply);

        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 5000);
        const TransferReport report = reportAt(finished, 0);
        QCOMPARE(report.plannedSpan, std::chrono::nanoseconds(300ms));
        QVERIFY(report.span() >= 300ms);

        const QList<SlaveReader::Arrival> arrivals = reader.arrivals();
        for (qsizetype i = 0; i + 1 < arrivals.size(); ++i) {
            // arrivals[i].total is the running byte count, so this looks for the read that ended
            // exactly at byte 400 followed by a gap of at least 200 ms.
            if (arrivals[i].total == 400 && arrivals[i + 1].at - arrivals[i].at >= 200ms)
                seen = true;
        }
        if (!seen)
            qInfo("attempt %d: the pause was not seen whole; a stall, trying again", attempt + 1);
    }
    QVERIFY(seen);
}

// An unplugged adapter: the reader sees the bytes up to the hang-up, then the line is gone.
// Bytes the reader had not taken yet are lost with the line, so a stall of the reader at that
// moment can cut the part short; such a run is repeated.
void TesterSimulatorTest::hangUpDropsTheLineAndOffersANewOne()
{
    SimulatorSettings settings = quickSettings(sample);
    settings.baudRate = 9600;
    // The line is dropped after 300 bytes. At 9600 baud this falls well inside the full sample.
    settings.hangUpAfter = 300;

    bool whole = false;
    for (int attempt = 0; attempt < 3 && !whole; ++attempt) {
        TesterSimulator simulator(settings);
        QSignalSpy opened(&simulator, &TesterSimulator::lineOpened);
        QSignalSpy finished(&simulator, &TesterSimulator::transferFinished);
        QVERIFY2(simulator.openLine(), qPrintable(simulator.errorString()));
        const QString firstPath = simulator.slavePath();
        simulator.start();

        SlaveReader reader;
        QVERIFY2(reader.open(firstPath), qPrintable(reader.errorString()));
        QVERIFY(reader.send(Commands));
        reader.readUntilHangUp(20000);
        QVERIFY(reader.hungUp());
        // The reader may see fewer than 300 bytes but never more, and what it sees is always the
        // start of the sample.
        QVERIFY(reader.received().size() <= 300);
        QVERIFY(sample.startsWith(reader.received()));
        whole = reader.received().size() == 300;

        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 5000);
        const TransferReport report = reportAt(finished, 0);
        QCOMPARE(report.ending, TransferReport::Ending::HungUp);
        // bytesSent is the simulator's own count, so it is exactly 300 even when the reader got
        // fewer bytes.
        QCOMPARE(report.bytesSent, qint64(300));

        // A new line, on which the tester answers again.
        QTRY_COMPARE_WITH_TIMEOUT(opened.count(), 2, 5000);
        const QString secondPath = opened.at(1).at(0).toString();
        QVERIFY(secondPath != firstPath);
        // slavePath() follows the replacement line.
        QCOMPARE(simulator.slavePath(), secondPath);
        SlaveReader again;
        QVERIFY2(again.open(secondPath), qPrintable(again.errorString()));
        QVERIFY(again.send(Commands));
        // A stall of the reader can let more than the hundred bytes waited for arrive.
        again.readUntilCount(100, 10000);
        QVERIFY(again.received().size() >= 100);
        QCOMPARE(again.received().left(100), sample.left(100));
        if (!whole)
            qInfo("attempt %d: %lld of 300 bytes before the hang-up; trying again", attempt + 1,
                  qint64(reader.received().size()));
    }
    QVERIFY(whole);
}

// Remote mode lasts while the program keeps the line open.
void TesterSimulatorTest::nextRequestOnTheSameLine()
{
    const QByteArray reply = sample.left(200);
    TesterSimulator simulator(quickSettings(reply));
    QSignalSpy finished(&simulator, &TesterSimulator::transferFinished);
    QVERIFY2(simulator.openLine(), qPrintable(simulator.errorString()));
    simulator.start();

    SlaveReader reader;
    QVERIFY2(reader.open(simulator.slavePath()), qPrintable(reader.errorString()));
    QVERIFY(reader.send(Commands));
    reader.readUntilCount(reply.size(), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 5000);
    // The second request comes without SYST:REM, because remote mode is still set on this open
    // line.
    QVERIFY(reader.send("MEM:DATA? ALL\r\n"));
    // The count is the total received on this reader, so it covers both replies.
    reader.readUntilCount(2 * reply.size(), 10000);
    QCOMPARE(reader.received(), reply + reply);
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, 5000);
    QCOMPARE(simulator.reports().size(), 2);
}

void TesterSimulatorTest::programClosesDuringTheReply()
{
    SimulatorSettings settings = quickSettings(sample);
    // Pacing makes the full sample last long enough for the reader to close part way through.
    settings.baudRate = 9600;
    TesterSimulator simulator(settings);
    QSignalSpy finished(&simulator, &TesterSimulator::transferFinished);
    QSignalSpy inUse(&simulator, &TesterSimulator::lineInUse);
    QSignalSpy ignored(&simulator, &TesterSimulator::requestIgnored);
    QVERIFY2(simulator.openLine(), qPrintable(simulator.errorString()));
    simulator.start();

    SlaveReader reader;
    QVERIFY2(reader.open(simulator.slavePath()), qPrintable(reader.errorString()));
    QVERIFY(reader.send(Commands));
    reader.readUntilCount(100, 10000);
    reader.close();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 5000);
    const TransferReport report = reportAt(finished, 0);
    QCOMPARE(report.ending, TransferReport::Ending::LineClosed);
    // The reader took 100 bytes before closing, and the reply was cut off before its end.
    QVERIFY(report.bytesSent >= 100);
    QVERIFY(report.bytesSent < sample.size());
    // The last lineInUse emission must be false, meaning no program holds the line any longer.
    QTRY_VERIFY_WITH_TIMEOUT(!inUse.isEmpty() && !inUse.last().at(0).toBool(), 5000);

    // The next program starts afresh: remote mode went with the last one.
    QVERIFY2(reader.open(simulator.slavePath()), qPrintable(reader.errorString()));
    QVERIFY(reader.send("MEM:DATA? ALL\r\n"));
    // Without a fresh SYST:REM the request is ignored.
    QTRY_COMPARE_WITH_TIMEOUT(ignored.count(), 1, 5000);
    QVERIFY(reader.send(Commands));
    reader.readUntilCount(100, 10000);
    QCOMPARE(reader.received().left(100), sample.left(100));
}

void TesterSimulatorTest::stopEndsAReplyInProgress()
{
    SimulatorSettings settings = quickSettings(sample);
    settings.baudRate = 9600;
    TesterSimulator simulator(settings);
    QSignalSpy finished(&simulator, &TesterSimulator::transferFinished);
    QVERIFY2(simulator.openLine(), qPrintable(simulator.errorString()));
    simulator.start();

    SlaveReader reader;
    QVERIFY2(reader.open(simulator.slavePath()), qPrintable(reader.errorString()));
    QVERIFY(reader.send(Commands));
    // After the first 50 bytes the reply is still running when stop is called.
    reader.readUntilCount(50, 10000);
    simulator.stop();
    // isFinished must turn true, and the open transfer is reported as Stopped rather than being
    // lost.
    QTRY_VERIFY_WITH_TIMEOUT(simulator.isFinished(), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 5000);
    const TransferReport report = reportAt(finished, 0);
    QCOMPARE(report.ending, TransferReport::Ending::Stopped);
    QVERIFY(report.bytesSent < sample.size());
}

void TesterSimulatorTest::onceEndsAfterOneReply()
{
    SimulatorSettings settings = quickSettings(sample.left(100));
    // once makes the simulator end after a single reply.
    settings.once = true;
    TesterSimulator simulator(settings);
    QVERIFY2(simulator.openLine(), qPrintable(simulator.errorString()));
    simulator.start();

    SlaveReader reader;
    QVERIFY2(reader.open(simulator.slavePath()), qPrintable(reader.errorString()));
    QVERIFY(reader.send(Commands));
    reader.readUntilCount(100, 10000);
    QCOMPARE(reader.received(), sample.left(100));
    reader.close();
    // The simulator ends only after the reader has closed its end.
    QTRY_VERIFY_WITH_TIMEOUT(simulator.isFinished(), 5000);
    QCOMPARE(simulator.reports().size(), 1);
    // An empty errorString means ending after one reply counts as normal.
    QVERIFY(simulator.errorString().isEmpty());
}

// Closing the line drops what the program has not read yet, and a hang-up inside the silence
// that ends a download makes it a lost line. So after the last reply the simulator keeps the
// line until the program has closed its end.
void TesterSimulatorTest::onceKeepsTheLineUntilTheReplyIsTaken()
{
    const QByteArray reply = sample.left(3000);
    SimulatorSettings settings = quickSettings(reply);
    settings.once = true;
    TesterSimulator simulator(settings);
    QSignalSpy finished(&simulator, &TesterSimulator::transferFinished);
    QVERIFY2(simulator.openLine(), qPrintable(simulator.errorString()));
    simulator.start();

    SlaveReader reader;
    QVERIFY2(reader.open(simulator.slavePath()), qPrintable(reader.errorString()));
    QVERIFY(reader.send(Commands));
    // transferFinished can fire before the reader has taken the reply; the simulator must still be
    // running at that point.
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 5000);
    QVERIFY(!simulator.isFinished());
    reader.readUntilCount(reply.size(), 5000);
    QCOMPARE(reader.received(), reply);
    // Well past the silence of 50 ms after which a download is complete, the line is there.
    reader.readUntilSilence(150, 5000);
    QVERIFY(!reader.hungUp());
    QVERIFY(!simulator.isFinished());
    reader.close();
    QTRY_VERIFY_WITH_TIMEOUT(simulator.isFinished(), 5000);
}

void TesterSimulatorTest::linkFollowsTheLine()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    SimulatorSettings settings = quickSettings(sample.left(100));
    // openLine creates a symbolic link at this path that points to the slave end.
    settings.linkPath = dir.filePath(QStringLiteral("tester"));
    {
        TesterSimulator simulator(settings);
        QVERIFY2(simulator.openLine(), qPrintable(simulator.errorString()));
        QCOMPARE(QFileInfo(settings.linkPath).symLinkTarget(), simulator.slavePath());
        simulator.start();

        SlaveReader reader;
        // Opening through the link must reach the same line.
        QVERIFY2(reader.open(settings.linkPath), qPrintable(reader.errorString()));
        QVERIFY(reader.send(Commands));
        reader.readUntilCount(100, 10000);
        QCOMPARE(reader.received(), sample.left(100));
    }
    // Both checks are needed: exists() is false for a dangling link, while isSymLink() still sees
    // it. Together they show the simulator's destruction at the end of the block removed the link.
    QVERIFY(!QFileInfo(settings.linkPath).isSymLink());
    QVERIFY(!QFileInfo::exists(settings.linkPath));
}

void TesterSimulatorTest::linkNeverReplacesAFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("notes.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A regular file with 7 bytes of content stands at the path the link would use.
    QCOMPARE(file.write("keep me"), qint64(7));
    file.close();

    SimulatorSettings settings = quickSettings(sample);
    settings.linkPath = path;
    TesterSimulator simulator(settings);
    // openLine must refuse, name the path in its error, and leave the file in place as a regular
    // file.
    QVERIFY(!simulator.openLine());
    QVERIFY(simulator.errorString().contains(path));
    QVERIFY(QFile::exists(path));
    QVERIFY(!QFileInfo(path).isSymLink());
}

// Runs the tests without a GUI. The moc include is needed because the Q_OBJECT class is declared
// in this .cpp file.
QTEST_GUILESS_MAIN(TesterSimulatorTest)
#include "tst_testersimulator.moc"
