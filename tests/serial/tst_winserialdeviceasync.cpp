// SPDX-License-Identifier: GPL-3.0-or-later
#include "inputprobe.h"
#include "messagelog.h"
#include "portsettings.h"
#include "ptytester.h"
#include "stderrcapture.h"
#include "winserialdeviceasync.h"
#include "workerthread.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <cerrno>

using Cv::WinSerialDeviceAsync;
using Cv::WorkerThread;

static const QString OpenLine = QStringLiteral("Win32SerialDevice::open()\n");
static const QString CloseLine = QStringLiteral("Win32SerialDevice::close()");
// ReadFailed is the fixed start of the read-failure text; the error number is appended to it.
static const QString ReadFailed = QStringLiteral("Win32SerialDevice::readData failed with error: ");

// The asynchronous device as the download uses it, on a pseudo-terminal whose master side
// plays the tester.
class WinSerialDeviceAsyncTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void missingPort();
    void openTwice();
    void closeThenDelete();
    void deleteWhileOpen();
    void writeQueuesAndAnnounces();
    void twoWritesGoOutTogether();
    void idleLineTimesOut();
    void waitingBytesInThreeReads();
    void readAllAndAvailability();
    void slowBytesOneAnnouncement();
    void waitForReadyRead();
    void waitForBytesWritten();
    void lineLost_data();
    void lineLost();
    void reopenClearsLineFailure();
};

static PortSettings *testerLine()
{
    // Only the members set here are given; the rest of the record stays unset.
    PortSettings *s = PortSettings::create();
    s->setBaudRate(9600);
    s->setByteSize(8);
    s->setStopBits(0);
    s->setParity(0);
    s->setDtrControl(1);
    s->setRtsControl(1);
    s->setOutX(0);
    s->setInX(0);
    return s;
}

static WorkerThread *workerOf(WinSerialDeviceAsync *device)
{
    // The worker is a QObject child of the device. findChild gives the tests access to its signals
    // and state, or returns null when there is none.
    return device->findChild<WorkerThread *>();
}

// Keeps the worker inside an announcement (on its own thread) until the flag is set.
static void holdUntil(const std::atomic<bool> &flag)
{
    // The 20 s deadline ends the hold even if the flag is never set, so a failing test cannot keep
    // the worker thread stuck. The loop polls every millisecond.
    QDeadlineTimer deadline(20000);
    while (!flag && !deadline.hasExpired())
        QThread::msleep(1);
}

void WinSerialDeviceAsyncTest::initTestCase()
{
    // Test mode redirects QStandardPaths to test-only locations, so nothing written there during
    // the tests reaches the user's real locations.
    QStandardPaths::setTestModeEnabled(true);
}

void WinSerialDeviceAsyncTest::missingPort()
{
    MessageLog log;
    QObject owner;
    QPointer<WinSerialDeviceAsync> device =
        new WinSerialDeviceAsync(&owner, "/nonexistent/ttyUSB9");
    device->setPortSettings(testerLine());
    QCOMPARE(device->devicePath(), QString("/nonexistent/ttyUSB9"));

    StderrCapture stderrCapture;
    QVERIFY(!device->open(QIODevice::ReadWrite));
    stderrCapture.restore();
    const QString message = "Win32SerialDevice::open failed with error: " + QString::number(ENOENT);
    QCOMPARE(stderrCapture.text(), message.toLocal8Bit());
    QVERIFY(!device->isOpen());
    // A failed open never starts the worker.
    QVERIFY(!workerOf(device)->isRunning());
    QCOMPARE(device->serialErrorCode(), ENOENT);
    // The error code is set, but lineFailed() stays false: failing to open is not a lost line.
    QVERIFY(!device->lineFailed());
    QCOMPARE(log.messages(), QStringList({OpenLine, CloseLine}));

    device->close();
    // close on a device that never opened logs nothing; the destruction below adds one more close
    // line.
    QCOMPARE(log.messages(), QStringList({OpenLine, CloseLine}));
    delete device;
    QCOMPARE(log.messages(), QStringList({OpenLine, CloseLine, CloseLine}));
}

