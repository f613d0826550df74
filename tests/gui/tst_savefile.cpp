// SPDX-License-Identifier: GPL-3.0-or-later
#include "downloadstore.h"
#include "keptdownloadsmenu.h"
#include "savefilename.h"
#include "settingskeys.h"
#include "urlcatcher.h"
#include "windowharness.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpression>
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

// Reads a file back for comparison; a file that cannot be opened yields a marker that no expected
// reply equals, so a missing file fails the comparison instead of passing as empty.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

} // namespace

// Filled in by the tests with the saved path in native separators.
const QString SavedStatus = QStringLiteral("File successfully saved to %1");
// Expected whenever the reply's last byte is not a line feed; a reply ending in a lone carriage
// return counts as cut too.
const QString CutStatus =
    QStringLiteral("The reply did not end with a complete line; it may be incomplete.");

// Chooses the name filter at index in an open save dialog as a user does, through the type
// list, then types name.
static void chooseTypeAndName(QFileDialog *dialog, int index, const QString &name)
{
    // The type list of the widget-based file dialog; QVERIFY returns from this void helper on
    // failure, so the steps below never run on a null pointer.
    auto *types = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
    QVERIFY(types);
    // An index past the end would make the Down loop below spin forever.
    QVERIFY(index < types->count());
    // With focus, each arrow key moves the choice one entry as a user's would, so the dialog
    // reacts to the change. For example, current 0 and index 2 take two Down clicks.
    types->setFocus();
    while (types->currentIndex() < index)
        QTest::keyClick(types, Qt::Key_Down);
    while (types->currentIndex() > index)
        QTest::keyClick(types, Qt::Key_Up);
    // Only the name is entered here; each caller queues the dialog's accept itself.
    ModalAnswerer::chooseFile(dialog, name);
}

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
    void openOffersTheShownFile_data();
    void openOffersTheShownFile();
    void openWithoutApplicationWarns();
    void suffixRule_data();
    void suffixRule();
    void typeChosenWithoutSuffix_data();
    void typeChosenWithoutSuffix();
    void suffixAddedAfterDialogAsksBeforeReplacing_data();
    void suffixAddedAfterDialogAsksBeforeReplacing();
    void whereSaveDialogStarts_data();
    void whereSaveDialogStarts();
    void cutReplyHint_data();
    void cutReplyHint();
    void savedStatusSaysWhereAndHow_data();
    void savedStatusSaysWhereAndHow();
    void keptDownloadsMenu();

private:
    // An answer below zero means no conversion question is expected; otherwise it is the
    // QMessageBox button to click on it.
    void save(WindowHarness &harness, const QString &path, int answer = -1);

    // Empty temporary folder handed to initWindowTests; QTemporaryDir removes it when the test
    // object is destroyed.
    QTemporaryDir emptySysfs;
    // One folder shared by every test function and never emptied by init, so rows that save use
    // names of their own.
    QTemporaryDir files;
    // Registered as the handler for file URLs, so Open and Show all downloads land in its list
    // instead of a desktop application.
    UrlCatcher catcher;
};

// Decimal points and comma separators; the German conversion turns it into "1,5;2,25\r\n": points
// become commas, then the field commas become semicolons.
const QByteArray Reply = "1.5,2.25\r\n";

void SaveFileTest::initTestCase()
{
    initWindowTests(emptySysfs.path());
    // From here on, QDesktopServices::openUrl on a file URL calls the catcher's "open" slot.
    QDesktopServices::setUrlHandler("file", &catcher, "open");
}

void SaveFileTest::cleanupTestCase()
{
    QDesktopServices::unsetUrlHandler("file");
}

void SaveFileTest::init()
{
    // Settings start empty in every test, so checks with contains() see only what that test
    // stored.
    QSettings().clear();
    // Each test sees only the open requests it caused.
    catcher.urls.clear();
}

// Clicks Save, names the file and answers the conversion question when one is expected.
void SaveFileTest::save(WindowHarness &harness, const QString &path, int answer)
{
    // Drops earlier expectations and the list of seen modals, so seen() counts only this save's
    // dialogs.
    harness.answerer.clear();
    harness.answerer.expect(ModalAnswerer::saveAs(path));
    // Queued after the file dialog, the order in which the window shows them.
    if (answer >= 0)
        harness.answerer.expect(ModalAnswerer::clickMessageBox(answer));
    QTest::mouseClick(harness.child<QPushButton>("saveBtn"), Qt::LeftButton);
    // Once the click returns, every expected modal must have appeared and been answered.
    QCOMPARE(harness.answerer.pending(), 0);
}

