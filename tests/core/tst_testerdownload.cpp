// SPDX-License-Identifier: GPL-3.0-or-later
#include "downloadstore.h"
#include "ptytester.h"
#include "testerdownload.h"
#include "testerprotocol.h"
#include "winserialdeviceasync.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QThread>

#include <cerrno>
#include <functional>

using Outcome = TesterDownload::Outcome;

// How a download is brought to its end.
enum class Ending {
    Silence,           // the tester falls silent after its reply
    CancelBefore,      // cancel before any byte
    CancelAnnounced,   // cancel from the announcement of the first bytes
    CancelUnannounced, // cancel once the worker has read the reply, before it is announced
    HangUpBefore,      // the line drops before any byte
    HangUpAnnounced,   // the line drops at the announcement of the first bytes
    FirstByteLimit,    // nothing comes within the first-byte limit
};
Q_DECLARE_METATYPE(Ending)

// What of the reply the download ends with.
enum class Arrived { Nothing, Whole, Part };
Q_DECLARE_METATYPE(Arrived)

// One download session, end to end against a pseudo-terminal that plays the tester: each way a
// download can end, what it then holds, and what it kept.
class TesterDownloadTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void endings_data();
    void endings();
    void portNotOpened();
    void oneAfterAnother();
};

static const QByteArray Reply =
    "String,Voc,Isc,Result\r\nA1,41.7,9.12,PASS\r\nA2,40.9,9.05,FAIL\r\n";

static QByteArray commands()
{
    return QByteArray(TesterProtocol::RemoteCommand) + TesterProtocol::ReadMemoryCommand;
}

static QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Waits, without letting the event loop deliver the worker's announcements, until the worker
// has read count bytes.
static bool waitUntilRead(const TesterDownload &download, qint64 count)
{
    const QDeadlineTimer deadline(10000);
    while (download.device()->bytesAvailable() < count && !deadline.hasExpired())
        QThread::msleep(1);
    return download.device()->bytesAvailable() >= count;
}

void TesterDownloadTest::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void TesterDownloadTest::endings_data()
{
    QTest::addColumn<Ending>("ending");
    QTest::addColumn<bool>("keeping");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<Arrived>("arrived");

    QTest::newRow("silence after the reply")
        << Ending::Silence << true << Outcome::Complete << Arrived::Whole;
    QTest::newRow("silence after the reply, keeping off")
        << Ending::Silence << false << Outcome::Complete << Arrived::Whole;
    QTest::newRow("cancel before any data")
        << Ending::CancelBefore << true << Outcome::Cancelled << Arrived::Nothing;
    QTest::newRow("cancel at the first announcement")
        << Ending::CancelAnnounced << true << Outcome::Cancelled << Arrived::Part;
    QTest::newRow("cancel with the reply read but not announced")
        << Ending::CancelUnannounced << true << Outcome::Cancelled << Arrived::Whole;
    QTest::newRow("line lost before any data")
        << Ending::HangUpBefore << true << Outcome::LineLost << Arrived::Nothing;
    QTest::newRow("line lost at the first announcement")
        << Ending::HangUpAnnounced << true << Outcome::LineLost << Arrived::Part;
    QTest::newRow("nothing within the first-byte limit")
        << Ending::FirstByteLimit << true << Outcome::NoData << Arrived::Nothing;
}

