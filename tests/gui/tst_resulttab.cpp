// SPDX-License-Identifier: GPL-3.0-or-later
#include "resulttableview.h"
#include "windowharness.h"
#include "winserialdeviceasync.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSettings>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTranslator>

// The Table tab beside the Text tab: built from a download or an opened file, sorted by a
// clicked column, filtered, narrowed to the failed records, copied; in both languages.
class ResultTableWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    // QtTest runs each test slot once per row its _data slot adds, under that row's name, and
    // QFETCH reads the row's columns by the names given to addColumn.
    void tableAfterDownload_data();
    void tableAfterDownload();
    void tableWaitsForTheDownloadsEnd();
    void cancelledDownloadShowsWhatArrived();
    void sortByClickedColumn_data();
    void sortByClickedColumn();
    void filterAndOnlyFailed_data();
    void filterAndOnlyFailed();
    void copySelectedRows();
    void notesAndNoTable();
    void openFileAsIfDownloaded();
    void openLargeFileAsksFirst();
    void openUnreadableFileSays();
    void openedDataNeverGrowsTheWindow();
    void openedDataWithoutTableSaysWhy_data();
    void openedDataWithoutTableSaysWhy();

private:
    // Returns the written file's path, or an empty string when the file cannot be opened or not
    // every byte is written; an empty path then makes the caller's openDataFile check fail.
    QString writeFile(const QString &name, const QByteArray &data);

    // Its path is handed to initWindowTests once in initTestCase, and the directory lasts as long
    // as the test object.
    QTemporaryDir emptySysfs;
    // Holds every file the tests write or open; it is removed with the test object, so no test
    // leaves files behind.
    QTemporaryDir files;
    // The program always runs with a catalogue, which gives counted words their singular.
    QTranslator english;
};

