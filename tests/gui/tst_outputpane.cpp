// SPDX-License-Identifier: GPL-3.0-or-later
#include "outputpane.h"
#include "outputview.h"

#include <QTest>

// The pane's part of a download: which text the view gets for the received bytes, how much of
// them one display tick shows, and what the end of a download shows at once.
class OutputPaneTest : public QObject
{
    Q_OBJECT

private slots:
    void displayText_data();
    void displayText();
    void sliceLimit();
    void flushAtEnd_data();
    void flushAtEnd();
    void clearDropsPending();
};

// A view and its pane over a download's bytes, as the window has them.
struct Fixture
{
    Fixture() : pane(&view, &received) {}
    // Bytes arrive as the window receives them.
    void arrive(const QByteArray &chunk)
    {
        received += chunk;
        pane.dataArrived();
    }
    OutputView view;
    QByteArray received;
    OutputPane pane;
};

static QByteArray run(int length, char c = 'x')
{
    return QByteArray(length, c);
}

// Lines of the given total size, each ending in CR LF.
static QByteArray lines(int size)
{
    QByteArray data;
    data.reserve(size);
    while (data.size() < size)
        data += "1,2024-04-08,09:29:25,HOF-NORD,WR1.S1,773.7,PASS\r\n";
    data.truncate(size);
    return data;
}

void OutputPaneTest::displayText_data()
{
    QTest::addColumn<QByteArrayList>("chunks");
    QTest::addColumn<QString>("shown");

    const int limit = OutputPane::RunLimit;
    QTest::newRow("CR dropped, LF kept") << QByteArrayList{"12.5,3\r\n"} << QString("12.5,3\n");
    QTest::newRow("CR LF split between chunks")
        << QByteArrayList{"a\r", "\nb\r"} << QString("a\nb");
    QTest::newRow("CR-only line ends run on") << QByteArrayList{"a\rb\r"} << QString("ab");
    QTest::newRow("Latin-1 bytes") << QByteArrayList{"25\xb0"
                                                     "C \xb5"
                                                     "A\n"}
                                   << QString::fromLatin1("25\xb0"
                                                          "C \xb5"
                                                          "A\n");
    QTest::newRow("run of the limit kept whole")
        << QByteArrayList{run(limit) + "\ny"} << QString::fromLatin1(run(limit) + "\ny");
    QTest::newRow("run broken at the limit")
        << QByteArrayList{run(limit + 1)} << QString::fromLatin1(run(limit) + "\nx");
    QTest::newRow("long run broken again at each limit")
        << QByteArrayList{run(2 * limit + 5)}
        << QString::fromLatin1(run(limit) + "\n" + run(limit) + "\n" + run(5));
    QTest::newRow("run continued across chunks")
        << QByteArrayList{run(limit - 4), run(10, 'y')}
        << QString::fromLatin1(run(limit - 4) + "yyyy\n" + run(6, 'y'));
    QTest::newRow("carriage returns not counted in a run")
        << QByteArrayList{run(limit - 1) + "\r", "\rz"}
        << QString::fromLatin1(run(limit - 1) + "z");
    QTest::newRow("line feed starts a new run")
        << QByteArrayList{run(limit - 1) + "\n", run(limit)}
        << QString::fromLatin1(run(limit - 1) + "\n" + run(limit));
}

// Each chunk is shown by a display tick of its own, so a run continues across ticks.
void OutputPaneTest::displayText()
{
    QFETCH(QByteArrayList, chunks);
    QFETCH(QString, shown);
    Fixture f;
    for (const QByteArray &chunk : chunks) {
        f.arrive(chunk);
        f.pane.showNext();
        QCOMPARE(f.pane.pendingBytes(), qint64(0));
    }
    QCOMPARE(f.view.toPlainText(), shown);
}

void OutputPaneTest::sliceLimit()
{
    Fixture f;
    OutputView &view = f.view;
    OutputPane &pane = f.pane;
    const QByteArray data = lines(2 * OutputPane::SliceBytes + 100);
    f.arrive(data.left(OutputPane::SliceBytes));
    f.arrive(data.mid(OutputPane::SliceBytes));
    QVERIFY(pane.isTicking());
    QVERIFY(view.isEmpty());

    // One tick shows one slice of the received bytes, and the next tick is due.
    pane.showNext();
    const QByteArray first = QByteArray(data.left(OutputPane::SliceBytes)).replace("\r", "");
    QCOMPARE(view.latin1(), first);
    QCOMPARE(pane.pendingBytes(), qint64(OutputPane::SliceBytes + 100));
    QVERIFY(pane.isTicking());

    pane.showNext();
    QCOMPARE(pane.pendingBytes(), qint64(100));
    // The ticks of the event loop show the rest.
    QTRY_COMPARE_WITH_TIMEOUT(pane.pendingBytes(), qint64(0), 10000);
    QCOMPARE(view.latin1(), QByteArray(data).replace("\r", ""));
    QVERIFY(!pane.isTicking());
}

void OutputPaneTest::flushAtEnd_data()
{
    QTest::addColumn<int>("pending");
    QTest::addColumn<bool>("shownAtOnce");

    QTest::newRow("nothing pending") << 0 << true;
    QTest::newRow("a few bytes") << 37 << true;
    QTest::newRow("exactly the end limit") << int(OutputPane::EndBytes) << true;
    QTest::newRow("more than the end limit") << int(OutputPane::EndBytes) + 1 << false;
}

void OutputPaneTest::flushAtEnd()
{
    QFETCH(int, pending);
    QFETCH(bool, shownAtOnce);
    Fixture f;
    OutputView &view = f.view;
    OutputPane &pane = f.pane;
    f.arrive("head\r\n");
    pane.showNext();
    const QByteArray rest = lines(pending);
    f.arrive(rest);

    pane.finish();
    const QByteArray all = QByteArray("head\r\n" + rest).replace("\r", "");
    if (shownAtOnce) {
        QCOMPARE(view.latin1(), all);
        QCOMPARE(pane.pendingBytes(), qint64(0));
        QVERIFY(!pane.isTicking());
        return;
    }
    // A large rest follows at display rate instead of holding up the end of the download.
    QCOMPARE(view.latin1(), QByteArray("head\n"));
    QVERIFY(pane.isTicking());
    QTRY_COMPARE_WITH_TIMEOUT(view.latin1(), all, 10000);
}

void OutputPaneTest::clearDropsPending()
{
    Fixture f;
    f.arrive(run(OutputPane::RunLimit - 1));
    f.pane.showNext();
    f.arrive("pending");
    // The window empties its bytes and the pane for a new download.
    f.received.clear();
    f.pane.clear();
    QVERIFY(f.view.isEmpty());
    QCOMPARE(f.pane.pendingBytes(), qint64(0));
    QVERIFY(!f.pane.isTicking());
    // A new download starts a new run.
    f.arrive("ab");
    f.pane.showNext();
    QCOMPARE(f.view.toPlainText(), QString("ab"));
}

QTEST_MAIN(OutputPaneTest)
#include "tst_outputpane.moc"
