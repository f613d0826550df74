#include "downloadstore.h"
#include "settingskeys.h"
#include "windowharness.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QSettings>
#include <QStatusBar>
#include <QTest>
#include <QUrl>

#include <QMenu>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>

namespace {

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

} // namespace

// Catches what the window asks the desktop to open.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> urls;

public slots:
    void open(const QUrl &url) { urls.append(url); }
};

// Saving a download: plain and German .csv files, the question asked once, failures that
// must never look like success, and opening the saved file.
class SaveFileTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void textFileIsByteExactWithoutQuestion();
    void firstCsvSaveAsksOnce_data();
    void firstCsvSaveAsksOnce();
    void everySaveConvertsOnce();
    void cancelledDialog();
    void unwritableTarget();
    void failingWriteKeepsExistingFile();
    void openHandsSavedFileToDesktop();
    void keptDownloadsMenu();

private:
    void save(WindowHarness &harness, const QString &path, int answer = -1);

    QTemporaryDir emptySysfs;
    QTemporaryDir files;
    UrlCatcher catcher;
};

const QByteArray Reply = "1.5,2.25\r\n";

void SaveFileTest::initTestCase()
{
    initWindowTests(emptySysfs.path());
    QDesktopServices::setUrlHandler("file", &catcher, "open");
}

void SaveFileTest::cleanupTestCase()
{
    QDesktopServices::unsetUrlHandler("file");
}

void SaveFileTest::init()
{
    QSettings().clear();
    catcher.urls.clear();
}

// Clicks Save, names the file and answers the conversion question when one is expected.
void SaveFileTest::save(WindowHarness &harness, const QString &path, int answer)
{
    harness.answerer.clear();
    harness.answerer.expect(ModalAnswerer::saveAs(path));
    if (answer >= 0)
        harness.answerer.expect(ModalAnswerer::clickMessageBox(answer));
    QTest::mouseClick(harness.child<QPushButton>("saveBtn"), Qt::LeftButton);
    QCOMPARE(harness.answerer.pending(), 0);
}

void SaveFileTest::textFileIsByteExactWithoutQuestion()
{
    WindowHarness harness;
    const QByteArray reply("Date,Voc\r\n12.05.2026,41.7\r\n\0\x80\xfe", 30);
    QVERIFY(harness.downloadReply(reply, ModalAnswerer::cancelFileDialog()));

    const QString path = files.filePath("plain.txt");
    save(harness, path);
    QCOMPARE(harness.answerer.seen().size(), 1);
    QCOMPARE(contents(path), reply);
    QVERIFY(!QSettings().contains(SettingsKeys::ConvertData));
    QCOMPARE(QSettings().value(SettingsKeys::DeviceLastSavedFilePath).toString(), path);
    QCOMPARE(harness.window->statusBar()->currentMessage(), QString("File successfully saved"));
    QVERIFY(harness.child<QPushButton>("openBtn")->isVisible());
}

void SaveFileTest::firstCsvSaveAsksOnce_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("yes") << int(QMessageBox::Yes) << QByteArray("1,5;2,25\r\n");
    QTest::newRow("no") << int(QMessageBox::No) << Reply;
}

void SaveFileTest::firstCsvSaveAsksOnce()
{
    QFETCH(int, answer);
    QFETCH(QByteArray, expected);

    WindowHarness harness;
    QVERIFY(harness.downloadReply(Reply, ModalAnswerer::cancelFileDialog()));

    const QString first = files.filePath(QString("first-%1.csv").arg(answer));
    save(harness, first, answer);
    QCOMPARE(harness.answerer.seen().size(), 2);
    const ModalAnswerer::Seen question = harness.answerer.seen().at(1);
    QCOMPARE(question.text, QString("Would you like to convert the data to German format?"));
    QCOMPARE(question.informativeText,
             QString("Decimal points will be replaced by commas and the commas separating "
                     "fields will be replaced by semi-colons."));
    QCOMPARE(question.icon, int(QMessageBox::Question));
    QCOMPARE(contents(first), expected);
    QCOMPARE(QSettings().value(SettingsKeys::ConvertData).toBool(), answer == QMessageBox::Yes);

    // The answer stands: a second save does not ask again. Capitals count as .csv.
    const QString second = files.filePath(QString("SECOND-%1.CSV").arg(answer));
    save(harness, second);
    QCOMPARE(harness.answerer.seen().size(), 1);
    QCOMPARE(contents(second), expected);
}