namespace {

// Returns an empty array when the sample cannot be opened, which is why tableAfterDownload checks
// for emptiness before using it.
QByteArray sample()
{
    // The path is joined at compile time from the source-directory macro and a string literal.
    QFile file(QStringLiteral(LUMADEX_SOURCE_DIR "/tools/testersim/sample-results.txt"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The sample's record lines (without line ends) that contain text and, when failedOnly, fail.
QList<QByteArray> sampleRecords(const QByteArray &text = QByteArray(), bool failedOnly = false)
{
    QList<QByteArray> records;
    const QList<QByteArray> lines = sample().split('\n');
    for (const QByteArray &raw : lines) {
        // Trimming drops the carriage return of each CRLF line, so the ending checks below see
        // ",PASS" or ",FAIL" at the very end.
        const QByteArray line = raw.trimmed();
        // A line counts as a record only by its verdict at the end; notes, the header and "END OF
        // DATA" are skipped.
        if (!(line.endsWith(",PASS") || line.endsWith(",FAIL")))
            continue;
        if (failedOnly && !line.endsWith(",FAIL"))
            continue;
        // Both sides are lowered, so the match ignores case: "wr2.s1" finds lines holding
        // "WR2.S1". An empty text is contained in every line, so it keeps all records.
        if (line.toLower().contains(text.toLower()))
            records.append(line);
    }
    return records;
}

// The table is read on a thread of its own after a download or an open.
bool tableReady(const WindowHarness &harness)
{
    // False when the view cannot be found or the build has not ended within ten seconds; qWaitFor
    // keeps processing events while it polls, so the build's results can reach the view.
    auto *view = harness.child<ResultTableView>("resultTable");
    return view && QTest::qWaitFor([view] { return !view->isBuilding(); }, 10000);
}

QTableView *tableOf(const WindowHarness &harness)
{
    // The inner table has its own object name, separate from the "resultTable" view that holds it.
    return harness.child<QTableView>("resultTableView");
}

QString summaryOf(const WindowHarness &harness)
{
    // The label is used without a null check, so every caller relies on it existing.
    return harness.child<QLabel>("tableSummaryLabel")->text();
}

int columnNamed(QTableView *table, const QString &name)
{
    // Reads from the view's model, so names and values are those of the shown, sorted and filtered
    // rows.
    QAbstractItemModel *model = table->model();
    for (int column = 0; column < model->columnCount(); ++column) {
        // Header text must match exactly, and the first match wins.
        if (model->headerData(column, Qt::Horizontal).toString() == name)
            return column;
    }
    // -1 means no such column; sortByClickedColumn rejects it by requiring a section above zero.
    return -1;
}

QStringList columnValues(QTableView *table, int column)
{
    QStringList values;
    QAbstractItemModel *model = table->model();
    // Rows are read in the model's present order, which is what the sort and filter checks compare
    // against.
    for (int row = 0; row < model->rowCount(); ++row)
        values.append(model->index(row, column).data().toString());
    return values;
}

void clickHeader(QTableView *table, int column)
{
    QHeaderView *header = table->horizontalHeader();
    // Scrolling first brings the section into the header's viewport; a section scrolled out of
    // view would have a viewport position outside it and the click would miss.
    table->scrollTo(table->model()->index(0, column));
    // The click lands in the middle of the section, away from its edges where a press could start
    // a resize instead of a sort.
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                    header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

// The layouts of the table's parts have told the window what they need.
void settleLayouts()
{
    // Each pass can post fresh layout requests for parent widgets, so several passes let them
    // climb to the window before its size hint is read.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // Delivers what the layout passes themselves posted.
    QCoreApplication::processEvents();
}

} // namespace

void ResultTableWindowTest::initTestCase()
{
    // Done once for the whole run, before any window is built.
    initWindowTests(emptySysfs.path());
    QVERIFY(files.isValid());
    // If the catalogue does not load, the whole test case stops here.
    QVERIFY(
        english.load(QStringLiteral(LUMADEX_BINARY_DIR "/bin/Translations/raduzlumadex_en.qm")));
    // Stays installed for every test; tableAfterDownload installs another catalogue over it for
    // its language row.
    QCoreApplication::installTranslator(&english);
}

void ResultTableWindowTest::init()
{
    // Clears stored settings before each test, so nothing saved by one test changes the next
    // window.
    QSettings().clear();
}

void ResultTableWindowTest::tableAfterDownload_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QString>("mark");
    QTest::addColumn<QString>("tableTab");

    // 186 passed plus 11 failed plus 0 other makes the 197 records.
    QTest::newRow("English") << "en"
                             << "197 records: 186 passed, 11 failed, 0 other"
                             << "failed"
                             << "Ta&ble";
    QTest::newRow("German") << "de"
                            << QString::fromUtf8(
                                   "197 Datensätze: 186 bestanden, 11 nicht bestanden, "
                                   "0 sonstige")
                            << "nicht bestanden"
                            << "Ta&belle";
}

void ResultTableWindowTest::tableAfterDownload()
{
    QFETCH(QString, language);
    QFETCH(QString, summary);
    QFETCH(QString, mark);
    QFETCH(QString, tableTab);

    QTranslator translator;
    QVERIFY(translator.load(
        QStringLiteral(LUMADEX_BINARY_DIR "/bin/Translations/raduzlumadex_%1.qm").arg(language)));
    // Qt searches translators from the last installed back, so this one wins over the English
    // catalogue installed in initTestCase.
    QCoreApplication::installTranslator(&translator);
    // The guard removes the translator on every way out of the test, including a failed QVERIFY
    // that returns early, so the next row starts in English.
    const auto removeTranslator =
        qScopeGuard([&translator] { QCoreApplication::removeTranslator(&translator); });

    WindowHarness harness;
    const QByteArray reply = sample();
    QVERIFY(!reply.isEmpty());
    // The file dialog that comes up during the download is answered with Cancel.
    QVERIFY(harness.downloadReply(reply, ModalAnswerer::cancelFileDialog()));
    QVERIFY(tableReady(harness));

    // The text pane is the reply as before.
    QCOMPARE(harness.paneText(), QString::fromLatin1(QByteArray(reply).replace("\r", "")));
    auto *tabs = harness.child<QTabWidget>("outputTabs");
    // Index 0 is the Text tab and index 1 the Table tab, whose label is checked next.
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(tabs->tabText(1), tableTab);

    QCOMPARE(summaryOf(harness), summary);
    QTableView *table = tableOf(harness);
    QAbstractItemModel *model = table->model();
    QCOMPARE(model->rowCount(), 197);
    // The mark column, then the file's 15 columns.
    QCOMPARE(model->columnCount(), 16);
    QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QString("No"));
    QCOMPARE(model->headerData(15, Qt::Horizontal).toString(), QString("Result"));

    // Every failed record, and only those, carries the icon, the word and the tint.
    int marked = 0;
    for (int row = 0; row < model->rowCount(); ++row) {
        // Column 15 holds the file's Result field, which decides whether a row counts as failed.
        const bool failed = model->index(row, 15).data().toString() == "FAIL";
        const QModelIndex markCell = model->index(row, 0);
        QCOMPARE(markCell.data().toString(), failed ? mark : QString());
        // The icon sits in the mark column's decoration role.
        QCOMPARE(markCell.data(Qt::DecorationRole).isValid(), failed);
        // Column 7 is checked as one sample of the tint spread over the row's cells.
        QCOMPARE(model->index(row, 7).data(Qt::BackgroundRole).isValid(), failed);
        marked += failed ? 1 : 0;
    }
    // The count has to match the 11 failed records named in the summary.
    QCOMPARE(marked, 11);
}

void ResultTableWindowTest::tableWaitsForTheDownloadsEnd()
{
    WindowHarness harness;
    // The answer is queued before the click, since the dialog comes only when the download ends.
    harness.answerer.expect(ModalAnswerer::cancelFileDialog());
    harness.clickDownload();
    // Waits until the window has sent its commands to the tester, so the message below is that of
    // a running download.
    QVERIFY(harness.waitForCommands());
    auto *message = harness.child<QLabel>("tableMessageLabel");
    QCOMPARE(message->text(), QString("The table is built when the download has ended."));
    // Visibility is judged relative to the table view, so the check holds whether or not the Table
    // tab is the current one.
    QVERIFY(!tableOf(harness)->isVisibleTo(harness.child<QWidget>("resultTable")));

    // One header and one record, which makes the singular "record" in the summary below.
    QVERIFY(harness.tester.send("No,Result\r\n1,PASS\r\n"));
    QTRY_VERIFY_WITH_TIMEOUT(!harness.window->isDownloading(), 10000);
    // No pending answers means the file dialog came and was cancelled, which happens only after
    // the download ended.
    QTRY_COMPARE_WITH_TIMEOUT(harness.answerer.pending(), 0, 10000);
    QVERIFY(tableReady(harness));
    QCOMPARE(summaryOf(harness), QString("1 record: 1 passed, 0 failed, 0 other"));
    QVERIFY(tableOf(harness)->isVisibleTo(harness.child<QWidget>("resultTable")));
}

void ResultTableWindowTest::cancelledDownloadShowsWhatArrived()
{
    WindowHarness harness;
    harness.clickDownload();
    QVERIFY(harness.waitForCommands());
    // The harness cancels as soon as the first bytes arrive, so only part of the reply may be
    // taken in.
    harness.cancelAtFirstBytes();
    const QByteArray partial = "No,Result\r\n1,PASS\r\n2,FAIL\r\n3,PASS\r\n";
    QVERIFY(harness.tester.send(partial));

    QTRY_VERIFY_WITH_TIMEOUT(!harness.window->isDownloading(), 10000);
    QVERIFY(tableReady(harness));
    // The cancel may come before the whole of it has arrived; the table has what did.
    const QByteArray arrived = harness.window->downloadedData();
    // Whatever arrived must be the reply's beginning, never other bytes.
    QVERIFY(partial.startsWith(arrived));
    // Only when everything arrived are the exact counts known; the summary then also says the
    // download was cancelled.
    if (arrived == partial)
        QCOMPARE(summaryOf(harness),
                 QString("3 records: 2 passed, 1 failed, 0 other, download cancelled"));
    else
        QVERIFY(!summaryOf(harness).isEmpty() ||
                !harness.child<QLabel>("tableMessageLabel")->text().isEmpty());
}

void ResultTableWindowTest::sortByClickedColumn_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<bool>("numbers");

    // The numbers flag picks by-value comparison in compareValues; the text columns use natural
    // order.
    QTest::newRow("numbers") << "Voc [V]" << true;
    // Values such as ">999" in this column are compared as 999 once the sign is removed.
    QTest::newRow("numbers with >999") << "Riso- [MOhm]" << true;
    QTest::newRow("text in natural order") << "String" << false;
    QTest::newRow("verdicts") << "Result" << false;
}

// Below zero when a comes first: numbers by value (comparison signs ignored), text in natural
// order, its runs of digits by value.
static int compareValues(const QString &a, const QString &b, bool numbers)
{
    if (numbers) {
        const double x = QString(a).remove('>').remove('<').toDouble();
        const double y = QString(b).remove('>').remove('<').toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // Splits text into alternating runs of digits and of other characters: "WR10" gives "WR" and
    // "10".
    static const QRegularExpression token(QStringLiteral("\\d+|\\D+"));
    auto left = token.globalMatch(a);
    auto right = token.globalMatch(b);
    while (left.hasNext() && right.hasNext()) {
        const QString x = left.next().captured();
        const QString y = right.next().captured();
        bool xNumber = false;
        bool yNumber = false;
        const qlonglong xValue = x.toLongLong(&xNumber);
        const qlonglong yValue = y.toLongLong(&yNumber);
        // Two digit runs decide by value: "WR2" comes before "WR10" because 2 is less than 10,
        // though "1" sorts before "2" as text.
        if (xNumber && yNumber && xValue != yValue)
            return xValue < yValue ? -1 : 1;
        const int text = x.compare(y, Qt::CaseInsensitive);
        // Text runs decide by case-insensitive comparison; digit runs of equal value, such as "02"
        // and "2", decide nothing and the loop goes on.
        if (!(xNumber && yNumber) && text != 0)
            return text;
    }
    // When one side runs out of runs first, the shorter one comes first: "A" before "A1".
    return left.hasNext() ? 1 : (right.hasNext() ? -1 : 0);
}

void ResultTableWindowTest::sortByClickedColumn()
{
    QFETCH(QString, column);
    QFETCH(bool, numbers);

    WindowHarness harness;
    QVERIFY(harness.downloadReply(sample(), ModalAnswerer::cancelFileDialog()));
    QVERIFY(tableReady(harness));
    harness.child<QTabWidget>("outputTabs")->setCurrentIndex(1);
    QTableView *table = tableOf(harness);
    // Records stay in the data's order until a column is clicked.
    QCOMPARE(columnValues(table, columnNamed(table, "No")).first(), QString("1"));
    QCOMPARE(columnValues(table, columnNamed(table, "No")).last(), QString("197"));

    const int section = columnNamed(table, column);
    // Above zero also keeps out column 0, the mark column, as well as the -1 for a missing name.
    QVERIFY(section > 0);
    // Whether the shown values never go down (ascending) or never go up.
    const auto inOrder = [&](bool ascending) {
        const QStringList values = columnValues(table, section);
        for (int i = 1; i < values.size(); ++i) {
            const int order = compareValues(values.at(i - 1), values.at(i), numbers);
            if (ascending ? order > 0 : order < 0)
                return false;
        }
        return true;
    };
    // The unsorted column must not already be ascending, or the click below would prove nothing.
    QVERIFY(!inOrder(true));

    clickHeader(table, section);
    // QTRY gives the click's events time to reach the header before the indicator is read.
    QTRY_COMPARE(table->horizontalHeader()->sortIndicatorSection(), section);
    QCOMPARE(table->horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
    QVERIFY(inOrder(true));
    QVERIFY(!inOrder(false));

    // A second click on the same section turns the order around.
    clickHeader(table, section);
    QCOMPARE(table->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    QVERIFY(inOrder(false));
    QVERIFY(!inOrder(true));
    // Sorting reorders rows and drops none.
    QCOMPARE(table->model()->rowCount(), 197);
}

void ResultTableWindowTest::filterAndOnlyFailed_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<bool>("onlyFailed");

    QTest::newRow("everything") << "" << false;
    QTest::newRow("only failed") << "" << true;
    QTest::newRow("one installation") << "KLAERWERK" << false;
    // Lower case and only part of a field still match, since the filter ignores case and looks
    // inside fields.
    QTest::newRow("any case, part of a field") << "wr2.s1" << false;
    QTest::newRow("a failed installation") << "hof-nord" << true;
    QTest::newRow("nothing matches") << "no such text" << false;
}

void ResultTableWindowTest::filterAndOnlyFailed()
{
    QFETCH(QString, filter);
    QFETCH(bool, onlyFailed);

    WindowHarness harness;
    QVERIFY(harness.downloadReply(sample(), ModalAnswerer::cancelFileDialog()));
    QVERIFY(tableReady(harness));
    harness.child<QTabWidget>("outputTabs")->setCurrentIndex(1);
    QTableView *table = tableOf(harness);

    // The text is typed one key at a time, as a user would.
    QTest::keyClicks(harness.child<QLineEdit>("tableFilterEdit"), filter);
    // The click toggles the box, so it is clicked only for rows that want it checked.
    if (onlyFailed)
        QTest::mouseClick(harness.child<QCheckBox>("onlyFailedCheck"), Qt::LeftButton);
    QCOMPARE(harness.child<QCheckBox>("onlyFailedCheck")->isChecked(), onlyFailed);
    // The text is matched after a pause in typing.
    auto *view = harness.child<ResultTableView>("resultTable");
    // The filter runs some time after typing stops, so the rows are read only once it has run.
    QTRY_VERIFY_WITH_TIMEOUT(!view->isFiltering(), 10000);

    // No column has been clicked, so the table keeps the file order that sampleRecords also keeps.
    const QList<QByteArray> expected = sampleRecords(filter.toUtf8(), onlyFailed);
    const QStringList numbers = columnValues(table, columnNamed(table, "No"));
    QCOMPARE(numbers.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        QVERIFY(expected.at(i).startsWith(numbers.at(i).toUtf8() + ','));
    // The summary counts the whole table, not what the filter leaves.
    QCOMPARE(summaryOf(harness), QString("197 records: 186 passed, 11 failed, 0 other"));
}

void ResultTableWindowTest::copySelectedRows()
{
    WindowHarness harness;
    // A German file: its own delimiter and decimal commas come back as they are.
    const QByteArray reply = "Nr;Voc;Ergebnis\r\n1;773,7;I,O,\r\n2;650,5;N,I,O,\r\n3;700;I,O,\r\n";
    QVERIFY(harness.downloadReply(reply, ModalAnswerer::cancelFileDialog()));
    QVERIFY(tableReady(harness));
    harness.child<QTabWidget>("outputTabs")->setCurrentIndex(1);
    QTableView *table = tableOf(harness);
    // Two passed and one failed show that the verdicts of this file are read as results too.
    QCOMPARE(summaryOf(harness), QString("3 records: 2 passed, 1 failed, 0 other"));

    // Sorted by Voc descending, the first and last shown rows are records 1 and 2.
    const int voc = columnNamed(table, "Voc");
    // The first click sorts ascending and the second turns it descending.
    clickHeader(table, voc);
    clickHeader(table, voc);
    // Decimal commas are read as values: 773,7 is above 700, which is above 650,5.
    QCOMPARE(columnValues(table, voc), QStringList({"773,7", "700", "650,5"}));
    // Shown rows 0 and 2 are records 1 and 2; the selection skips record 3 between them.
    table->selectRow(0);
    table->selectionModel()->select(table->model()->index(2, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // Clearing first keeps text left from elsewhere from passing the check.
    QGuiApplication::clipboard()->clear();
    // The table's own Copy, on its shortcut and in its context menu.
    auto *copy = table->findChild<QAction *>("actionCopyRows");
    QVERIFY(copy);
    QCOMPARE(copy->shortcut(), QKeySequence(QKeySequence::Copy));
    // The action belongs to the table, which is what makes its shortcut and the table's context
    // menu reach it.
    QVERIFY(table->actions().contains(copy));
    copy->trigger();
    // Only the selected records come back, as the data's own lines with LF ends and without the
    // header line.
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("1;773,7;I,O,\n2;650,5;N,I,O,\n"));
}

void ResultTableWindowTest::notesAndNoTable()
{
    WindowHarness harness;
    QVERIFY(harness.downloadReply(sample(), ModalAnswerer::cancelFileDialog()));
    QVERIFY(tableReady(harness));
    // The lines before the header show above the table, joined by line feeds.
    QCOMPARE(harness.child<QLabel>("notesAboveLabel")->text(),
             QString("MEMORY DUMP,PV INSTALLATION TESTER,SN 20417733,FW 2.14\nRECORDS,197"));
    QCOMPARE(harness.child<QLabel>("notesBelowLabel")->text(), QString("END OF DATA"));

    // A reply of several dumps: the first is the table, and of the notes after it the label
    // shows the first twenty and how many more there are.
    harness.answerer.clear();
    QVERIFY(harness.downloadReply(sample() + sample(), ModalAnswerer::cancelFileDialog()));
    QVERIFY(tableReady(harness));
    QCOMPARE(tableOf(harness)->model()->rowCount(), 197);
    const QStringList below = harness.child<QLabel>("notesBelowLabel")->text().split('\n');
    // Twenty note lines and one closing line that counts the rest.
    QCOMPARE(below.size(), 21);
    QCOMPARE(below.at(0), QString("END OF DATA"));
    QCOMPARE(below.at(1), QString("MEMORY DUMP,PV INSTALLATION TESTER,SN 20417733,FW 2.14"));
    // Twenty shown and 182 more, so 202 note lines follow the table.
    QCOMPARE(below.at(20), QString("… and 182 more lines"));

    harness.answerer.clear();
    // A single line without delimiters gives no table at all.
    QVERIFY(harness.downloadReply("just one line of text\r\n", ModalAnswerer::cancelFileDialog()));
    QVERIFY(tableReady(harness));
    QCOMPARE(harness.child<QLabel>("tableMessageLabel")->text(),
             QString("The data has no table shape."));
    QVERIFY(harness.child<QLabel>("tableMessageLabel")
                ->isVisibleTo(harness.child<QWidget>("resultTable")));
    // The model is emptied rather than keeping the earlier dump's rows.
    QCOMPARE(tableOf(harness)->model()->rowCount(), 0);
}

void ResultTableWindowTest::openFileAsIfDownloaded()
{
    const QString path = files.filePath("earlier.csv");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The whole sample must be written, or the comparisons below would test a shortened file.
        QVERIFY(file.write(sample()) == sample().size());
    }

    WindowHarness harness;
    QAction *open = harness.child<QAction>("actionOpenFile");
    QCOMPARE(open->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
    QVERIFY(open->isEnabled());

    // The answerer fills the open dialog with the path, as it does for a save dialog.
    harness.answerer.expect(ModalAnswerer::saveAs(path));
    open->trigger();
    QCOMPARE(harness.answerer.pending(), 0);
    // The one modal that appeared is the file dialog, so opening asks nothing else.
    QCOMPARE(harness.answerer.seen().first().className, QString("QFileDialog"));

    // The opened bytes stand in the window exactly as a download's would.
    QCOMPARE(harness.window->downloadedData(), sample());
    QVERIFY(tableReady(harness));
    // QTRY allows the text pane to be filled after the table is ready.
    QTRY_COMPARE(harness.paneText(), QString::fromLatin1(sample().replace("\r", "")));
    QCOMPARE(summaryOf(harness), QString("197 records: 186 passed, 11 failed, 0 other"));
    QVERIFY(harness.window->statusBar()->currentMessage().contains("earlier.csv"));
    // The Save button is shown for opened data as it is after a download.
    QVERIFY(harness.child<QPushButton>("saveBtn")->isVisible());

    // Save writes it again.
    const QString copy = files.filePath("again.txt");
    harness.answerer.clear();
    harness.answerer.expect(ModalAnswerer::saveAs(copy));
    QTest::mouseClick(harness.child<QPushButton>("saveBtn"), Qt::LeftButton);
    QCOMPARE(harness.answerer.pending(), 0);
    QFile saved(copy);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // Saving writes back exactly the bytes that were opened.
    QCOMPARE(saved.readAll(), sample());

    // While a download runs, nothing can be opened over it.
    harness.clickDownload();
    // The open action is disabled while downloading, and openDataFile refuses too, returning
    // false.
    QVERIFY(!open->isEnabled());
    QVERIFY(!harness.window->openDataFile(path));
    harness.clickCancel();
    // Cancelling the download makes opening possible again.
    QVERIFY(open->isEnabled());
}

void ResultTableWindowTest::openLargeFileAsksFirst()
{
    const QString path = files.filePath("large.txt");
    {
        // Sparse: it takes no room on the disk.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // One byte over 64 MiB, so the size check asks before reading.
        QVERIFY(file.resize(64 * 1024 * 1024 + 1));
    }

    WindowHarness harness;
    QVERIFY(harness.downloadReply("No,Result\r\n1,PASS\r\n", ModalAnswerer::cancelFileDialog()));
    QVERIFY(tableReady(harness));
    harness.answerer.clear();
    // The question is answered No, which leaves the file unopened.
    harness.answerer.expect(ModalAnswerer::clickMessageBox(QMessageBox::No));
    QVERIFY(!harness.window->openDataFile(path));
    QCOMPARE(harness.answerer.seen().size(), 1);
    // One question box, naming the 64 MiB limit.
    QCOMPARE(harness.answerer.seen().first().icon, int(QMessageBox::Question));
    QVERIFY2(harness.answerer.seen().first().text.contains("64 MiB"),
             qPrintable(harness.answerer.seen().first().text));
    // The earlier data stays.
    QCOMPARE(harness.window->downloadedData(), QByteArray("No,Result\r\n1,PASS\r\n"));
}

void ResultTableWindowTest::openUnreadableFileSays()
{
    WindowHarness harness;
    harness.answerer.expect(ModalAnswerer::clickMessageBox(QMessageBox::Ok));
    QVERIFY(!harness.window->openDataFile(files.filePath("missing.csv")));
    QCOMPARE(harness.answerer.seen().size(), 1);
    const ModalAnswerer::Seen box = harness.answerer.seen().first();
    // A missing file gives a warning that names the file and adds detail in the informative text.
    QCOMPARE(box.icon, int(QMessageBox::Warning));
    QVERIFY2(box.text.contains("missing.csv"), qPrintable(box.text));
    QVERIFY(!box.informativeText.isEmpty());

    harness.answerer.clear();
    harness.answerer.expect(ModalAnswerer::clickMessageBox(QMessageBox::Ok));
    // A directory cannot be read as data either: one message box, and still nothing loaded.
    QVERIFY(!harness.window->openDataFile(files.path()));
    QCOMPARE(harness.answerer.seen().size(), 1);
    // Nothing was opened before, so the data stays empty.
    QVERIFY(harness.window->downloadedData().isEmpty());
}

// Notes above and below the table, however many, leave the window small enough for a screen
// 600 pixels high: they once made a window of two dumps at least 713 pixels tall.
void ResultTableWindowTest::openedDataNeverGrowsTheWindow()
{
    WindowHarness harness;
    // The Table tab is made current so its widgets take part in the window's size hint.
    harness.child<QTabWidget>("outputTabs")->setCurrentIndex(1);
    QVERIFY(harness.window->openDataFile(writeFile("sample.csv", sample())));
    QVERIFY(tableReady(harness));
    settleLayouts();
    // The height needed with a plain sample is the baseline for the crowded case.
    const int sampleHeight = harness.window->minimumSizeHint().height();

    QByteArray notes;
    // Five hundred note lines, placed both before and after the dumps.
    for (int i = 0; i < 500; ++i)
        notes += "a note of the device: line " + QByteArray::number(i) + "\r\n";
    QVERIFY(harness.window->openDataFile(
        writeFile("dumps.csv", notes + sample() + sample() + sample() + notes)));
    QVERIFY(tableReady(harness));
    QCOMPARE(tableOf(harness)->model()->rowCount(), 197);
    QVERIFY(harness.child<QLabel>("notesAboveLabel")->isVisible());
    settleLayouts();
    const int line = harness.window->fontMetrics().lineSpacing();
    const int height = harness.window->minimumSizeHint().height();
    // The window may need at most three more lines and four pixels than the plain sample, and
    // never more than 520 pixels.
    QVERIFY2(height <= sampleHeight + 3 * line + 4 && height <= 520,
             qPrintable(QString("%1 against %2").arg(height).arg(sampleHeight)));
    // The window's own minimum height must not exceed 520 pixels either.
    QVERIFY2(harness.window->minimumHeight() <= 520,
             qPrintable(QString::number(harness.window->minimumHeight())));
}

void ResultTableWindowTest::openedDataWithoutTableSaysWhy_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("message");

    // Empty data gets its own message, not the one for data of no table shape.
    QTest::newRow("empty file") << QByteArray() << "The data is empty.";
    // A program's first bytes, with a few commas and line feeds among them.
    QByteArray program("\x7f"
                       "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x03\0\x3e\0\x01\0\0\0",
                       24);
    // Forty blocks of 14 bytes follow the first 24, making 584 bytes in all.
    for (int i = 0; i < 40; ++i)
        program += QByteArray("\0\0,\x40\0\0\0\0\n\x01\0,\0\n", 14);
    QTest::newRow("a program") << program
                               << "The data is not text: it holds many NUL or control bytes.";
}

void ResultTableWindowTest::openedDataWithoutTableSaysWhy()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, message);

    WindowHarness harness;
    // Opening succeeds even when no table can be built; only the message tells why.
    QVERIFY(harness.window->openDataFile(writeFile("opened.bin", data)));
    QVERIFY(tableReady(harness));
    QCOMPARE(harness.child<QLabel>("tableMessageLabel")->text(), message);
    // No rows are shown for such data.
    QCOMPARE(tableOf(harness)->model()->rowCount(), 0);
}

QString ResultTableWindowTest::writeFile(const QString &name, const QByteArray &data)
{
    const QString path = files.filePath(name);
    QFile file(path);
    // A short write counts as a failure like a failed open.
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
        return QString();
    return path;
}

// Creates the application object and runs every private slot in declaration order, with init
// before each test.
QTEST_MAIN(ResultTableWindowTest)
#include "tst_resulttab.moc"
