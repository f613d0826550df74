// SPDX-License-Identifier: GPL-3.0-or-later
#include "gapmeter.h"

#include <QTest>

using Clock = GapMeter::Clock;
using std::chrono::milliseconds;

// One write: when the plan let it go and when it had gone, in milliseconds from a start.
struct Write
{
    int allowedMs;
    int atMs;
};
Q_DECLARE_METATYPE(QList<Write>)

class GapMeterTest : public QObject
{
    Q_OBJECT

private slots:
    void longestGap_data();
    void longestGap();
    void resetForgetsEverything();
};

void GapMeterTest::longestGap_data()
{
    QTest::addColumn<QList<Write>>("writes");
    QTest::addColumn<int>("longestMs");
    QTest::addColumn<int>("afterWrites");

    QTest::newRow("on time") << QList<Write>{{0, 0}, {1, 1}, {2, 2}, {3, 3}} << 0 << 0;
    QTest::newRow("a late start is no gap") << QList<Write>{{0, 90}, {91, 91}} << 0 << 0;
    QTest::newRow("one late write") << QList<Write>{{0, 0}, {1, 1}, {2, 62}, {3, 62}} << 60 << 2;
    QTest::newRow("behind already: all silence counts")
        << QList<Write>{{0, 0}, {1, 5}, {2, 30}} << 25 << 2;
    QTest::newRow("a planned pause") << QList<Write>{{0, 0}, {301, 301}, {302, 302}} << 0 << 0;
    QTest::newRow("a pause overrun") << QList<Write>{{0, 0}, {301, 381}} << 80 << 1;
    // A full line that took bytes again only at 500 is the reader's silence, not the sender's.
    QTest::newRow("waiting for a full line") << QList<Write>{{0, 0}, {500, 502}} << 2 << 1;
    QTest::newRow("the longest of several")
        << QList<Write>{{0, 0}, {1, 11}, {12, 12}, {13, 53}, {54, 60}} << 40 << 3;
}

void GapMeterTest::longestGap()
{
    QFETCH(QList<Write>, writes);
    QFETCH(int, longestMs);
    QFETCH(int, afterWrites);

    // Each write carries one byte, so bytes out before a write equal the writes before it.
    const Clock::time_point start = Clock::now();
    GapMeter meter;
    for (qsizetype i = 0; i < writes.size(); ++i)
        meter.recordWrite(start + milliseconds(writes[i].allowedMs),
                          start + milliseconds(writes[i].atMs), i);
    QCOMPARE(meter.longestGap(), std::chrono::nanoseconds(milliseconds(longestMs)));
    QCOMPARE(meter.longestGapAfter(), qint64(afterWrites));
}

void GapMeterTest::resetForgetsEverything()
{
    const Clock::time_point start = Clock::now();
    GapMeter meter;
    meter.recordWrite(start, start, 0);
    meter.recordWrite(start, start + milliseconds(70), 1);
    QCOMPARE(meter.longestGap(), std::chrono::nanoseconds(milliseconds(70)));
    meter.reset();
    QCOMPARE(meter.longestGap(), std::chrono::nanoseconds(0));
    // After a reset the next write is a first write again.
    meter.recordWrite(start + milliseconds(500), start + milliseconds(600), 0);
    QCOMPARE(meter.longestGap(), std::chrono::nanoseconds(0));
}

QTEST_APPLESS_MAIN(GapMeterTest)
#include "tst_gapmeter.moc"
