// SPDX-License-Identifier: GPL-3.0-or-later
#include "inputprobe.h"
#include "messagelog.h"
#include "ptytester.h"
#include "serialdiagnostics.h"
#include "stderrcapture.h"
#include "winserialdevice.h"
#include "workerthread.h"

#include <QElapsedTimer>
#include <QTest>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <mutex>
#include <vector>

using Cv::WinSerialDevice;
using Cv::WorkerThread;

// The worker's cycle on its own, with read time-outs chosen by the test: reads of at most
// 1024 bytes, taking received bytes, a stop during a read, and a line whose reads fail.
class WorkerThreadTest : public QObject
{
    Q_OBJECT

private slots:
    void waitingBytesInReadsOf1024();
    void takeData();
    void stopDuringReadEndsWithoutTimeOut();
    void failedReadsArePaced();
    void stopEndsRestAfterFailedRead();
    void slowBytesGatheredIntoOneAnnouncement();
    void largeReadsNotHeldBack();
    void fastLineNotHeldBack();
    void stopEndsGathering();
    void restCountsAsSilence();
};

// Counts the worker's announcements on the worker thread itself, as they are emitted.
struct Announcements
{
    explicit Announcements(WorkerThread *thread)
    {
        QObject::connect(
            thread, &WorkerThread::readyRead, thread,
            [this, thread] {
                std::lock_guard<std::mutex> lock(mutex);
                unreadAtReadyRead.push_back(thread->unreadCount());
                timeOutsAtReadyRead.push_back(timeOuts);
                lastReadyReadAt = std::chrono::steady_clock::now();
            },
            Qt::DirectConnection);
        QObject::connect(
            thread, &WorkerThread::readTimeOut, thread,
            [this] {
                std::lock_guard<std::mutex> lock(mutex);
                if (timeOuts == 0 || lastTimeOutAt < lastReadyReadAt)
                    firstTimeOutAfterData = std::chrono::steady_clock::now() - lastReadyReadAt;
                lastTimeOutAt = std::chrono::steady_clock::now();
                ++timeOuts;
            },
            Qt::DirectConnection);
    }
    std::vector<qint64> unread()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return unreadAtReadyRead;
    }
    std::vector<int> timeOutsBeforeReadyRead()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return timeOutsAtReadyRead;
    }
    // From the last announcement to the first silence after it.
    qint64 silenceAfterDataMs()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return std::chrono::duration_cast<std::chrono::milliseconds>(firstTimeOutAfterData).count();
    }
    std::atomic<int> timeOuts{0};
    std::mutex mutex;
    std::chrono::steady_clock::time_point lastReadyReadAt;
    std::chrono::steady_clock::time_point lastTimeOutAt;
    std::chrono::steady_clock::duration firstTimeOutAfterData{};
    std::vector<qint64> unreadAtReadyRead;
    std::vector<int> timeOutsAtReadyRead;
};

// A worker reading the line of a pseudo-terminal whose master side plays the tester, its
// announcements counted. However a test ends, the worker is stopped and waited for before
// anything it uses goes.
struct PtyWorker
{
    PtyWorker() : device(tester.slavePath()), thread(nullptr, &device), seen(&thread) {}
    ~PtyWorker()
    {
        thread.requestStop();
        // A read in progress would run on to its time-out, seconds for some tests; the far end
        // going away ends it at once. The failed read that follows is no news to anyone.
        SerialDiagnostics::setEnabled(false);
        tester.hangUp();
        thread.wait();
        SerialDiagnostics::setEnabled(true);
    }
    bool open(int readTimeoutMs)
    {
        return tester.isOpen() && device.open(QIODevice::ReadWrite, readTimeoutMs, 50);
    }
    void start()
    {
        thread.clearForStart();
        thread.startRun();
    }

    PtyTester tester;
    MessageLog log;
    WinSerialDevice device;
    WorkerThread thread;
    Announcements seen;
};

static QByteArray pattern(int size)
{
    QByteArray data(size, '\0');
    for (int i = 0; i < size; ++i)
        data[i] = char('a' + i % 26);
    return data;
}