void SaveFileTest::everySaveConvertsOnce()
{
    QSettings().setValue(SettingsKeys::ConvertData, true);
    WindowHarness harness;
    QVERIFY(harness.downloadReply(Reply, ModalAnswerer::cancelFileDialog()));

    for (const char *name : {"once-a.csv", "once-b.csv"}) {
        const QString path = files.filePath(name);
        save(harness, path);
        QCOMPARE(contents(path), QByteArray("1,5;2,25\r\n"));
    }
    QCOMPARE(harness.window->downloadedData(), Reply);
}

void SaveFileTest::cancelledDialog()
{
    WindowHarness harness;
    QVERIFY(harness.downloadReply(Reply, ModalAnswerer::cancelFileDialog()));
    QVERIFY(!QSettings().contains(SettingsKeys::DeviceLastSavedFilePath));

    const QString path = files.filePath("kept.txt");
    save(harness, path);
    QCOMPARE(QSettings().value(SettingsKeys::DeviceLastSavedFilePath).toString(), path);

    // A cancelled dialog writes nothing, changes no setting and forgets the last path.
    harness.answerer.clear();
    harness.answerer.expect(ModalAnswerer::cancelFileDialog());
    QTest::mouseClick(harness.child<QPushButton>("saveBtn"), Qt::LeftButton);
    QCOMPARE(harness.answerer.pending(), 0);
    QCOMPARE(QSettings().value(SettingsKeys::DeviceLastSavedFilePath).toString(), path);
    QVERIFY(!QSettings().contains(SettingsKeys::ConvertData));
    QVERIFY(harness.child<QPushButton>("saveBtn")->isVisible());

    // Open then hands an empty path to the desktop, which opens nothing, not the earlier file.
    QTest::mouseClick(harness.child<QPushButton>("openBtn"), Qt::LeftButton);
    QCoreApplication::processEvents();
    QVERIFY(catcher.urls.isEmpty());
}

void SaveFileTest::unwritableTarget()
{
    QSettings().setValue(SettingsKeys::DeviceLastSavedFilePath, "/earlier/results.txt");
    WindowHarness harness;
    QVERIFY(harness.downloadReply(Reply, ModalAnswerer::cancelFileDialog()));

    // The folder disappears while the dialog is open, as a removed USB stick would.
    const QString folder = files.filePath("vanishing");
    const QString path = folder + "/results.txt";
    QVERIFY(QDir().mkpath(folder));
    harness.answerer.clear();
    harness.answerer.expect([folder, path](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        if (!dialog) {
            modal->close();
            return;
        }
        ModalAnswerer::chooseFile(dialog, path);
        QDir(folder).removeRecursively();
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });
    harness.answerer.expect(ModalAnswerer::clickMessageBox(QMessageBox::Ok));
    QTest::mouseClick(harness.child<QPushButton>("saveBtn"), Qt::LeftButton);

    QCOMPARE(harness.answerer.seen().size(), 2);
    const ModalAnswerer::Seen box = harness.answerer.seen().at(1);
    QCOMPARE(box.text, QString("Error opening \"%1\" for writing. Is it open already or read "
                               "only?").arg(path));
    QCOMPARE(box.informativeText, QString::fromLocal8Bit(strerror(ENOENT)));
    QCOMPARE(box.icon, int(QMessageBox::Warning));
    QCOMPARE(QSettings().value(SettingsKeys::DeviceLastSavedFilePath).toString(),
             QString("/earlier/results.txt"));
    // The status bar says where the unsaved download is.
    QCOMPARE(harness.window->statusBar()->currentMessage(),
             QString("The download is kept in %1").arg(harness.window->keptDownloadPath()));
    QCOMPARE(contents(harness.window->keptDownloadPath()), Reply);
}

