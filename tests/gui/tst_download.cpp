// SPDX-License-Identifier: GPL-3.0-or-later
#include "busyindicator.h"
#include "downloadstore.h"
#include "resulttableview.h"
#include "settingskeys.h"
#include "windowharness.h"
#include "winserialdeviceasync.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTest>

#include <fcntl.h>
#include <sys/file.h>
#include <termios.h>
#include <unistd.h>

// The exchange with the tester, end to end: the real window against a pseudo-terminal.
class DownloadTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sendsCommandsWithLineSettings();
    void replyEndsOnSilence();
    void keepsWaitingWithoutData();
    void cancelKeepsPartialReply();
    void unopenablePort_data();
    void unopenablePort();
    void downloadNeedsAListedPort();
    void startHint_data();
    void startHint();
    void lineLostMidReply();
    void lineLostBeforeReply();
    void closeDuringDownloadKeepsBytes();
    void storeIsTheWindowsApplicationData();
    void storeCannotKeep_data();
    void storeCannotKeep();

private:
    static void verifyIdle(WindowHarness &harness);
    // Empty temporary folder passed to initWindowTests; a member, so it lasts the whole run.
    QTemporaryDir emptySysfs;
};

// A file that cannot be opened yields a marker that no expected content equals, so the comparison
// fails visibly.
static QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// The Table tab's words about the shown data, once its table has been built.
static QString tableWords(WindowHarness &harness)
{
    // Waits up to 10 s for the table to finish building; a missing view or a timeout gives a
    // marker text instead of the labels.
    auto *view = harness.child<ResultTableView>("resultTable");
    if (!view || !QTest::qWaitFor([view] { return !view->isBuilding(); }, 10000))
        return QString("<not built>");
    return harness.child<QLabel>("tableSummaryLabel")->text() + QLatin1Char('\n') +
           harness.child<QLabel>("tableMessageLabel")->text();
}

// The window keeps every download in the store, names it in the status bar while it is not
// saved, and that file holds the bytes exactly.
static void verifyKept(WindowHarness &harness, const QByteArray &expected)
{
    const QString kept = harness.window->keptDownloadPath();
    // An empty path means nothing was kept.
    QVERIFY(!kept.isEmpty());
    // The newest entry in the store must be this file.
    QCOMPARE(DownloadStore().recent(1), QStringList{kept});
    QCOMPARE(contents(kept), expected);
    QCOMPARE(harness.window->statusBar()->currentMessage(),
             QString("The download is kept in %1").arg(kept));
}

void DownloadTest::initTestCase()
{
    // Done once for all tests, with the path of the empty temporary folder.
    initWindowTests(emptySysfs.path());
}

// After a download ends in any way, the window must be idle again: Download shown, Cancel hidden,
// port chooser and menu actions enabled, busy indicator hidden.
void DownloadTest::verifyIdle(WindowHarness &harness)
{
    QVERIFY(!harness.window->isDownloading());
    QVERIFY(harness.child<QPushButton>("downloadBtn")->isVisible());
    QVERIFY(!harness.child<QPushButton>("cancelBtn")->isVisible());
    QVERIFY(harness.child<QComboBox>("comPorts")->isEnabled());
    QVERIFY(harness.child<QAction>("actionRefreshPorts")->isEnabled());
    QVERIFY(harness.child<QAction>("actionChangeLanguage")->isEnabled());
    QVERIFY(!harness.window->findChild<BusyIndicator *>()->isVisible());
}

