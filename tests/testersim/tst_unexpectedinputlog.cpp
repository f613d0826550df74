// SPDX-License-Identifier: GPL-3.0-or-later
#include "unexpectedinputlog.h"

#include <QTest>

using namespace std::chrono_literals;
using Clock = UnexpectedInputLog::Clock;

// What the simulator reports of bytes it did not expect: short, however many arrive.
class UnexpectedInputLogTest : public QObject
{
    Q_OBJECT

private slots:
    void report_data();
    void report();
    void pace();
};

void UnexpectedInputLogTest::report_data()
{
    QTest::addColumn<QList<QByteArray>>("added");
    QTest::addColumn<QByteArray>("shown");
    QTest::addColumn<qint64>("total");

    const QByteArray flood(1 << 20, 'x');
    QTest::newRow("nothing") << QList<QByteArray>{} << QByteArray() << qint64(0);
    QTest::newRow("a command line, whole")
        << QList<QByteArray>{"*IDN?\r\n"} << QByteArray("*IDN?\r\n") << qint64(7);
    QTest::newRow("pieces joined in order")
        << QList<QByteArray>{"AT", "\r\n", "ATZ"} << QByteArray("AT\r\nATZ") << qint64(7);
    QTest::newRow("exactly the limit")
        << QList<QByteArray>{QByteArray(UnexpectedInputLog::ShownLimit, 'a')}
        << QByteArray(UnexpectedInputLog::ShownLimit, 'a')
        << qint64(UnexpectedInputLog::ShownLimit);
    QTest::newRow("a flood: its beginning shown, all counted")
        << QList<QByteArray>{"begin", flood, flood}
        << QByteArray("begin" + flood.left(UnexpectedInputLog::ShownLimit - 5))
        << qint64(5 + 2 * flood.size());
    QTest::newRow("empty pieces count nothing")
        << QList<QByteArray>{QByteArray(), "x", QByteArray()} << QByteArray("x") << qint64(1);
}

void UnexpectedInputLogTest::report()
{
    QFETCH(QList<QByteArray>, added);
    QFETCH(QByteArray, shown);
    QFETCH(qint64, total);

    UnexpectedInputLog log;
    for (const QByteArray &bytes : added)
        log.add(bytes);
    QCOMPARE(log.isEmpty(), total == 0);
    const UnexpectedInputLog::Report report = log.take(Clock::now());
    QCOMPARE(report.shown, shown);
    QCOMPARE(report.total, total);
    QVERIFY(log.isEmpty());
    // Taken means gone: the next report starts afresh.
    log.add("next");
    QCOMPARE(log.take(Clock::now()).shown, QByteArray("next"));
}

// The first bytes are reported at once, later ones one interval after the last report: at
// once, too, when they come after a longer quiet spell.
void UnexpectedInputLogTest::pace()
{
    const Clock::time_point start = Clock::now();
    UnexpectedInputLog log;
    log.add("first");
    QVERIFY(log.dueAt() <= start);
    log.take(start);

    log.add("soon after");
    QCOMPARE(log.dueAt(), start + UnexpectedInputLog::Interval);
    log.take(start + 1500ms);

    log.add("much later");
    QCOMPARE(log.dueAt(), start + 1500ms + UnexpectedInputLog::Interval);
    QVERIFY(log.dueAt() < start + 10 * UnexpectedInputLog::Interval);
}

QTEST_APPLESS_MAIN(UnexpectedInputLogTest)
#include "tst_unexpectedinputlog.moc"