void WinSerialDeviceAsyncTest::openTwice()
{
    PtyTester tester;
    QVERIFY(tester.isOpen());
    MessageLog log;
    WinSerialDeviceAsync device(nullptr, tester.slavePath());
    device.setPortSettings(testerLine());
    QVERIFY(device.open(QIODevice::ReadWrite));
    QVERIFY(device.isOpen());
    QVERIFY(workerOf(&device)->isRunning());

    // A second open on an open device is refused and logs nothing, while the first stays open and
    // working.
    QVERIFY(!device.open(QIODevice::ReadWrite));
    QVERIFY(device.isOpen());
    QCOMPARE(log.count(OpenLine), 1);
    QCOMPARE(log.count(CloseLine), 0);
    device.write("SYST:REM\r\n");
    QVERIFY(tester.waitForReceived("SYST:REM\r\n", 10000));
}

void WinSerialDeviceAsyncTest::closeThenDelete()
{
    PtyTester tester;
    QVERIFY(tester.isOpen());
    MessageLog log;
    QObject owner;
    QPointer<WinSerialDeviceAsync> device = new WinSerialDeviceAsync(&owner, tester.slavePath());
    QSignalSpy aboutToClose(device, &QIODevice::aboutToClose);
    QVERIFY(device->open(QIODevice::ReadWrite));

    QElapsedTimer timer;
    timer.start();
    device->close();
    // close stops the worker promptly: it returns in under 2000 ms, leaves the worker finished and
    // emits aboutToClose once.
    QVERIFY2(timer.elapsed() < 2000, qPrintable(QString::number(timer.elapsed())));
    QVERIFY(!device->isOpen());
    QVERIFY(workerOf(device)->isFinished());
    QCOMPARE(aboutToClose.count(), 1);
    QCOMPARE(log.count(CloseLine), 1);
    // Closing a closed device does nothing.
    device->close();
    QCOMPARE(log.count(CloseLine), 1);

    delete device;
    // Deleting the closed device logs one more close line.
    QCOMPARE(log.count(CloseLine), 2);
}

void WinSerialDeviceAsyncTest::deleteWhileOpen()
{
    PtyTester tester;
    QVERIFY(tester.isOpen());
    MessageLog log;
    auto *device = new WinSerialDeviceAsync(nullptr, tester.slavePath());
    QVERIFY(device->open(QIODevice::ReadWrite));
    // Announcements still queued for the GUI thread go with the device.
    std::atomic<int> readyReads(0);
    // A direct connection runs on the worker's thread, so readyReads counts as soon as the worker
    // emits, before anything reaches the GUI thread. It must be atomic for that reason.
    connect(
        workerOf(device), &WorkerThread::readyRead, workerOf(device),
        [&readyReads] { ++readyReads; }, Qt::DirectConnection);
    QVERIFY(tester.send("pending"));
    // By the delete below, at least one readyRead is already on its way to the GUI thread.
    QTRY_VERIFY_WITH_TIMEOUT(readyReads > 0, 10000);

    delete device;
    // Deleting an open device logs two close lines.
    QCOMPARE(log.count(CloseLine), 2);
    // The port is free again.
    WinSerialDeviceAsync next(nullptr, tester.slavePath());
    QVERIFY(next.open(QIODevice::ReadWrite));
}

void WinSerialDeviceAsyncTest::writeQueuesAndAnnounces()
{
    PtyTester tester;
    QVERIFY(tester.isOpen());
    MessageLog log;
    WinSerialDeviceAsync device(nullptr, tester.slavePath());
    device.setPortSettings(testerLine());
    QSignalSpy written(&device, &QIODevice::bytesWritten);
    QVERIFY(device.open(QIODevice::ReadWrite));

    // write returns 0 because the bytes are only queued for the worker, which sends them and
    // reports the count through bytesWritten.
    QCOMPARE(device.write("SYST:REM\r\n"), qint64(0));
    QVERIFY(tester.waitForReceived("SYST:REM\r\n", 10000));
    qint64 total = 0;
    // Sums the counts of all bytesWritten signals so far, since the 10 bytes may be reported in
    // pieces; the total must come to exactly 10.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            total = 0;
            for (const QList<QVariant> &args : written)
                total += args.at(0).toLongLong();
            return total >= 10;
        }(),
        10000);
    QCOMPARE(total, qint64(10));
    QCOMPARE(tester.received(), QByteArray("SYST:REM\r\n"));
}