void DownloadTest::sendsCommandsWithLineSettings()
{
    WindowHarness harness;
    QVERIFY(harness.tester.isOpen());
    harness.clickDownload();

    // While downloading, Cancel replaces Download, and the port chooser and the actions that
    // refresh ports or change the language are disabled.
    QVERIFY(harness.window->isDownloading());
    QVERIFY(!harness.child<QPushButton>("downloadBtn")->isVisible());
    QVERIFY(harness.child<QPushButton>("cancelBtn")->isVisible());
    QVERIFY(!harness.child<QComboBox>("comPorts")->isEnabled());
    QVERIFY(!harness.child<QAction>("actionRefreshPorts")->isEnabled());
    QVERIFY(!harness.child<QAction>("actionChangeLanguage")->isEnabled());
    QVERIFY(harness.window->findChild<BusyIndicator *>()->isVisible());
    QCOMPARE(harness.window->statusBar()->currentMessage(),
             QString("Now initiate the download on the tester"));

    QVERIFY(harness.waitForCommands());
    // Remote mode first, then the request for all stored data, each command ending in CR LF.
    QCOMPARE(harness.tester.received(), QByteArray("SYST:REM\r\nMEM:DATA? ALL\r\n"));

    // The slave side shows the line as the window set it up: 9600 baud, 8 data bits, no parity,
    // one stop bit, no hardware or software flow control, and raw input without CR translation,
    // stripping, echo or line editing.
    termios line{};
    QVERIFY(harness.tester.slaveTermios(&line));
    QCOMPARE(cfgetispeed(&line), speed_t(B9600));
    QCOMPARE(cfgetospeed(&line), speed_t(B9600));
    QCOMPARE(line.c_cflag & CSIZE, tcflag_t(CS8));
    QCOMPARE(line.c_cflag & (PARENB | CSTOPB | CRTSCTS), tcflag_t(0));
    QCOMPARE(line.c_iflag & (IXON | IXOFF | ICRNL | ISTRIP), tcflag_t(0));
    QCOMPARE(line.c_lflag & (ICANON | ECHO), tcflag_t(0));

    // Cancel before any data returns to idle.
    harness.clickCancel();
    verifyIdle(harness);
}

void DownloadTest::replyEndsOnSilence()
{
    // Long enough for several reads of at most 1024 bytes, with a CR LF pair across the
    // first read's end when the whole reply is waiting at once.
    QByteArray reply = "String,Voc,Isc,Riso,Result\r\n";
    // Padding fills the reply to 1022 bytes; "x\r\n" then puts the CR at index 1023, the last byte
    // of a 1024-byte read, and its LF at the start of the next.
    while (reply.size() < 1022)
        reply += "A1,41.7,9.12,>999,PASS\r\n";
    reply.truncate(1022);
    reply += "x\r\nB2,40.9,9.05,550,PASS\r\n";
    // Sixty more rows make the reply span several reads.
    for (int i = 0; i < 60; ++i)
        reply += "C" + QByteArray::number(i) + ",38.2,8.97,220,FAIL\r\n";

    WindowHarness harness;
    // The save dialog that follows a complete reply is cancelled, so the data stays unsaved.
    QVERIFY(harness.downloadReply(reply, ModalAnswerer::cancelFileDialog()));

    QCOMPARE(harness.answerer.seen().size(), 1);
    QCOMPARE(harness.answerer.seen().first().className, QString("QFileDialog"));
    QCOMPARE(harness.window->downloadedData(), reply);
    // The pane shows the reply as text with every CR removed.
    QCOMPARE(harness.paneText(), QString::fromLatin1(QByteArray(reply).replace("\r", "")));
    verifyIdle(harness);
    // Not saved: no file holds it for Open.
    QVERIFY(!harness.child<QPushButton>("openBtn")->isVisible());
    QVERIFY(harness.child<QPushButton>("saveBtn")->isVisible());
    verifyKept(harness, reply);
    // A complete download leaves table words that say nothing about how the download ended, unlike
    // a cancelled or lost one.
    QVERIFY(!tableWords(harness).contains("download"));
}

void DownloadTest::keepsWaitingWithoutData()
{
    WindowHarness harness;
    harness.clickDownload();
    QVERIFY(harness.waitForCommands());
    // With no data the device keeps reporting read time-outs; six of them within 20 s must neither
    // end the download nor open a dialog.
    QSignalSpy timeOuts(harness.device(), &Cv::WinSerialDeviceAsync::readTimeOut);
    QTRY_VERIFY_WITH_TIMEOUT(timeOuts.count() >= 6, 20000);
    QVERIFY(harness.window->isDownloading());
    QCOMPARE(harness.answerer.seen().size(), 0);

    harness.clickCancel();
    verifyIdle(harness);
    QVERIFY(!harness.child<QPushButton>("openBtn")->isVisible());
    QVERIFY(!harness.child<QPushButton>("saveBtn")->isVisible());
}