void SaveFileTest::textFileIsByteExactWithoutQuestion()
{
    WindowHarness harness;
    // The explicit length of 30 keeps the embedded NUL and the high bytes: 10 for the header line,
    // 17 for the data line, 3 raw bytes.
    const QByteArray reply("Date,Voc\r\n12.05.2026,41.7\r\n\0\x80\xfe", 30);
    // The save dialog brought up by the download is cancelled, so the reply is only in the window
    // until Save is clicked.
    QVERIFY(harness.downloadReply(reply, ModalAnswerer::cancelFileDialog()));

    const QString path = files.filePath("plain.txt");
    save(harness, path);
    // Only the file dialog: a .txt name brings no conversion question.
    QCOMPARE(harness.answerer.seen().size(), 1);
    QCOMPARE(contents(path), reply);
    // No question was asked, so no answer is stored.
    QVERIFY(!QSettings().contains(SettingsKeys::ConvertData));
    QCOMPARE(QSettings().value(SettingsKeys::DeviceLastSavedFilePath).toString(), path);
    // The reply's last byte is no line feed.
    QCOMPARE(harness.window->statusBar()->currentMessage(), CutStatus);
    QVERIFY(harness.child<QPushButton>("openBtn")->isVisible());
}

void SaveFileTest::firstCsvSaveAsksOnce_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QByteArray>("expected");

    // Yes stores the German format, so the saved bytes are converted.
    QTest::newRow("yes") << int(QMessageBox::Yes) << QByteArray("1,5;2,25\r\n");
    QTest::newRow("no") << int(QMessageBox::No) << Reply;
}

void SaveFileTest::firstCsvSaveAsksOnce()
{
    QFETCH(int, answer);
    QFETCH(QByteArray, expected);

    WindowHarness harness;
    QVERIFY(harness.downloadReply(Reply, ModalAnswerer::cancelFileDialog()));

    // The answer's number in the name keeps the two rows from writing the same file.
    const QString first = files.filePath(QString("first-%1.csv").arg(answer));
    save(harness, first, answer);
    // The file dialog, then the conversion question.
    QCOMPARE(harness.answerer.seen().size(), 2);
    const ModalAnswerer::Seen question = harness.answerer.seen().at(1);
    QCOMPARE(question.text, QString("Would you like to convert the data to German format?"));
    QCOMPARE(question.informativeText,
             QString("Decimal points will be replaced by commas and the commas separating "
                     "fields will be replaced by semi-colons."));
    QCOMPARE(question.icon, int(QMessageBox::Question));
    QCOMPARE(contents(first), expected);
    // The answer is stored as a boolean, true only for Yes.
    QCOMPARE(QSettings().value(SettingsKeys::ConvertData).toBool(), answer == QMessageBox::Yes);
    // The answer can be changed at once, in any language.
    QVERIFY(harness.child<QMenu>("menuCountrySettings")->menuAction()->isVisible());
    QCOMPARE(harness.child<QAction>("actionConvertCsvData")->isChecked(),
             answer == QMessageBox::Yes);

    // The answer stands: a second save does not ask again. Capitals count as .csv.
    const QString second = files.filePath(QString("SECOND-%1.CSV").arg(answer));
    // No answer is passed, so a second question would stay unanswered and the seen count below
    // would be 2.
    save(harness, second);
    QCOMPARE(harness.answerer.seen().size(), 1);
    QCOMPARE(contents(second), expected);
}

void SaveFileTest::everySaveConvertsOnce()
{
    // Stored beforehand, so no save asks the question.
    QSettings().setValue(SettingsKeys::ConvertData, true);
    WindowHarness harness;
    QVERIFY(harness.downloadReply(Reply, ModalAnswerer::cancelFileDialog()));

    // Each save starts from the downloaded bytes; converting "1,5;2,25" again by the stated rule
    // would give "1;5;2;25", which the expected bytes rule out.
    for (const char *name : {"once-a.csv", "once-b.csv"}) {
        const QString path = files.filePath(name);
        save(harness, path);
        QCOMPARE(contents(path), QByteArray("1,5;2,25\r\n"));
    }
    // The window keeps the raw reply; conversion applies to the written file only.
    QCOMPARE(harness.window->downloadedData(), Reply);
}