void WinSerialDeviceAsyncTest::twoWritesGoOutTogether()
{
    PtyTester tester;
    QVERIFY(tester.isOpen());
    MessageLog log;
    const QByteArray both = "SYST:REM\r\nMEM:DATA? ALL\r\n";

    // Both writes land before the worker's first send phase unless a stall of the machine
    // falls between them; such a run is detected (two announcements) and tried again.
    QList<qint64> pieces;
    // Up to 5 tries; a run with more than one bytesWritten had a pause between the writes and is
    // repeated.
    for (int attempt = 0; attempt < 5; ++attempt) {
        tester.clearReceived();
        WinSerialDeviceAsync device(nullptr, tester.slavePath());
        QSignalSpy written(&device, &QIODevice::bytesWritten);
        QVERIFY(device.open(QIODevice::ReadWrite));
        device.write("SYST:REM\r\n");
        device.write("MEM:DATA? ALL\r\n");
        QVERIFY(tester.waitForReceived(both, 10000));
        QCOMPARE(tester.received(), both);
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                qint64 total = 0;
                for (const QList<QVariant> &args : written)
                    total += args.at(0).toLongLong();
                return total >= both.size();
            }(),
            10000);
        pieces.clear();
        for (const QList<QVariant> &args : written)
            pieces.append(args.at(0).toLongLong());
        if (pieces.size() == 1)
            break;
    }
    // One announcement carrying all 25 bytes (10 plus 15) shows that both writes left in one send
    // phase.
    QCOMPARE(pieces, QList<qint64>({both.size()}));
}

void WinSerialDeviceAsyncTest::idleLineTimesOut()
{
    PtyTester tester;
    QVERIFY(tester.isOpen());
    MessageLog log;
    WinSerialDeviceAsync device(nullptr, tester.slavePath());
    QSignalSpy timeOuts(&device, &WinSerialDeviceAsync::readTimeOut);
    QSignalSpy readyReads(&device, &QIODevice::readyRead);
    QElapsedTimer timer;
    timer.start();
    QVERIFY(device.open(QIODevice::ReadWrite));

    // At least six time-outs give the rate check below enough samples.
    QTRY_VERIFY_WITH_TIMEOUT(timeOuts.count() >= 6, 20000);
    const qint64 elapsed = timer.elapsed();
    // Never more often than once per 50 ms read time-out.
    QVERIFY2(timeOuts.count() <= elapsed / 45 + 1,
             qPrintable(QStringLiteral("%1 in %2 ms").arg(timeOuts.count()).arg(elapsed)));
    // Silence produces time-outs only: no readyRead, no error code and no failed line.
    QCOMPARE(readyReads.count(), 0);
    QVERIFY(!device.lineFailed());
    QCOMPARE(device.serialErrorCode(), 0);
}