void DownloadTest::cancelKeepsPartialReply()
{
    WindowHarness harness;
    harness.clickDownload();
    QVERIFY(harness.waitForCommands());

    // Cancel is to be clicked as soon as the first bytes arrive, so only the partial rows are
    // taken.
    harness.cancelAtFirstBytes();
    const QByteArray partial = "String,Voc\r\nA1,41.7\r\n";
    QVERIFY(harness.tester.send(partial));

    // A cancelled download opens no save dialog; its bytes are kept, shown without CR and marked
    // cancelled in the table.
    QTRY_VERIFY_WITH_TIMEOUT(!harness.window->isDownloading(), 10000);
    QCOMPARE(harness.answerer.seen().size(), 0);
    QCOMPARE(harness.window->downloadedData(), partial);
    QCOMPARE(harness.paneText(), QString("String,Voc\nA1,41.7\n"));
    QVERIFY(harness.child<QPushButton>("saveBtn")->isVisible());
    QVERIFY(!harness.child<QPushButton>("openBtn")->isVisible());
    verifyKept(harness, partial);
    QVERIFY2(tableWords(harness).contains("cancelled"), qPrintable(tableWords(harness)));

    // What arrived can still be saved.
    QTemporaryDir dir;
    const QString path = dir.filePath("partial.txt");
    // Save opens a file dialog that is given the path and accepted; the file must hold exactly the
    // partial bytes.
    harness.answerer.expect(ModalAnswerer::saveAs(path));
    QTest::mouseClick(harness.child<QPushButton>("saveBtn"), Qt::LeftButton);
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), partial);
}

// Two ways the port fails to open: a path that does not exist, and the tester's line locked by
// another open file.
void DownloadTest::unopenablePort_data()
{
    QTest::addColumn<QString>("port");
    QTest::addColumn<bool>("holdTester");
    QTest::addColumn<QString>("reasonContains");
    QTest::addColumn<QString>("headline");

    const QString checkDevice("Failed to connect. Please check the device is connected and "
                              "switched on");
    // A missing port gets the advice to check the device; a locked one only the short headline.
    QTest::newRow("missing path") << QString("/dev/lumadex-no-such-port") << false
                                  << QString("is not there") << checkDevice;
    // Checking the cable does not free a port that another program holds.
    QTest::newRow("held by another program")
        << QString() << true << QString("another program") << QString("Failed to connect.");
}