void SaveFileTest::cancelledDialog()
{
    WindowHarness harness;
    QVERIFY(harness.downloadReply(Reply, ModalAnswerer::cancelFileDialog()));
    // No path is stored before the first save.
    QVERIFY(!QSettings().contains(SettingsKeys::DeviceLastSavedFilePath));

    const QString path = files.filePath("kept.txt");
    save(harness, path);
    // A successful save stores its path.
    QCOMPARE(QSettings().value(SettingsKeys::DeviceLastSavedFilePath).toString(), path);

    // A cancelled dialog writes nothing, changes no setting and forgets the last path.
    harness.answerer.clear();
    harness.answerer.expect(ModalAnswerer::cancelFileDialog());
    QTest::mouseClick(harness.child<QPushButton>("saveBtn"), Qt::LeftButton);
    QCOMPARE(harness.answerer.pending(), 0);
    // The cancel leaves the stored path as the earlier save set it.
    QCOMPARE(QSettings().value(SettingsKeys::DeviceLastSavedFilePath).toString(), path);
    QVERIFY(!QSettings().contains(SettingsKeys::ConvertData));
    // Save stays available, so the download can still be written.
    QVERIFY(harness.child<QPushButton>("saveBtn")->isVisible());

    // The file saved before still holds what the window shows: Open opens it.
    QTest::mouseClick(harness.child<QPushButton>("openBtn"), Qt::LeftButton);
    // QTRY waits for the handler call; exactly one URL, that of the earlier file, is expected.
    QTRY_COMPARE(catcher.urls, QList<QUrl>{QUrl::fromLocalFile(path)});
}

void SaveFileTest::unwritableTarget()
{
    // An earlier path that the failed save must leave in place.
    QSettings().setValue(SettingsKeys::DeviceLastSavedFilePath, "/earlier/results.txt");
    WindowHarness harness;
    QVERIFY(harness.downloadReply(Reply, ModalAnswerer::cancelFileDialog()));

    // The folder disappears while the dialog is open, as a removed USB stick would.
    const QString folder = files.filePath("vanishing");
    const QString path = folder + "/results.txt";
    // The folder exists while the dialog is open, so the dialog accepts a name in it.
    QVERIFY(QDir().mkpath(folder));
    harness.answerer.clear();
    // Any modal other than a file dialog is just closed, so a surprise does not block the test.
    harness.answerer.expect([folder, path](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        if (!dialog) {
            modal->close();
            return;
        }
        ModalAnswerer::chooseFile(dialog, path);
        // Removed after the name is chosen but before accept, so the window's write finds no
        // folder.
        QDir(folder).removeRecursively();
        // Queued, so accept runs in the dialog's own event loop after this handler returns.
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });
    // The warning box that reports the failure is closed with Ok.
    harness.answerer.expect(ModalAnswerer::clickMessageBox(QMessageBox::Ok));
    QTest::mouseClick(harness.child<QPushButton>("saveBtn"), Qt::LeftButton);

    QCOMPARE(harness.answerer.seen().size(), 2);
    const ModalAnswerer::Seen box = harness.answerer.seen().at(1);
    // The system's reason leads; the box then says which file was not written.
    QCOMPARE(box.text, QString::fromLocal8Bit(strerror(ENOENT)));
    QCOMPARE(box.informativeText, QString("The data was not saved to \"%1\". Choose another "
                                          "folder or name; the data stays in the window.")
                                      .arg(QDir::toNativeSeparators(path)));
    QCOMPARE(box.icon, int(QMessageBox::Warning));
    // A failed save leaves the last good path as it was.
    QCOMPARE(QSettings().value(SettingsKeys::DeviceLastSavedFilePath).toString(),
             QString("/earlier/results.txt"));
    // The status bar says where the unsaved download is.
    QCOMPARE(harness.window->statusBar()->currentMessage(),
             QString("The download is kept in %1").arg(harness.window->keptDownloadPath()));
    // The kept copy holds the downloaded bytes unchanged.
    QCOMPARE(contents(harness.window->keptDownloadPath()), Reply);
}