void WorkerThreadTest::waitingBytesInReadsOf1024()
{
    PtyWorker worker;
    InputProbe probe(worker.tester.slavePath());
    QVERIFY(probe.isOpen());
    QVERIFY(worker.open(50));

    // All 3000 bytes wait in the port before the worker makes its first read.
    const QByteArray data = pattern(3000);
    QVERIFY(worker.tester.send(data));
    QTRY_COMPARE_WITH_TIMEOUT(probe.waiting(), 3000, 10000);

    worker.start();
    QTRY_VERIFY_WITH_TIMEOUT(worker.seen.unread().size() >= 3, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(worker.seen.timeOuts >= 1, 10000);
    QCOMPARE(worker.seen.unread(), std::vector<qint64>({1024, 2048, 3000}));

    QByteArray taken(4000, '\0');
    QCOMPARE(worker.thread.takeData(taken.data(), taken.size()), qint64(3000));
    taken.truncate(3000);
    QCOMPARE(taken, data);
}

void WorkerThreadTest::takeData()
{
    PtyWorker worker;
    QVERIFY(worker.open(50));
    worker.start();
    WorkerThread &thread = worker.thread;
    PtyTester &tester = worker.tester;

    char buffer[64];
    QCOMPARE(thread.takeData(buffer, sizeof buffer), qint64(0));
    QVERIFY(tester.send("0123456789"));
    QTRY_COMPARE_WITH_TIMEOUT(thread.unreadCount(), qint64(10), 10000);

    QCOMPARE(thread.takeData(buffer, 4), qint64(4));
    QCOMPARE(QByteArray(buffer, 4), QByteArray("0123"));
    QCOMPARE(thread.unreadCount(), qint64(6));
    QCOMPARE(thread.takeData(buffer, sizeof buffer), qint64(6));
    QCOMPARE(QByteArray(buffer, 6), QByteArray("456789"));
    QCOMPARE(thread.unreadCount(), qint64(0));
    QCOMPARE(thread.takeData(buffer, sizeof buffer), qint64(0));

    // Emptied by the last take, the buffer fills from the start again.
    QVERIFY(tester.send("ab"));
    QTRY_COMPARE_WITH_TIMEOUT(thread.unreadCount(), qint64(2), 10000);
    QCOMPARE(thread.takeData(buffer, sizeof buffer), qint64(2));
    QCOMPARE(QByteArray(buffer, 2), QByteArray("ab"));
}

void WorkerThreadTest::stopDuringReadEndsWithoutTimeOut()
{
    PtyWorker worker;
    // Reads of a second: the stop below certainly lands inside the one after the first
    // silence.
    QVERIFY(worker.open(1000));
    worker.start();

    QTRY_COMPARE_WITH_TIMEOUT(worker.seen.timeOuts.load(), 1, 10000);
    worker.thread.requestStop();
    QVERIFY(worker.thread.wait(10000));
    QCOMPARE(worker.seen.timeOuts.load(), 1);
}

void WorkerThreadTest::failedReadsArePaced()
{
    PtyWorker worker;
    QVERIFY(worker.open(200));
    WorkerThread &thread = worker.thread;
    Announcements &seen = worker.seen;
    QVERIFY(!thread.lineFailed());

    StderrCapture stderrCapture;
    worker.tester.hangUp();
    QElapsedTimer timer;
    timer.start();
    worker.start();

    QTRY_VERIFY_WITH_TIMEOUT(seen.timeOuts >= 4, 20000);
    const qint64 elapsed = timer.elapsed();
    const int count = seen.timeOuts;
    // One announcement per read time-out at most, not a busy loop.
    QVERIFY2(count <= elapsed / 180 + 2,
             qPrintable(QStringLiteral("%1 in %2 ms").arg(count).arg(elapsed)));
    QVERIFY(thread.lineFailed());
    const QString message =
        "Win32SerialDevice::readData failed with error: " + QString::number(EIO);
    QCOMPARE(thread.lastErrorCode(), EIO);
    QVERIFY(stderrCapture.text().startsWith(message.toLocal8Bit()));
}

void WorkerThreadTest::stopEndsRestAfterFailedRead()
{
    PtyWorker worker;
    // After a failed read the worker rests for the read time-out of 20 s; a stop must not wait.
    QVERIFY(worker.open(20000));

    StderrCapture stderrCapture;
    worker.tester.hangUp();
    worker.start();
    QTRY_COMPARE_WITH_TIMEOUT(worker.seen.timeOuts.load(), 1, 10000);
    QElapsedTimer timer;
    timer.start();
    worker.thread.requestStop();
    QVERIFY(worker.thread.wait(30000));
    QVERIFY2(timer.elapsed() < 10000, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(worker.seen.timeOuts.load(), 1);
}

void WorkerThreadTest::slowBytesGatheredIntoOneAnnouncement()
{
    PtyWorker worker;
    QVERIFY(worker.open(50));
    WorkerThread &thread = worker.thread;
    Announcements &seen = worker.seen;
    PtyTester &tester = worker.tester;
    QVERIFY(thread.gatherTime() > 0);
    QVERIFY(thread.gatherTime() <= 16);
    // Long enough that the next pieces certainly come while the worker rests.
    constexpr int GatherMs = 600;
    thread.setGatherTime(GatherMs);
    worker.start();

    // The first byte is announced at once; the worker then rests, and the pieces that come
    // meanwhile are read together and announced once.
    QElapsedTimer sinceFirst;
    QVERIFY(tester.send("a"));
    QTRY_COMPARE_WITH_TIMEOUT(seen.unread().size(), size_t(1), 10000);
    sinceFirst.start();
    const int timeOutsBefore = seen.timeOuts;
    QVERIFY(tester.send("b"));
    QVERIFY(tester.send("cd"));
    QTRY_COMPARE_WITH_TIMEOUT(seen.unread().size(), size_t(2), 20000);
    // Seen late, the first announcement may seem closer to the second than it was.
    QVERIFY2(sinceFirst.elapsed() >= GatherMs / 2,
             qPrintable(QString::number(sinceFirst.elapsed())));
    QCOMPARE(seen.unread(), std::vector<qint64>({1, 4}));
    // No read, and so no silence, between the two.
    QCOMPARE(seen.timeOutsBeforeReadyRead().at(1), timeOutsBefore);

    // The silence after them is still reported.
    QTRY_VERIFY_WITH_TIMEOUT(seen.timeOuts > timeOutsBefore, 10000);
    QCOMPARE(seen.unread().size(), size_t(2));
    char buffer[8];
    QCOMPARE(thread.takeData(buffer, sizeof buffer), qint64(4));
    QCOMPARE(QByteArray(buffer, 4), QByteArray("abcd"));
}

void WorkerThreadTest::largeReadsNotHeldBack()
{
    PtyWorker worker;
    InputProbe probe(worker.tester.slavePath());
    QVERIFY(probe.isOpen());
    QVERIFY(worker.open(50));
    const QByteArray data = pattern(1024 + 600);
    QVERIFY(worker.tester.send(data));
    QTRY_COMPARE_WITH_TIMEOUT(probe.waiting(), int(data.size()), 10000);

    // A full chunk, and a read of hundreds of bytes, come from a fast line: the next read
    // follows at once, and the silence after them is reported within the read time-out.
    worker.thread.setGatherTime(60000);
    worker.start();
    QTRY_VERIFY_WITH_TIMEOUT(worker.seen.timeOuts >= 1, 10000);
    QCOMPARE(worker.seen.unread(), std::vector<qint64>({1024, 1624}));
}

void WorkerThreadTest::fastLineNotHeldBack()
{
    PtyWorker worker;
    QVERIFY(worker.open(50));
    // Long enough that the next pieces certainly come while the worker rests, and that a rest
    // would show in the time the last byte takes.
    constexpr int GatherMs = 2000;
    worker.thread.setGatherTime(GatherMs);
    worker.start();
    Announcements &seen = worker.seen;
    PtyTester &tester = worker.tester;

    // A whole chunk gathered during one rest shows a fast line.
    QVERIFY(tester.send("a"));
    QTRY_COMPARE_WITH_TIMEOUT(seen.unread().size(), size_t(1), 10000);
    QVERIFY(tester.send(pattern(2000)));
    QTRY_VERIFY_WITH_TIMEOUT(!seen.unread().empty() && seen.unread().back() == 2001, 20000);
    QCOMPARE(seen.unread().at(1), qint64(1025));

    // Its short reads are not followed by a rest: the next byte comes at once.
    QVERIFY(tester.send("z"));
    QTRY_VERIFY_WITH_TIMEOUT(seen.unread().back() == 2002, 10000);
    QElapsedTimer sinceZ;
    sinceZ.start();
    QVERIFY(tester.send("y"));
    QTRY_VERIFY_WITH_TIMEOUT(seen.unread().back() == 2003, 20000);
    QVERIFY2(sinceZ.elapsed() < GatherMs / 2, qPrintable(QString::number(sinceZ.elapsed())));
}

void WorkerThreadTest::stopEndsGathering()
{
    PtyWorker worker;
    QVERIFY(worker.open(50));
    WorkerThread &thread = worker.thread;
    Announcements &seen = worker.seen;
    thread.setGatherTime(60000);
    worker.start();

    QVERIFY(worker.tester.send("x"));
    QTRY_COMPARE_WITH_TIMEOUT(seen.unread().size(), size_t(1), 10000);
    const int timeOutsBefore = seen.timeOuts;
    QElapsedTimer timer;
    timer.start();
    thread.requestStop();
    QVERIFY(thread.wait(30000));
    QVERIFY2(timer.elapsed() < 10000, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(seen.unread(), std::vector<qint64>({1}));
    QCOMPARE(seen.timeOuts.load(), timeOutsBefore);
}

void WorkerThreadTest::restCountsAsSilence()
{
    PtyWorker worker;
    // Reads of two seconds and a rest of one: the silence after the last byte is reported
    // after two seconds, not three.
    QVERIFY(worker.open(2000));
    worker.thread.setGatherTime(1000);
    worker.start();
    Announcements &seen = worker.seen;

    QVERIFY(worker.tester.send("a"));
    QTRY_COMPARE_WITH_TIMEOUT(seen.unread().size(), size_t(1), 10000);
    const int timeOutsBefore = seen.timeOuts;
    QTRY_VERIFY_WITH_TIMEOUT(seen.timeOuts > timeOutsBefore, 20000);
    const qint64 silence = seen.silenceAfterDataMs();
    QVERIFY2(silence >= 1900 && silence < 2700, qPrintable(QString::number(silence)));
}

QTEST_GUILESS_MAIN(WorkerThreadTest)
#include "tst_workerthread.moc"