void DownloadTest::unopenablePort()
{
    QFETCH(QString, port);
    QFETCH(bool, holdTester);
    QFETCH(QString, reasonContains);
    QFETCH(QString, headline);

    WindowHarness harness;
    // A first download leaves data behind, which a failed attempt must leave alone.
    const QByteArray previous("A1,41.7\r\n");
    // A first download is completed and its save dialog cancelled; clear() then drops its record,
    // so only the failure box is counted.
    QVERIFY(harness.downloadReply(previous, ModalAnswerer::cancelFileDialog()));
    harness.answerer.clear();
    const QStringList kept = DownloadStore().recent(100);

    // -1 means no holder was opened.
    int holder = -1;
    if (holdTester) {
        port = harness.tester.slavePath();
        // Opens the slave side itself and takes an exclusive non-blocking flock on it, which the
        // window's own open must then fail on.
        holder = ::open(qPrintable(port), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        QVERIFY(holder >= 0);
        QCOMPARE(::flock(holder, LOCK_EX | LOCK_NB), 0);
    }
    harness.choosePort(port);
    harness.answerer.expect(ModalAnswerer::clickMessageBox(QMessageBox::Ok));
    harness.clickDownload();
    // Closed only after the Download click has returned, by which time the failure box has been
    // answered, so the lock holds for the whole attempt.
    if (holder >= 0)
        ::close(holder);

    QCOMPARE(harness.answerer.seen().size(), 1);
    const ModalAnswerer::Seen box = harness.answerer.seen().first();
    QCOMPARE(box.className, QString("QMessageBox"));
    QCOMPARE(box.text, headline);
    QVERIFY2(box.informativeText.contains(reasonContains), qPrintable(box.informativeText));
    // The reason must also name the port that failed.
    if (!port.isEmpty())
        QVERIFY2(box.informativeText.contains(port), qPrintable(box.informativeText));
    QCOMPARE(box.icon, int(QMessageBox::Warning));
    // The box has no title of its own.
    QVERIFY(box.title.isEmpty());

    verifyIdle(harness);
    QCOMPARE(harness.window->downloadedData(), previous);
    QCOMPARE(harness.paneText(), QString("A1,41.7\n"));
    QVERIFY(harness.child<QPushButton>("saveBtn")->isVisible());
    // The status bar still says where the previous download is kept.
    QCOMPARE(harness.window->statusBar()->currentMessage(),
             QString("The download is kept in %1").arg(harness.window->keptDownloadPath()));
    // Nothing new was kept, and the previous download is kept once.
    QCOMPARE(DownloadStore().recent(100), kept);
    // And that file still holds the previous bytes.
    QCOMPARE(contents(harness.window->keptDownloadPath()), previous);
}

void DownloadTest::downloadNeedsAListedPort()
{
    WindowHarness harness;
    auto *download = harness.child<QPushButton>("downloadBtn");
    auto *ports = harness.child<QComboBox>("comPorts");
    QVERIFY(download->isEnabled());

    // The adapter unplugged: nothing to download from, and the chooser says what to do.
    harness.choosePort(QString());
    // With no port chosen, Download is disabled and the chooser's placeholder says what to do.
    QVERIFY(!download->isEnabled());
    QCOMPARE(ports->placeholderText(),
             QString("No adapter found \u2014 plug in the tester's USB cable"));
    QTest::mouseClick(download, Qt::LeftButton);
    // Clicking the disabled button opens nothing within 300 ms and starts no download.
    QVERIFY(!QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }, 300));
    QVERIFY(!harness.window->isDownloading());
    QVERIFY(download->isVisible());
    QVERIFY(harness.answerer.seen().isEmpty());

    // Plugged in again.
    harness.choosePort(harness.tester.slavePath());
    QVERIFY(download->isEnabled());
    // Choosing the line again enables Download, and a download goes through.
    QVERIFY(harness.downloadReply("A1,41.7\r\n", ModalAnswerer::cancelFileDialog()));
}

// The status bar's first message depends on whether a port was stored before the window was built.
void DownloadTest::startHint_data()
{
    QTest::addColumn<bool>("portStored");
    QTest::addColumn<QString>("hint");

    QTest::newRow("no port listed")
        << false << QString("Please select a port and connect your device");
    QTest::newRow("port chosen before")
        << true << QString("Connect your device, then click Download");
}

void DownloadTest::startHint()
{
    QFETCH(bool, portStored);
    QFETCH(QString, hint);

    PtyTester tester;
    // The setting is removed before the window reads it and again right after, so no row leaves a
    // stored port behind.
    QSettings().remove(SettingsKeys::DevicePortName);
    if (portStored)
        QSettings().setValue(SettingsKeys::DevicePortName, tester.slavePath());
    MainWindow window;
    QSettings().remove(SettingsKeys::DevicePortName);
    QCOMPARE(window.statusBar()->currentMessage(), hint);
    // Download starts enabled only in the row with a stored port.
    QCOMPARE(window.findChild<QPushButton *>("downloadBtn")->isEnabled(), portStored);
}