void SaveFileTest::failingWriteKeepsExistingFile()
{
    const QString path = files.filePath("existing.txt");
    const QByteArray previous = "the previous, complete download\r\n";
    {
        // The file is closed at the end of this scope, so its contents are on disk before the
        // window opens it.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(previous);
    }

    WindowHarness harness;
    QByteArray large;
    // Lines of 24 bytes until at least 64 KiB: 2731 lines, 65544 bytes, far over the 8 KiB limit
    // set below.
    while (large.size() < 64 * 1024)
        large += "A1,41.7,9.12,>999,PASS\r\n";
    QVERIFY(harness.downloadReply(large, ModalAnswerer::cancelFileDialog()));

    // A file-size limit makes the disk look full to this process.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    // The current limits are kept so they can be restored.
    rlimit saved{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit lowered = saved;
    // Only the soft limit is lowered, so setrlimit can raise it again afterwards.
    lowered.rlim_cur = 8 * 1024;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &lowered), 0);

    harness.answerer.clear();
    harness.answerer.expect(ModalAnswerer::saveAs(path));
    // Replacing an existing file is confirmed first.
    harness.answerer.expect(ModalAnswerer::clickMessageBox(QMessageBox::Yes));
    // The error box is closed with Ok.
    harness.answerer.expect(ModalAnswerer::clickMessageBox(QMessageBox::Ok));
    QTest::mouseClick(harness.child<QPushButton>("saveBtn"), Qt::LeftButton);

    // Restored right after the click and before any QCOMPARE can return early, so other tests
    // write without the limit.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    // File dialog, replace question, error box.
    QCOMPARE(harness.answerer.seen().size(), 3);
    // The system's own reason, not a guess, leads.
    QCOMPARE(harness.answerer.seen().at(2).text, QString::fromLocal8Bit(strerror(EFBIG)));
    QVERIFY(harness.answerer.seen().at(2).informativeText.contains(path));
    // The earlier file is whole after the failed write.
    QCOMPARE(contents(path), previous);
    // Nothing was saved, so no path is stored.
    QVERIFY(!QSettings().contains(SettingsKeys::DeviceLastSavedFilePath));
    // The window still holds the whole download.
    QCOMPARE(harness.window->downloadedData(), large);
}

void SaveFileTest::openHandsSavedFileToDesktop()
{
    WindowHarness harness;
    QVERIFY(harness.downloadReply(Reply, ModalAnswerer::cancelFileDialog()));
    const QString path = files.filePath("opened.txt");
    save(harness, path);

    QTest::mouseClick(harness.child<QPushButton>("openBtn"), Qt::LeftButton);
    // QTRY waits for the single handler call before its URL is read.
    QTRY_COMPARE(catcher.urls.size(), 1);
    QCOMPARE(catcher.urls.first(), QUrl::fromLocalFile(path));
}

void SaveFileTest::openOffersTheShownFile_data()
{
    // Steps after a first download whose save dialog was cancelled, and the file Open then
    // opens: "saved", "opened" or none.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("opens");
    QTest::addColumn<QString>("buttonText");

    // An empty file to open means Open must be hidden; the button texts carry "&" for their
    // keyboard shortcut.
    QTest::newRow("unsaved download") << QStringList{} << QString() << QString();
    QTest::newRow("saved") << QStringList{"save"} << QString("saved") << QString("&Open File");
    QTest::newRow("saved, then the save dialog cancelled")
        << QStringList{"save", "cancel save"} << QString("saved") << QString("&Open File");
    QTest::newRow("saved, then a cancelled download")
        << QStringList{"save", "cancelled download"} << QString() << QString();
    QTest::newRow("saved, then a port that fails to open")
        << QStringList{"save", "failing port"} << QString("saved") << QString("&Open File");
    QTest::newRow("opened .csv file")
        << QStringList{"open"} << QString("opened") << QString("&Open in Spreadsheet");
    QTest::newRow("opened, then a cancelled download")
        << QStringList{"open", "cancelled download"} << QString() << QString();
}

void SaveFileTest::openOffersTheShownFile()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, opens);
    QFETCH(QString, buttonText);

    // A name of each row's own: the save dialog would ask before replacing an earlier one.
    const QString saved = files.filePath(QString("shown-%1.txt").arg(QTest::currentDataTag()));
    // The same opened file for every row, rewritten each time with the reply.
    const QString opened = files.filePath("opened-results.csv");
    {
        QFile file(opened);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(Reply);
    }

    WindowHarness harness;
    QVERIFY(harness.downloadReply(Reply, ModalAnswerer::cancelFileDialog()));
    // Steps run in order; each starts with cleared expectations, and each must use up all of them.
    for (const QString &step : steps) {
        harness.answerer.clear();
        if (step == "save") {
            save(harness, saved);
        } else if (step == "cancel save") {
            harness.answerer.expect(ModalAnswerer::cancelFileDialog());
            QTest::mouseClick(harness.child<QPushButton>("saveBtn"), Qt::LeftButton);
        } else if (step == "open") {
            QVERIFY(harness.window->openDataFile(opened));
        } else if (step == "cancelled download") {
            harness.clickDownload();
            QVERIFY(harness.waitForCommands());
            // The cancel is set to happen at the first bytes the tester sends; the wait ends when
            // the download has stopped.
            harness.cancelAtFirstBytes();
            QVERIFY(harness.tester.send("A1,41.7\r\n"));
            QTRY_VERIFY_WITH_TIMEOUT(!harness.window->isDownloading(), 10000);
        } else if (step == "failing port") {
            // A port path that does not exist; its error box is answered with Ok.
            harness.choosePort("/dev/lumadex-no-such-port");
            harness.answerer.expect(ModalAnswerer::clickMessageBox(QMessageBox::Ok));
            harness.clickDownload();
        }
        QCOMPARE(harness.answerer.pending(), 0);
    }

    auto *open = harness.child<QPushButton>("openBtn");
    // Open is visible exactly when a file is expected to open.
    QCOMPARE(open->isVisible(), !opens.isEmpty());
    if (opens.isEmpty())
        return;
    QCOMPARE(open->text(), buttonText);
    QTest::mouseClick(open, Qt::LeftButton);
    // The URL is that of the saved file or of the opened one, as the row says.
    QTRY_COMPARE(catcher.urls, QList<QUrl>{QUrl::fromLocalFile(opens == "saved" ? saved : opened)});
}