void SaveFileTest::failingWriteKeepsExistingFile()
{
    const QString path = files.filePath("existing.txt");
    const QByteArray previous = "the previous, complete download\r\n";
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(previous);
    }

    WindowHarness harness;
    QByteArray large;
    while (large.size() < 64 * 1024)
        large += "A1,41.7,9.12,>999,PASS\r\n";
    QVERIFY(harness.downloadReply(large, ModalAnswerer::cancelFileDialog()));

    // A file-size limit makes the disk look full to this process.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit lowered = saved;
    lowered.rlim_cur = 8 * 1024;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &lowered), 0);

    harness.answerer.clear();
    harness.answerer.expect(ModalAnswerer::saveAs(path));
    // Replacing an existing file is confirmed first.
    harness.answerer.expect(ModalAnswerer::clickMessageBox(QMessageBox::Yes));
    harness.answerer.expect(ModalAnswerer::clickMessageBox(QMessageBox::Ok));
    QTest::mouseClick(harness.child<QPushButton>("saveBtn"), Qt::LeftButton);

    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    QCOMPARE(harness.answerer.seen().size(), 3);
    QVERIFY(harness.answerer.seen().at(2).text.startsWith("Error opening"));
    // The system's own reason, not a guess.
    QCOMPARE(harness.answerer.seen().at(2).informativeText,
             QString::fromLocal8Bit(strerror(EFBIG)));
    QCOMPARE(contents(path), previous);
    QVERIFY(!QSettings().contains(SettingsKeys::DeviceLastSavedFilePath));
    QCOMPARE(harness.window->downloadedData(), large);
}

void SaveFileTest::openHandsSavedFileToDesktop()
{
    WindowHarness harness;
    QVERIFY(harness.downloadReply(Reply, ModalAnswerer::cancelFileDialog()));
    const QString path = files.filePath("opened.txt");
    save(harness, path);

    QTest::mouseClick(harness.child<QPushButton>("openBtn"), Qt::LeftButton);
    QTRY_COMPARE(catcher.urls.size(), 1);
    QCOMPARE(catcher.urls.first(), QUrl::fromLocalFile(path));
}

void SaveFileTest::keptDownloadsMenu()
{
    WindowHarness harness;
    const QByteArray older("older\r\n");
    QVERIFY(harness.downloadReply(older, ModalAnswerer::cancelFileDialog()));
    const QString olderKept = harness.window->keptDownloadPath();
    QVERIFY(harness.downloadReply(Reply, ModalAnswerer::cancelFileDialog()));
    const QString newerKept = harness.window->keptDownloadPath();
    QVERIFY(olderKept != newerKept);

    auto *menu = harness.child<QMenu>("menuKeptDownloads");
    QVERIFY(menu);
    QMetaObject::invokeMethod(menu, "aboutToShow");
    QStringList entries;
    for (QAction *action : menu->actions()) {
        if (!action->isSeparator() && action->objectName() != "actionShowAllDownloads")
            entries << action->text();
    }
    QVERIFY(entries.size() >= 2);
    // Newest first, by file name.
    QCOMPARE(entries.mid(0, 2),
             (QStringList{QFileInfo(newerKept).fileName(), QFileInfo(olderKept).fileName()}));
    // Shown again, the menu lists each once.
    QMetaObject::invokeMethod(menu, "aboutToShow");
    QCOMPARE(menu->actions().size(), entries.size() + 2);

    // Taking the older one back makes it the window's data, ready to be saved.
    menu->actions().at(1)->trigger();
    QCOMPARE(harness.window->downloadedData(), older);
    QCOMPARE(harness.paneText(), QString("older\n"));
    QCOMPARE(harness.window->keptDownloadPath(), olderKept);
    QVERIFY(harness.child<QPushButton>("saveBtn")->isVisible());
    const QString path = files.filePath("from-kept.txt");
    save(harness, path);
    QCOMPARE(contents(path), older);

    // Show all downloads opens the store's folder.
    harness.child<QAction>("actionShowAllDownloads")->trigger();
    QCOMPARE(catcher.urls, QList<QUrl>{QUrl::fromLocalFile(DownloadStore::standardFolder())});
}

QTEST_MAIN(SaveFileTest)
#include "tst_savefile.moc"