void TesterDownloadTest::endings()
{
    QFETCH(Ending, ending);
    QFETCH(bool, keeping);
    QFETCH(Outcome, outcome);
    QFETCH(Arrived, arrived);

    PtyTester tester;
    QVERIFY2(tester.isOpen(), qPrintable(tester.errorString()));
    TesterDownload download;
    download.setKeeping(keeping);
    if (ending == Ending::FirstByteLimit)
        download.setFirstByteLimit(300);
    QSignalSpy finished(&download, &TesterDownload::finished);
    QSignalSpy received(&download, &TesterDownload::received);
    const QStringList keptBefore = DownloadStore().recent(1000);

    QVERIFY(download.start(tester.slavePath()));
    QVERIFY(download.isRunning());
    QCOMPARE(download.outcome(), Outcome::None);
    QPointer<Cv::WinSerialDeviceAsync> device = download.device();
    QVERIFY(device);
    QCOMPARE(device->parent(), &download);
    QVERIFY(tester.waitForReceived(commands(), 10000));
    QCOMPARE(tester.received(), commands());

    // Ended from inside the announcement, while the device is emitting: it must outlive that.
    const auto atFirstBytes = [&](const std::function<void()> &end) {
        connect(&download, &TesterDownload::received, this, [&download, end] {
            if (!download.data().isEmpty() && download.isRunning())
                end();
        });
    };
    switch (ending) {
    case Ending::Silence:
    case Ending::FirstByteLimit:
        if (ending == Ending::Silence)
            QVERIFY(tester.send(Reply));
        break;
    case Ending::CancelBefore:
        download.cancel();
        break;
    case Ending::CancelAnnounced:
        atFirstBytes([&download] { download.cancel(); });
        QVERIFY(tester.send(Reply));
        break;
    case Ending::CancelUnannounced:
        QVERIFY(tester.send(Reply));
        QVERIFY(waitUntilRead(download, Reply.size()));
        download.cancel();
        break;
    case Ending::HangUpBefore:
        tester.hangUp();
        break;
    case Ending::HangUpAnnounced:
        atFirstBytes([&tester] { tester.hangUp(); });
        QVERIFY(tester.send(Reply));
        break;
    }

    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 10000);
    QCOMPARE(finished.first().first().value<Outcome>(), outcome);
    QCOMPARE(download.outcome(), outcome);
    QVERIFY(!download.isRunning());
    QVERIFY(download.device() == nullptr);
    // Closed at once; deleted at once, or once control is back in the event loop.
    QTRY_VERIFY_WITH_TIMEOUT(device.isNull(), 10000);

    const QByteArray data = download.data();
    switch (arrived) {
    case Arrived::Nothing:
        QVERIFY(data.isEmpty());
        break;
    case Arrived::Whole:
        QCOMPARE(data, Reply);
        break;
    case Arrived::Part:
        QVERIFY(!data.isEmpty());
        QVERIFY2(Reply.startsWith(data), data.constData());
        break;
    }
    // Every byte was announced, the drained ones too, and the last count is the whole.
    if (!data.isEmpty()) {
        QVERIFY(!received.isEmpty());
        QCOMPARE(received.last().first().toLongLong(), qint64(data.size()));
    }

    // A reply with bytes is kept the moment it ends, unchanged; nothing else is.
    const QStringList keptAfter = DownloadStore().recent(1000);
    if (keeping && !data.isEmpty()) {
        QCOMPARE(keptAfter.size(), keptBefore.size() + 1);
        QCOMPARE(download.keptPath(), keptAfter.first());
        QCOMPARE(contents(download.keptPath()), data);
        QVERIFY(download.keepError().isEmpty());
    } else {
        QCOMPARE(keptAfter, keptBefore);
        QVERIFY(download.keptPath().isEmpty());
    }

    // The end is told once; a cancel afterwards changes nothing.
    download.cancel();
    QTest::qWait(100);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(download.outcome(), outcome);
}

void TesterDownloadTest::portNotOpened()
{
    TesterDownload download;
    QSignalSpy finished(&download, &TesterDownload::finished);
    QVERIFY(!download.start(QStringLiteral("/nonexistent/ttyUSB9")));
    QCOMPARE(download.outcome(), Outcome::OpenFailed);
    QCOMPARE(download.openedPath(), QStringLiteral("/nonexistent/ttyUSB9"));
    QCOMPARE(download.openErrorCode(), ENOENT);
    QVERIFY(!download.isRunning());
    QVERIFY(download.findChild<Cv::WinSerialDeviceAsync *>() == nullptr);
    QTest::qWait(100);
    QCOMPARE(finished.count(), 0);
}

// A session runs one download after the other; a failed open leaves the last one's bytes.
void TesterDownloadTest::oneAfterAnother()
{
    PtyTester tester;
    QVERIFY2(tester.isOpen(), qPrintable(tester.errorString()));
    TesterDownload download;
    download.setKeeping(false);
    QSignalSpy finished(&download, &TesterDownload::finished);

    QVERIFY(download.start(tester.slavePath()));
    QVERIFY(!download.start(tester.slavePath()));
    QVERIFY(tester.waitForReceived(commands(), 10000));
    QVERIFY(tester.send(Reply));
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 10000);
    QCOMPARE(download.data(), Reply);

    QVERIFY(!download.start(QStringLiteral("/nonexistent/ttyUSB9")));
    QCOMPARE(download.data(), Reply);

    tester.clearReceived();
    QVERIFY(download.start(tester.slavePath()));
    QVERIFY(download.data().isEmpty());
    QCOMPARE(download.outcome(), Outcome::None);
    QVERIFY(tester.waitForReceived(commands(), 10000));
    const QByteArray second = "B1,38.2,8.97,PASS\r\n";
    QVERIFY(tester.send(second));
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, 10000);
    QCOMPARE(download.outcome(), Outcome::Complete);
    QCOMPARE(download.data(), second);
}

QTEST_GUILESS_MAIN(TesterDownloadTest)
#include "tst_testerdownload.moc"