void SaveFileTest::keptDownloadsMenu()
{
    WindowHarness harness;
    const QByteArray older("older\r\n");
    // Two downloads with their save dialogs cancelled, kept under different paths.
    QVERIFY(harness.downloadReply(older, ModalAnswerer::cancelFileDialog()));
    const QString olderKept = harness.window->keptDownloadPath();
    QVERIFY(harness.downloadReply(Reply, ModalAnswerer::cancelFileDialog()));
    const QString newerKept = harness.window->keptDownloadPath();
    QVERIFY(olderKept != newerKept);

    auto *menu = harness.child<QMenu>("menuKeptDownloads");
    QVERIFY(menu);
    // Emitting the signal directly makes the menu fill its entries without being popped up.
    QMetaObject::invokeMethod(menu, "aboutToShow");
    QStringList entries;
    for (QAction *action : menu->actions()) {
        // Separators and Show all downloads are not kept downloads.
        if (!action->isSeparator() && action->objectName() != "actionShowAllDownloads")
            entries << action->text();
    }
    // The store's folder may hold other kept downloads; only the first two are compared.
    QVERIFY(entries.size() >= 2);
    // Newest first, by date, time and port.
    QCOMPARE(entries.mid(0, 2), (QStringList{KeptDownloadsMenu::entryText(newerKept),
                                             KeptDownloadsMenu::entryText(olderKept)}));
    const QString port = QFileInfo(harness.tester.slavePath()).fileName();
    // Date, a time as hh:mm:ss, then the port; a slave path ending in "3" gives an entry ending "
    // from pts-3".
    QVERIFY2(QRegularExpression(QString("^.+ \\d\\d:\\d\\d:\\d\\d from pts-%1$").arg(port))
                 .match(entries.first())
                 .hasMatch(),
             qPrintable(entries.first()));
    // The first action is the newest entry, and its tooltip gives the full path.
    QCOMPARE(menu->actions().first()->toolTip(), QDir::toNativeSeparators(newerKept));
    // Shown again, the menu lists each once.
    QMetaObject::invokeMethod(menu, "aboutToShow");
    // A second fill lists each entry once more only if it first drops the old ones; besides the
    // entries only two other actions remain.
    QCOMPARE(menu->actions().size(), entries.size() + 2);

    // Taking the older one back makes it the window's data, ready to be saved.
    menu->actions().at(1)->trigger();
    QCOMPARE(harness.window->downloadedData(), older);
    // The pane shows the line without its carriage return.
    QCOMPARE(harness.paneText(), QString("older\n"));
    QCOMPARE(harness.window->keptDownloadPath(), olderKept);
    QVERIFY(harness.child<QPushButton>("saveBtn")->isVisible());
    const QString path = files.filePath("from-kept.txt");
    save(harness, path);
    QCOMPARE(contents(path), older);

    // Show all downloads opens the store's folder.
    harness.child<QAction>("actionShowAllDownloads")->trigger();
    // The URL list was cleared in init and nothing was opened since, so it holds only the folder.
    QCOMPARE(catcher.urls, QList<QUrl>{QUrl::fromLocalFile(DownloadStore::standardFolder())});

    // Without a file manager, the status bar says so and where the folder is.
    QDesktopServices::setUrlHandler("file", &catcher, "noSuchSlot");
    harness.child<QAction>("actionShowAllDownloads")->trigger();
    // The working handler is put back at once, so later opens in this test reach the catcher
    // again.
    QDesktopServices::setUrlHandler("file", &catcher, "open");
    QCOMPARE(harness.window->statusBar()->currentMessage(),
             QString("No file manager could be opened; the downloads are kept in %1")
                 .arg(QDir::toNativeSeparators(DownloadStore::standardFolder())));
}