void DownloadTest::lineLostMidReply()
{
    WindowHarness harness;
    // Two handlers queued in order: OK for the lost-line warning, then cancel for the save dialog
    // that follows it.
    harness.answerer.expect(ModalAnswerer::clickMessageBox(QMessageBox::Ok));
    harness.answerer.expect(ModalAnswerer::cancelFileDialog());
    harness.clickDownload();
    QVERIFY(harness.waitForCommands());

    // Unplugged right after the first bytes reached the window: a hang-up discards what
    // is still in the line's buffers, as pulling the adapter does.
    PtyTester *tester = &harness.tester;
    // Hangs up on the first readyRead, right after the window has received bytes; the window is
    // the context object, so the connection goes with it.
    connect(harness.device(), &QIODevice::readyRead, harness.window.get(),
            [tester] { tester->hangUp(); });
    const QByteArray partial = "String,Voc\r\nA1,41.7\r\nA2,4";
    QVERIFY(harness.tester.send(partial));

    // Both dialogs answered first, then the download over.
    QTRY_VERIFY_WITH_TIMEOUT(harness.answerer.pending() == 0, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!harness.window->isDownloading(), 10000);
    QCOMPARE(harness.answerer.seen().size(), 2);
    const ModalAnswerer::Seen lost = harness.answerer.seen().at(0);
    QCOMPARE(lost.text, QString("The connection to the tester was lost."));
    QCOMPARE(lost.informativeText, QString("The data received so far may be incomplete."));
    QCOMPARE(lost.icon, int(QMessageBox::Warning));
    QCOMPARE(harness.answerer.seen().at(1).className, QString("QFileDialog"));
    QVERIFY(!harness.window->downloadedData().isEmpty());
    // Whatever the hang-up discarded, the window holds a non-empty prefix of what was sent.
    QVERIFY(partial.startsWith(harness.window->downloadedData()));
    verifyIdle(harness);
    QVERIFY(harness.child<QPushButton>("saveBtn")->isVisible());
    QVERIFY(!harness.child<QPushButton>("openBtn")->isVisible());
    QVERIFY2(tableWords(harness).contains("lost during the download"),
             qPrintable(tableWords(harness)));
}

void DownloadTest::lineLostBeforeReply()
{
    WindowHarness harness;
    harness.answerer.expect(ModalAnswerer::clickMessageBox(QMessageBox::Ok));
    harness.clickDownload();
    QVERIFY(harness.waitForCommands());
    // Hang-up before any data: one warning and nothing to save.
    harness.tester.hangUp();

    QTRY_VERIFY_WITH_TIMEOUT(!harness.window->isDownloading(), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(harness.answerer.seen().size(), 1, 10000);
    QCOMPARE(harness.answerer.seen().first().text,
             QString("The connection to the tester was lost."));
    verifyIdle(harness);
    QVERIFY(harness.window->downloadedData().isEmpty());
    QVERIFY(!harness.child<QPushButton>("saveBtn")->isVisible());
    // No save dialog follows a download that brought nothing.
    QVERIFY(!QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }, 300));
    QCOMPARE(harness.answerer.seen().size(), 1);
}

void DownloadTest::closeDuringDownloadKeepsBytes()
{
    // Up to five attempts, since a stall can end the download before the close reaches the window;
    // such an attempt is retried with a fresh harness.
    for (int attempt = 1; attempt <= 5; ++attempt) {
        WindowHarness harness;
        // Only when a stall let the line fall silent before the close: then the download was
        // complete and its save dialog opened.
        harness.answerer.expect(ModalAnswerer::cancelFileDialog());
        harness.clickDownload();
        QVERIFY(harness.waitForCommands());
        const QStringList before = DownloadStore().recent(100);

        // Closed as soon as the first bytes have come, while the tester may still send.
        MainWindow *window = harness.window.get();
        connect(harness.device(), &QIODevice::readyRead, window,
                [window] { QMetaObject::invokeMethod(window, "close", Qt::QueuedConnection); });
        const QByteArray partial = "String,Voc\r\nA1,41.7\r\n";
        QVERIFY(harness.tester.send(partial));
        QTRY_VERIFY_WITH_TIMEOUT(!window->isDownloading(), 10000);
        if (!harness.answerer.seen().isEmpty()) {
            qInfo("attempt %d: a stall ended the download before the close; again", attempt);
            continue;
        }

        // It ended as on Cancel and asked nothing; what arrived is kept.
        QVERIFY(!window->isVisible());
        // Closing showed no dialog.
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        const QByteArray data = window->downloadedData();
        QVERIFY(!data.isEmpty() && partial.startsWith(data));
        const QStringList after = DownloadStore().recent(100);
        // Exactly one new file was kept; it is the newest and holds the bytes the window has.
        QCOMPARE(after.size(), before.size() + 1);
        QCOMPARE(after.first(), window->keptDownloadPath());
        QCOMPARE(contents(after.first()), data);
        QVERIFY2(tableWords(harness).contains("cancelled"), qPrintable(tableWords(harness)));
        return;
    }
    // Reached only when all five attempts met a stall.
    QFAIL("every attempt was disturbed by a stall");
}

