// SPDX-License-Identifier: GPL-3.0-or-later
#include "transferschedule.h"

#include <QTest>

using namespace std::chrono_literals;
using Clock = TransferSchedule::Clock;
using std::chrono::nanoseconds;

class TransferScheduleTest : public QObject
{
    Q_OBJECT

private slots:
    void byteTime_data();
    void byteTime();
    void dueBy_data();
    void dueBy();
    void deadlinesAgreeWithDueCounts_data();
    void deadlinesAgreeWithDueCounts();
    void unpacedIsDueAtOnce();
    void usbDelivery_data();
    void usbDelivery();
    void usbDeadlinesAgreeWithDueCounts_data();
    void usbDeadlinesAgreeWithDueCounts();
    void pauseStartsWhenTheByteBeforeWentOut();
    void pauseAtOrBeyondTheEndIsNone();
    void plannedSpan_data();
    void plannedSpan();
};

void TransferScheduleTest::byteTime_data()
{
    QTest::addColumn<int>("baudRate");
    QTest::addColumn<qint64>("nanosecondsPerByte");

    // 10 bits a byte with 8N1, rounded up to the nanosecond.
    QTest::newRow("unpaced") << 0 << qint64(0);
    QTest::newRow("9600") << 9600 << qint64(1041667);
    QTest::newRow("115200") << 115200 << qint64(86806);
    QTest::newRow("1000") << 1000 << qint64(10000000);
}

void TransferScheduleTest::byteTime()
{
    QFETCH(int, baudRate);
    QFETCH(qint64, nanosecondsPerByte);
    QCOMPARE(TransferSchedule::byteTime(baudRate).count(), nanosecondsPerByte);
}

void TransferScheduleTest::dueBy_data()
{
    QTest::addColumn<int>("baudRate");
    QTest::addColumn<qint64>("elapsedNs");
    QTest::addColumn<qint64>("due");

    QTest::newRow("before the start") << 9600 << qint64(-1) << qint64(0);
    QTest::newRow("at the start: the first byte") << 9600 << qint64(0) << qint64(1);
    QTest::newRow("just before the second") << 9600 << qint64(1041666) << qint64(1);
    QTest::newRow("the second") << 9600 << qint64(1041667) << qint64(2);
    // 960 bytes a second at 9600 baud, the first at zero.
    QTest::newRow("one second") << 9600 << qint64(1000000000) << qint64(961);
    QTest::newRow("past the end") << 9600 << qint64(3600000000000) << qint64(5000);
    QTest::newRow("1000 baud, 10 ms") << 1000 << qint64(10000000) << qint64(2);
}

void TransferScheduleTest::dueBy()
{
    QFETCH(int, baudRate);
    QFETCH(qint64, elapsedNs);
    QFETCH(qint64, due);

    TransferSchedule schedule(5000, baudRate);
    const Clock::time_point start = Clock::now();
    schedule.start(start);
    QCOMPARE(schedule.dueBy(start + nanoseconds(elapsedNs)), due);
}

void TransferScheduleTest::deadlinesAgreeWithDueCounts_data()
{
    QTest::addColumn<int>("baudRate");
    QTest::newRow("9600") << 9600;
    QTest::newRow("300") << 300;
    QTest::newRow("115200") << 115200;
    QTest::newRow("4000000") << 4000000;
}

// A sender woken at a byte's deadline must find that byte due, and not a moment earlier.
void TransferScheduleTest::deadlinesAgreeWithDueCounts()
{
    QFETCH(int, baudRate);

    const qint64 size = 20000;
    TransferSchedule schedule(size, baudRate);
    const Clock::time_point start = Clock::now();
    schedule.start(start);
    for (qint64 index = 0; index < size; ++index) {
        const Clock::time_point due = schedule.dueAt(index);
        QCOMPARE(schedule.dueBy(due), index + 1);
        if (index > 0)
            QCOMPARE(schedule.dueBy(due - 1ns), index);
    }
}

void TransferScheduleTest::usbDelivery_data()
{
    QTest::addColumn<int>("baudRate");
    QTest::addColumn<qint64>("elapsedNs");
    QTest::addColumn<qint64>("due");

    // 9600 baud: about 15 bytes come off the line in one tick of 16 ms.
    QTest::newRow("the first byte at the start") << 9600 << qint64(0) << qint64(1);
    QTest::newRow("held until the first tick") << 9600 << qint64(15999999) << qint64(1);
    QTest::newRow("the first tick") << 9600 << qint64(16000000) << qint64(16);
    QTest::newRow("held until the second tick") << 9600 << qint64(31999999) << qint64(16);
    QTest::newRow("the second tick") << 9600 << qint64(32000000) << qint64(31);
    QTest::newRow("one second, the tick at 992 ms") << 9600 << qint64(1000000000) << qint64(953);
    // 115200 baud: a packet of 62 fills within 5.4 ms, before the tick.
    QTest::newRow("a full packet before the tick") << 115200 << qint64(5382000) << qint64(62);
    QTest::newRow("not yet full") << 115200 << qint64(5200000) << qint64(1);
    QTest::newRow("two full packets") << 115200 << qint64(10764000) << qint64(124);
    QTest::newRow("the tick after two packets") << 115200 << qint64(16000000) << qint64(185);
    QTest::newRow("past the end") << 9600 << qint64(3600000000000) << qint64(5000);
}