void SaveFileTest::openWithoutApplicationWarns()
{
    WindowHarness harness;
    QVERIFY(harness.downloadReply(Reply, ModalAnswerer::cancelFileDialog()));
    const QString path = files.filePath("unopenable.txt");
    save(harness, path);

    // A handler that cannot be called: the desktop has nothing to open the file with.
    QDesktopServices::setUrlHandler("file", &catcher, "noSuchSlot");
    harness.answerer.clear();
    harness.answerer.expect(ModalAnswerer::clickMessageBox(QMessageBox::Ok));
    QTest::mouseClick(harness.child<QPushButton>("openBtn"), Qt::LeftButton);
    QDesktopServices::setUrlHandler("file", &catcher, "open");

    // Only the warning box; the file itself stays as saved.
    QCOMPARE(harness.answerer.seen().size(), 1);
    const ModalAnswerer::Seen box = harness.answerer.seen().first();
    QCOMPARE(box.text, QString("No application could open \"%1\".").arg(path));
    QCOMPARE(box.icon, int(QMessageBox::Warning));
    // Only its presence is checked here, not its wording.
    QVERIFY(!box.informativeText.isEmpty());
}

void SaveFileTest::suffixRule_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");

    // A bare name gets the suffix of the filter's first pattern; "*.*", "*" or no pattern add
    // nothing, a typed suffix is kept whatever it is, and a dot in a folder name is not taken as a
    // suffix.
    const QString csv = "Comma Separated Value files (*.csv)";
    const QString txt = "Text files (*.txt)";
    const QString all = "All files (*.*)";
    QTest::newRow("csv, bare name") << csv << "/d/results"
                                    << "/d/results.csv";
    QTest::newRow("text, bare name") << txt << "/d/results"
                                     << "/d/results.txt";
    QTest::newRow("all files, bare name") << all << "/d/results"
                                          << "/d/results";
    QTest::newRow("csv, text suffix typed") << csv << "/d/results.txt"
                                            << "/d/results.txt";
    QTest::newRow("csv, other suffix typed") << csv << "/d/results.v2"
                                             << "/d/results.v2";
    QTest::newRow("csv, dotted folder, bare name") << csv << "/d.x/results"
                                                   << "/d.x/results.csv";
    QTest::newRow("German csv filter") << "CSV-Dateien (*.csv)"
                                       << "/d/ergebnisse"
                                       << "/d/ergebnisse.csv";
    QTest::newRow("bare star") << "Alles (*)"
                               << "/d/results"
                               << "/d/results";
    QTest::newRow("two patterns, first counts") << "Tables (*.csv *.tsv)"
                                                << "/d/r"
                                                << "/d/r.csv";
    QTest::newRow("no patterns") << "Anything"
                                 << "/d/results"
                                 << "/d/results";
}

void SaveFileTest::suffixRule()
{
    QFETCH(QString, filter);
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    // The rule is checked on its own, without a dialog.
    QCOMPARE(SaveFileName::withFilterSuffix(typed, filter), saved);
}

void SaveFileTest::typeChosenWithoutSuffix_data()
{
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<bool>("asked");

    // Type indexes follow the dialog's list: 0 for .csv, 1 for text, 2 for all files. The question
    // comes whenever the saved name ends in .csv, whatever its case.
    QTest::newRow("csv, bare name") << 0 << "results"
                                    << "results.csv" << true;
    QTest::newRow("text, bare name") << 1 << "results"
                                     << "results.txt" << false;
    QTest::newRow("all files, bare name") << 2 << "results"
                                          << "results" << false;
    QTest::newRow("csv, text suffix typed") << 0 << "plain.txt"
                                            << "plain.txt" << false;
    QTest::newRow("text, csv suffix typed") << 1 << "table.csv"
                                            << "table.csv" << true;
    QTest::newRow("all files, csv suffix typed") << 2 << "any.csv"
                                                 << "any.csv" << true;
    QTest::newRow("csv, capitals typed") << 0 << "LOUD.CSV"
                                         << "LOUD.CSV" << true;
}