void DownloadTest::storeIsTheWindowsApplicationData()
{
    // The command line keeps its downloads where the window lists them.
    QCOMPARE(DownloadStore::standardFolder(),
             QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/downloads");
}

void DownloadTest::storeCannotKeep_data()
{
    QTest::addColumn<bool>("temporaryWorks");

    QTest::newRow("kept in the temporary folder") << true;
    QTest::newRow("kept nowhere") << false;
}

void DownloadTest::storeCannotKeep()
{
    QFETCH(bool, temporaryWorks);

    // A plain file where the store's folder should be: no download can go there.
    const QString store = DownloadStore::standardFolder();
    // Whatever the store held is removed and a plain file of the same name is made in its parent,
    // so the folder cannot be created.
    QDir(store).removeRecursively();
    QVERIFY(QDir().mkpath(QFileInfo(store).path()));
    {
        QFile blocker(store);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    }
    QTemporaryDir temporary;
    QVERIFY(temporary.isValid());
    const QByteArray previousTemporary = qgetenv("TMPDIR");
    // TMPDIR points either at a working temporary folder or at a path below the blocking file,
    // where nothing can be created.
    qputenv("TMPDIR", QFile::encodeName(temporaryWorks ? temporary.path() : store + "/tmp"));

    WindowHarness harness;
    const QByteArray reply("A1,41.7\r\n");
    const bool downloaded = harness.downloadReply(reply, ModalAnswerer::cancelFileDialog());
    // The old TMPDIR is restored and the blocking file removed before the first check, since a
    // failing QVERIFY returns at once and would leave both behind.
    if (previousTemporary.isEmpty())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", previousTemporary);
    QFile::remove(store);
    QVERIFY(downloaded);

    const QString kept = harness.window->keptDownloadPath();
    const QString status = harness.window->statusBar()->currentMessage();
    // Either way the status bar starts by saying the store could not keep the download.
    QVERIFY2(status.startsWith(QString("The download could not be kept in %1").arg(store)),
             qPrintable(status));
    harness.answerer.clear();
    if (temporaryWorks) {
        // Named where it went, and closing asks nothing since a file holds it.
        QCOMPARE(QFileInfo(kept).path(), temporary.path());
        QCOMPARE(contents(kept), reply);
        QVERIFY2(status.endsWith(QString("it is kept in %1").arg(kept)), qPrintable(status));
        harness.window->close();
        QVERIFY(!harness.window->isVisible());
        QVERIFY(harness.answerer.seen().isEmpty());
        return;
    }

    // Kept nowhere: no path, and the status asks to save before quitting.
    QVERIFY(kept.isEmpty());
    QVERIFY2(status.endsWith("Save it before quitting."), qPrintable(status));
    // A new download asks first; No leaves the data as it is.
    harness.answerer.expect(ModalAnswerer::clickMessageBox(QMessageBox::No));
    harness.clickDownload();
    QCOMPARE(harness.answerer.pending(), 0);
    QCOMPARE(harness.answerer.seen().last().text,
             QString("Start a new download and lose the one shown?"));
    QVERIFY(!harness.window->isDownloading());
    QCOMPARE(harness.window->downloadedData(), reply);
    // So does closing: No keeps the window open, Yes closes it.
    harness.answerer.expect(ModalAnswerer::clickMessageBox(QMessageBox::No));
    harness.window->close();
    QCOMPARE(harness.answerer.pending(), 0);
    QCOMPARE(harness.answerer.seen().last().text, QString("Quit and lose the download?"));
    // No keeps the window open.
    QVERIFY(harness.window->isVisible());
    harness.answerer.expect(ModalAnswerer::clickMessageBox(QMessageBox::Yes));
    harness.window->close();
    QCOMPARE(harness.answerer.pending(), 0);
    QVERIFY(!harness.window->isVisible());
}

QTEST_MAIN(DownloadTest)
#include "tst_download.moc"