void TransferScheduleTest::usbDelivery()
{
    QFETCH(int, baudRate);
    QFETCH(qint64, elapsedNs);
    QFETCH(qint64, due);

    TransferSchedule schedule(5000, baudRate, -1, {}, 16ms);
    const Clock::time_point start = Clock::now();
    schedule.start(start);
    QCOMPARE(schedule.dueBy(start + nanoseconds(elapsedNs)), due);
}

void TransferScheduleTest::usbDeadlinesAgreeWithDueCounts_data()
{
    QTest::addColumn<int>("baudRate");
    QTest::addColumn<qint64>("pauseAfter");
    QTest::newRow("9600") << 9600 << qint64(-1);
    QTest::newRow("115200") << 115200 << qint64(-1);
    QTest::newRow("9600 with a pause") << 9600 << qint64(700);
}

// A sender woken at a byte's deadline finds that byte due, and not a moment earlier.
void TransferScheduleTest::usbDeadlinesAgreeWithDueCounts()
{
    QFETCH(int, baudRate);
    QFETCH(qint64, pauseAfter);

    const qint64 size = 2000;
    TransferSchedule schedule(size, baudRate, pauseAfter, 100ms, 16ms);
    const Clock::time_point start = Clock::now();
    schedule.start(start);
    Clock::time_point last = start;
    for (qint64 index = 0; index < size; ++index) {
        if (schedule.isPauseDue(index))
            schedule.resumeAfterPause(last);
        const Clock::time_point due = schedule.dueAt(index);
        QVERIFY(due >= last);
        QVERIFY(schedule.dueBy(due) >= index + 1);
        if (due > last)
            QCOMPARE(schedule.dueBy(due - 1ns), index);
        last = due;
    }
}

void TransferScheduleTest::unpacedIsDueAtOnce()
{
    TransferSchedule schedule(4096, 0);
    const Clock::time_point start = Clock::now();
    schedule.start(start);
    QCOMPARE(schedule.dueBy(start), qint64(4096));
    QCOMPARE(schedule.dueBy(start - 1ns), qint64(0));
    QCOMPARE(schedule.dueAt(4095), start);
    QCOMPARE(schedule.segmentEnd(0), qint64(4096));
}

void TransferScheduleTest::pauseStartsWhenTheByteBeforeWentOut()
{
    TransferSchedule schedule(1000, 9600, 400, 300ms);
    const Clock::time_point start = Clock::now();
    schedule.start(start);
    QCOMPARE(schedule.segmentEnd(0), qint64(400));
    QCOMPARE(schedule.segmentEnd(399), qint64(400));
    QVERIFY(!schedule.isPauseDue(399));
    QVERIFY(schedule.isPauseDue(400));
    // Nothing after the pause is due before the pause is scheduled, however late it is.
    QCOMPARE(schedule.dueBy(start + 10s), qint64(400));
    QCOMPARE(schedule.dueAt(400), Clock::time_point::max());

    // The 400th byte went out late: the pause still lasts its full time after it.
    const Clock::time_point lastBefore = start + 2s;
    schedule.resumeAfterPause(lastBefore);
    QVERIFY(!schedule.isPauseDue(400));
    QCOMPARE(schedule.segmentEnd(400), qint64(1000));
    const Clock::time_point resume = lastBefore + TransferSchedule::byteTime(9600) + 300ms;
    QCOMPARE(schedule.dueAt(400), resume);
    QCOMPARE(schedule.dueBy(resume - 1ns), qint64(400));
    QCOMPARE(schedule.dueBy(resume), qint64(401));
    // 960 bytes a second: 96 in 100 ms after the first.
    QCOMPARE(schedule.dueBy(resume + 100ms), qint64(400 + 97));
    QCOMPARE(schedule.dueBy(resume + 1h), qint64(1000));
}

void TransferScheduleTest::pauseAtOrBeyondTheEndIsNone()
{
    TransferSchedule schedule(100, 0, 100, 300ms);
    const Clock::time_point start = Clock::now();
    schedule.start(start);
    QCOMPARE(schedule.segmentEnd(0), qint64(100));
    QVERIFY(!schedule.isPauseDue(100));
    QCOMPARE(schedule.dueBy(start), qint64(100));
}

void TransferScheduleTest::plannedSpan_data()
{
    QTest::addColumn<int>("baudRate");
    QTest::addColumn<qint64>("pauseAfter");
    QTest::addColumn<qint64>("count");
    QTest::addColumn<qint64>("spanNs");

    QTest::newRow("one byte") << 9600 << qint64(-1) << qint64(1) << qint64(0);
    QTest::newRow("1000 bytes at 1000 baud")
        << 1000 << qint64(-1) << qint64(1000) << qint64(999) * 10000000;
    QTest::newRow("unpaced") << 0 << qint64(-1) << qint64(1000) << qint64(0);
    QTest::newRow("unpaced across the pause")
        << 0 << qint64(400) << qint64(1000) << qint64(300000000);
    QTest::newRow("unpaced up to the pause") << 0 << qint64(400) << qint64(400) << qint64(0);
    QTest::newRow("paced across the pause")
        << 1000 << qint64(400) << qint64(1000) << qint64(999) * 10000000 + 300000000;
}

void TransferScheduleTest::plannedSpan()
{
    QFETCH(int, baudRate);
    QFETCH(qint64, pauseAfter);
    QFETCH(qint64, count);
    QFETCH(qint64, spanNs);

    TransferSchedule schedule(1000, baudRate, pauseAfter, 300ms);
    QCOMPARE(schedule.plannedSpan(count).count(), spanNs);
}

QTEST_APPLESS_MAIN(TransferScheduleTest)
#include "tst_transferschedule.moc"