// A name typed without a suffix is saved with the suffix of the chosen type, and a .csv name
// gets the German question, as on the system the tool came from.
void SaveFileTest::typeChosenWithoutSuffix()
{
    QFETCH(int, filter);
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    QFETCH(bool, asked);

    // A folder of its own, so the list of files below holds only this save.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    WindowHarness harness;
    QVERIFY(harness.downloadReply(Reply, ModalAnswerer::cancelFileDialog()));

    harness.answerer.clear();
    const QString typedPath = folder.filePath(typed);
    harness.answerer.expect([filter, typedPath](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        if (!dialog) {
            modal->close();
            return;
        }
        chooseTypeAndName(dialog, filter, typedPath);
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });
    // Yes to the question makes the saved bytes German.
    if (asked)
        harness.answerer.expect(ModalAnswerer::clickMessageBox(QMessageBox::Yes));
    QTest::mouseClick(harness.child<QPushButton>("saveBtn"), Qt::LeftButton);

    QCOMPARE(harness.answerer.seen().size(), asked ? 2 : 1);
    // Exactly one file, under the full name; nothing is left under the name as typed.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList({saved}));
    QCOMPARE(contents(folder.filePath(saved)), asked ? QByteArray("1,5;2,25\r\n") : Reply);
    QCOMPARE(QSettings().value(SettingsKeys::DeviceLastSavedFilePath).toString(),
             folder.filePath(saved));
    // An answer is stored only when the question was asked.
    QCOMPARE(QSettings().contains(SettingsKeys::ConvertData), asked);
}

void SaveFileTest::suffixAddedAfterDialogAsksBeforeReplacing_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("replaced");

    QTest::newRow("replace") << int(QMessageBox::Yes) << true;
    QTest::newRow("keep") << int(QMessageBox::No) << false;
}

// The suffix is added after the dialog, which asked only about the name as typed; a file of
// the full name is not replaced without asking.
void SaveFileTest::suffixAddedAfterDialogAsksBeforeReplacing()
{
    QFETCH(int, answer);
    QFETCH(bool, replaced);

    // Stored beforehand, so the only box after the dialog is the replace question.
    QSettings().setValue(SettingsKeys::ConvertData, false);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QByteArray previous = "an earlier download\r\n";
    {
        // The file that the typed name becomes once the text suffix is added.
        QFile file(folder.filePath("results.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(previous);
    }
    WindowHarness harness;
    QVERIFY(harness.downloadReply(Reply, ModalAnswerer::cancelFileDialog()));

    harness.answerer.clear();
    // Typed without a suffix; with the text type it becomes results.txt.
    const QString typedPath = folder.filePath("results");
    harness.answerer.expect([typedPath](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        if (!dialog) {
            modal->close();
            return;
        }
        chooseTypeAndName(dialog, 1, typedPath);
        // As a desktop's own dialog, which does not pick the existing file whose name the
        // typed one begins, as this one's completion does.
        if (auto *view = dialog->findChild<QAbstractItemView *>(QStringLiteral("listView")))
            view->selectionModel()->clear();
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });
    // The replace question gets this row's answer.
    harness.answerer.expect(ModalAnswerer::clickMessageBox(answer));
    QTest::mouseClick(harness.child<QPushButton>("saveBtn"), Qt::LeftButton);

    QCOMPARE(harness.answerer.seen().size(), 2);
    const ModalAnswerer::Seen question = harness.answerer.seen().at(1);
    QCOMPARE(question.text, QString("\"%1\" already exists. Do you want to replace it?")
                                .arg(folder.filePath("results.txt")));
    QCOMPARE(question.icon, int(QMessageBox::Question));
    // The earlier contents survive unless Yes was clicked.
    QCOMPARE(contents(folder.filePath("results.txt")), replaced ? Reply : previous);
    QVERIFY(!QFile::exists(typedPath));
    // A path is stored only when the file was written.
    QCOMPARE(QSettings().contains(SettingsKeys::DeviceLastSavedFilePath), replaced);
}

void SaveFileTest::whereSaveDialogStarts_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("documentsFolder");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("name");

    // "~" is the home folder, "@" the test's folder of files; "%date" today's date.
    QTest::newRow("first save, documents folder") << "" << true << "~/Documents"
                                                  << "results-%date.csv";
    QTest::newRow("first save, no documents folder") << "" << false << "~"
                                                     << "results-%date.csv";
    QTest::newRow("later save, where the last one went") << "@/earlier.csv" << true << "@"
                                                         << "earlier.csv";
}

void SaveFileTest::whereSaveDialogStarts()
{
    QFETCH(QString, stored);
    QFETCH(bool, documentsFolder);
    QFETCH(QString, folder);
    QFETCH(QString, name);

    const QString home = QDir::homePath();
    const QString documents = home + "/Documents";
    // The Documents folder under home is removed and recreated only for the row that wants it,
    // then removed again after the click.
    QDir(documents).removeRecursively();
    if (documentsFolder)
        QVERIFY(QDir().mkpath(documents));
    // For example "@/earlier.csv" becomes the files folder's path followed by "/earlier.csv".
    auto expand = [&](QString text) { return text.replace("~", home).replace("@", files.path()); };
    if (!stored.isEmpty())
        QSettings().setValue(SettingsKeys::DeviceLastSavedFilePath, expand(stored));
    // The working directory is somewhere else again, as with a start from a launcher.
    QTemporaryDir elsewhere;
    const QString working = QDir::currentPath();
    // With the working directory elsewhere, the dialog's start folder cannot come from it.
    QVERIFY(QDir::setCurrent(elsewhere.path()));

    WindowHarness harness;
    QVERIFY(harness.downloadReply(Reply, ModalAnswerer::cancelFileDialog()));
    QString shownFolder, shownName;
    harness.answerer.clear();
    // The dialog's folder and name field are read, then it is closed without saving.
    harness.answerer.expect([&](QWidget *modal) {
        if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
            shownFolder = dialog->directory().absolutePath();
            shownName = dialog->findChild<QLineEdit *>("fileNameEdit")->text();
        }
        modal->close();
    });
    // Dates from before and after the click: a run across midnight matches either.
    const QString before = QDate::currentDate().toString(Qt::ISODate);
    QTest::mouseClick(harness.child<QPushButton>("saveBtn"), Qt::LeftButton);
    const QString after = QDate::currentDate().toString(Qt::ISODate);
    // Restored before any check can return early.
    QVERIFY(QDir::setCurrent(working));
    QDir(documents).removeRecursively();

    QCOMPARE(harness.answerer.pending(), 0);
    QCOMPARE(shownFolder, expand(folder));
    QVERIFY2(shownName == QString(name).replace("%date", before) ||
                 shownName == QString(name).replace("%date", after),
             qPrintable(shownName));
}