void WinSerialDeviceAsyncTest::waitingBytesInThreeReads()
{
    PtyTester tester;
    QVERIFY(tester.isOpen());
    InputProbe probe(tester.slavePath());
    QVERIFY(probe.isOpen());
    MessageLog log;
    QByteArray data(3000, '\0');
    for (int i = 0; i < data.size(); ++i)
        data[i] = char('0' + i % 10);

    WinSerialDeviceAsync device(nullptr, tester.slavePath());
    QSignalSpy readyReads(&device, &QIODevice::readyRead);
    WorkerThread *worker = workerOf(&device);
    // Right after its first empty read, on its own thread, the worker waits until all 3000
    // bytes wait in the port: its next reads find them there.
    std::atomic<bool> queued(false);
    // These are atomics because both handlers run on the worker's thread while the test thread
    // reads them.
    std::atomic<int> unreadAtReadyRead[3] = {{0}, {0}, {0}};
    std::atomic<int> reads(0);
    connect(
        worker, &WorkerThread::readTimeOut, worker,
        [&] {
            // exchange makes only the first time-out send the data; later ones return at once.
            if (queued.exchange(true))
                return;
            if (!tester.send(data))
                return;
            QDeadlineTimer deadline(10000);
            // Holding the worker until all 3000 bytes sit in the slave's input ensures its next
            // reads find them waiting.
            while (probe.waiting() < data.size() && !deadline.hasExpired())
                QThread::msleep(1);
        },
        Qt::DirectConnection);
    connect(
        worker, &WorkerThread::readyRead, worker,
        [&] {
            const int n = reads++;
            // The worker reads at most 1024 bytes at a time, and the GUI thread has not read yet.
            // So the unread count grows 1024, 2048, then 3000 (2048 plus the remaining 952).
            if (n < 3)
                unreadAtReadyRead[n] = int(worker->unreadCount());
        },
        Qt::DirectConnection);
    QVERIFY(device.open(QIODevice::ReadWrite));

    QTRY_VERIFY_WITH_TIMEOUT(readyReads.count() >= 3, 10000);
    // The port is empty, and exactly three announcements and three reads happened, with all the
    // bytes in order in readAll().
    QCOMPARE(probe.waiting(), 0);
    QCOMPARE(unreadAtReadyRead[0].load(), 1024);
    QCOMPARE(unreadAtReadyRead[1].load(), 2048);
    QCOMPARE(unreadAtReadyRead[2].load(), 3000);
    QCOMPARE(readyReads.count(), 3);
    QCOMPARE(device.readAll(), data);
    QCOMPARE(reads.load(), 3);
}

void WinSerialDeviceAsyncTest::readAllAndAvailability()
{
    PtyTester tester;
    QVERIFY(tester.isOpen());
    MessageLog log;
    WinSerialDeviceAsync device(nullptr, tester.slavePath());
    QVERIFY(device.open(QIODevice::ReadWrite));
    // The device is sequential: bytesAvailable() counts what the worker has received and the user
    // has not yet read.
    QVERIFY(device.isSequential());
    QCOMPARE(device.bytesAvailable(), qint64(0));
    QVERIFY(device.atEnd());
    QVERIFY(!device.canReadLine());
    QCOMPARE(device.readAll(), QByteArray());

    QVERIFY(tester.send("abc"));
    // QTRY is needed because the bytes reach the device through the worker, not during send.
    QTRY_COMPARE_WITH_TIMEOUT(device.bytesAvailable(), qint64(3), 10000);
    QVERIFY(!device.atEnd());
    QVERIFY(!device.canReadLine());
    QVERIFY(tester.send("\nde"));
    QTRY_COMPARE_WITH_TIMEOUT(device.bytesAvailable(), qint64(6), 10000);
    QVERIFY(device.canReadLine());

    char two[2];
    // Reading 2 of the 6 bytes leaves 4, with the newline among them, so a line can still be read.
    QCOMPARE(device.read(two, 2), qint64(2));
    QCOMPARE(QByteArray(two, 2), QByteArray("ab"));
    QCOMPARE(device.bytesAvailable(), qint64(4));
    QVERIFY(device.canReadLine());
    QCOMPARE(device.readAll(), QByteArray("c\nde"));
    QCOMPARE(device.bytesAvailable(), qint64(0));
    QVERIFY(device.atEnd());
    QVERIFY(!device.canReadLine());
    QCOMPARE(device.readAll(), QByteArray());
}

void WinSerialDeviceAsyncTest::slowBytesOneAnnouncement()
{
    PtyTester tester;
    QVERIFY(tester.isOpen());
    MessageLog log;
    WinSerialDeviceAsync device(nullptr, tester.slavePath());
    QSignalSpy readyReads(&device, &QIODevice::readyRead);
    // After announcing the first byte the worker rests; the pieces that come meanwhile reach
    // the GUI thread with one readyRead(), and readAll() has them in order.
    workerOf(&device)->setGatherTime(1000);
    QVERIFY(device.open(QIODevice::ReadWrite));
    QVERIFY(tester.send("1"));
    QTRY_COMPARE_WITH_TIMEOUT(readyReads.count(), 1, 10000);
    QCOMPARE(device.readAll(), QByteArray("1"));
    QVERIFY(tester.send("2"));
    QVERIFY(tester.send("34"));
    // "2" and "34" come in while the worker rests; bytesAvailable reaches 3, and readyRead has
    // been emitted only twice in all.
    QTRY_COMPARE_WITH_TIMEOUT(device.bytesAvailable(), qint64(3), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(readyReads.count(), 2, 10000);
    QCOMPARE(device.readAll(), QByteArray("234"));
    QCOMPARE(readyReads.count(), 2);

    // The default rests a few milliseconds only.
    WinSerialDeviceAsync other(nullptr, tester.slavePath());
    // The default gather time lies between 1 and 16 ms.
    QVERIFY(workerOf(&other)->gatherTime() > 0);
    QVERIFY(workerOf(&other)->gatherTime() <= 16);
}

void WinSerialDeviceAsyncTest::waitForReadyRead()
{
    PtyTester tester;
    QVERIFY(tester.isOpen());
    MessageLog log;
    WinSerialDeviceAsync device(nullptr, tester.slavePath());
    // No worker runs: nothing to wait for.
    QElapsedTimer timer;
    timer.start();
    // Without a running worker, waitForReadyRead returns true at once, well below its 5000 ms
    // limit.
    QVERIFY(device.waitForReadyRead(5000));
    QVERIFY(timer.elapsed() < 2500);

    QVERIFY(device.open(QIODevice::ReadWrite));
    // Silence is not an announcement of received bytes.
    timer.restart();
    QVERIFY(!device.waitForReadyRead(300));
    // At least 250 of the 300 ms must pass, showing the wait ran its full limit.
    QVERIFY2(timer.elapsed() >= 250, qPrintable(QString::number(timer.elapsed())));

    // The lock is free only while the worker announces; the worker is held inside its
    // announcement until the wait has returned, so the announcement certainly falls within it.
    std::atomic<bool> waitReturned(false);
    WorkerThread *worker = workerOf(&device);
    // Holds the worker on its own thread inside the readyRead emission until the wait below has
    // returned.
    connect(
        worker, &WorkerThread::readyRead, worker, [&waitReturned] { holdUntil(waitReturned); },
        Qt::DirectConnection);
    QVERIFY(tester.send("x"));
    const bool won = device.waitForReadyRead(10000);
    waitReturned = true;
    QVERIFY(won);

    device.close();
    // After close no worker runs, so even an unlimited wait (-1) returns true.
    QVERIFY(device.waitForReadyRead(-1));
}

void WinSerialDeviceAsyncTest::waitForBytesWritten()
{
    PtyTester tester;
    QVERIFY(tester.isOpen());
    MessageLog log;
    WinSerialDeviceAsync device(nullptr, tester.slavePath());
    // Before open there is no worker, so the wait returns true at once.
    QVERIFY(device.waitForBytesWritten(5000));
    QVERIFY(device.open(QIODevice::ReadWrite));

    QElapsedTimer timer;
    timer.start();
    // With nothing written, the wait runs its 300 ms and returns false.
    QVERIFY(!device.waitForBytesWritten(300));
    QVERIFY2(timer.elapsed() >= 250, qPrintable(QString::number(timer.elapsed())));

    std::atomic<bool> waitReturned(false);
    WorkerThread *worker = workerOf(&device);
    // Holds the worker inside bytesWritten, as waitForReadyRead does with readyRead, so the
    // announcement falls within the wait.
    connect(
        worker, &WorkerThread::bytesWritten, worker, [&waitReturned] { holdUntil(waitReturned); },
        Qt::DirectConnection);
    device.write("y");
    const bool won = device.waitForBytesWritten(10000);
    waitReturned = true;
    QVERIFY(won);
    QVERIFY(tester.waitForReceived("y", 10000));
}

void WinSerialDeviceAsyncTest::lineLost_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::newRow("before any data") << QByteArray();
    // The line is lost either before any bytes or after a reply of two lines has been read.
    QTest::newRow("in the middle of a reply") << QByteArray("String,Voc,Isc\r\nA1,41.7,9.12\r\n");
}