void SaveFileTest::cutReplyHint_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("status");

    // A final line feed alone makes the reply whole; a final carriage return without it counts as
    // cut.
    QTest::newRow("whole lines") << QByteArray("1.5,2.25\r\n") << SavedStatus;
    QTest::newRow("line feed only") << QByteArray("1.5,2.25\n") << SavedStatus;
    QTest::newRow("last line without its end") << QByteArray("1.5,2.25\r\n3.5,4") << CutStatus;
    QTest::newRow("ends in a carriage return") << QByteArray("1.5,2.25\r") << CutStatus;
    QTest::newRow("a single byte") << QByteArray("1") << CutStatus;
}

void SaveFileTest::cutReplyHint()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, status);

    WindowHarness harness;
    QVERIFY(harness.downloadReply(reply, ModalAnswerer::cancelFileDialog()));
    // The data tag keeps each row's file apart in the shared folder.
    const QString path = files.filePath(QString("hint-%1.txt").arg(QTest::currentDataTag()));
    save(harness, path);
    QCOMPARE(contents(path), reply);
    QCOMPARE(harness.window->statusBar()->currentMessage(),
             QString(status).replace("%1", QDir::toNativeSeparators(path)));
}

void SaveFileTest::savedStatusSaysWhereAndHow_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("status");

    const QString german("Saved to %1 in the German format: decimal commas, fields separated by "
                         "semicolons");
    const QString points("Saved to %1 with decimal points, fields separated by commas");
    // An invalid stored value leaves the setting absent, so the .csv rows with an answer get the
    // question.
    QTest::newRow("text file") << "where.txt" << QVariant() << -1 << SavedStatus;
    QTest::newRow("csv, German stored") << "where-de.csv" << QVariant(true) << -1 << german;
    QTest::newRow("csv, points stored") << "where-en.csv" << QVariant(false) << -1 << points;
    QTest::newRow("csv, German answered")
        << "where-yes.csv" << QVariant() << int(QMessageBox::Yes) << german;
    QTest::newRow("csv, points answered")
        << "where-no.csv" << QVariant() << int(QMessageBox::No) << points;
}

void SaveFileTest::savedStatusSaysWhereAndHow()
{
    QFETCH(QString, name);
    QFETCH(QVariant, stored);
    QFETCH(int, answer);
    QFETCH(QString, status);

    // Only a valid value is stored; rows with none leave the question to be asked.
    if (stored.isValid())
        QSettings().setValue(SettingsKeys::ConvertData, stored);
    WindowHarness harness;
    QVERIFY(harness.downloadReply(Reply, ModalAnswerer::cancelFileDialog()));
    const QString path = files.filePath(name);
    save(harness, path, answer);
    // Each status names the file with native separators.
    QCOMPARE(harness.window->statusBar()->currentMessage(),
             status.arg(QDir::toNativeSeparators(path)));
}

QTEST_MAIN(SaveFileTest)
#include "tst_savefile.moc"