void WinSerialDeviceAsyncTest::lineLost()
{
    QFETCH(QByteArray, before);
    PtyTester tester;
    QVERIFY(tester.isOpen());
    MessageLog log;
    WinSerialDeviceAsync device(nullptr, tester.slavePath());
    device.setPortSettings(testerLine());
    // Counted as the worker emits them; the GUI thread's copies may still be queued.
    std::atomic<int> readyReads(0);
    connect(
        workerOf(&device), &WorkerThread::readyRead, workerOf(&device),
        [&readyReads] { ++readyReads; }, Qt::DirectConnection);
    QVERIFY(device.open(QIODevice::ReadWrite));

    QByteArray received;
    if (!before.isEmpty()) {
        QVERIFY(tester.send(before));
        // Each readAll() takes what has arrived; the sum is kept across retries until it reaches
        // the sent size.
        QTRY_VERIFY_WITH_TIMEOUT((received += device.readAll()).size() >= before.size(), 10000);
        QCOMPARE(received, before);
    }
    QVERIFY(!device.lineFailed());

    StderrCapture stderrCapture;
    QSignalSpy timeOuts(&device, &WinSerialDeviceAsync::readTimeOut);
    // A snapshot of the announcements so far, used below to show the hang-up adds none.
    const int readyReadsBefore = readyReads;
    QElapsedTimer timer;
    timer.start();
    tester.hangUp();

    // The lost line shows in lineFailed() within 10 s, and time-outs keep coming after it.
    QTRY_VERIFY_WITH_TIMEOUT(device.lineFailed(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(timeOuts.count() >= 6, 20000);
    const qint64 elapsed = timer.elapsed();
    // Paced like silence: about one per 50 ms read time-out, not a flood.
    QVERIFY2(timeOuts.count() <= elapsed / 40 + 3,
             qPrintable(QStringLiteral("%1 in %2 ms").arg(timeOuts.count()).arg(elapsed)));
    QCOMPARE(readyReads.load(), readyReadsBefore);

    const QString message = ReadFailed + QString::number(EIO);
    // The failure's errno is EIO, the same as the synchronous device's read after a hang-up.
    QCOMPARE(device.serialErrorCode(), EIO);

    timer.restart();
    device.close();
    // close returns in under 2000 ms on a lost line too.
    QVERIFY2(timer.elapsed() < 2000, qPrintable(QString::number(timer.elapsed())));
    stderrCapture.restore();
    // Only the start is compared; the capture may hold more than the first failure line.
    QVERIFY(stderrCapture.text().startsWith(message.toLocal8Bit()));
    // What the window asks after the close still tells that the line was lost.
    QVERIFY(device.lineFailed());
    QCOMPARE(device.readAll(), QByteArray());
}

void WinSerialDeviceAsyncTest::reopenClearsLineFailure()
{
    // The port name is a link that first leads to a line that is lost, then to a working one.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString link = dir.filePath("ttyTester");
    PtyTester lost;
    PtyTester working;
    QVERIFY(lost.isOpen() && working.isOpen());
    QVERIFY(QFile::link(lost.slavePath(), link));

    MessageLog log;
    WinSerialDeviceAsync device(nullptr, link);
    QVERIFY(device.open(QIODevice::ReadWrite));
    {
        // The capture takes the lost line's failure output so it does not reach the test log.
        StderrCapture stderrCapture;
        lost.hangUp();
        QTRY_VERIFY_WITH_TIMEOUT(device.lineFailed(), 10000);
        device.close();
    }

    QVERIFY(QFile::remove(link));
    // The link now leads to the working tester, and the same device opens again by the same name.
    QVERIFY(QFile::link(working.slavePath(), link));
    QVERIFY(device.open(QIODevice::ReadWrite));
    // Reopening clears the failed line and sets the error code back to 0.
    QVERIFY(!device.lineFailed());
    QCOMPARE(device.serialErrorCode(), 0);
    QVERIFY(working.send("ok"));
    QTRY_COMPARE_WITH_TIMEOUT(device.bytesAvailable(), qint64(2), 10000);
    QVERIFY(!device.lineFailed());
}

QTEST_GUILESS_MAIN(WinSerialDeviceAsyncTest)
#include "tst_winserialdeviceasync.moc"
