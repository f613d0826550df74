// SPDX-License-Identifier: GPL-3.0-or-later
#include "notesarea.h"
#include "resulttableview.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTranslator>

// The Table tab on its own: what it says about data without a table, notes that never make it
// taller, a filter that waits for a pause in typing and says how many records it leaves, a
// fresh start with new data, "Only failed" keeping the right record in sight, and how the
// download ended.
class ResultTableViewTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void dataWithoutTable_data();
    void dataWithoutTable();
    void notesStayAFewLinesHigh();
    void notesGiveWayToTheTable();
    void filterWaitsForAPauseInTyping();
    void shownCountWhileFiltered();
    void newDataStartsUnfiltered();
    void onlyFailedKeepsTheRightRecordInSight_data();
    void onlyFailedKeepsTheRightRecordInSight();
    void dataEndIsSaid_data();
    void dataEndIsSaid();

private:
    bool show(const QByteArray &data);
    QString summary() const;
    QTableView *table() const;
    QLineEdit *filterEdit() const;

    ResultTableView *view = nullptr;
    // The program always runs with a catalogue, which gives counted words their singular.
    QTranslator english;
};

namespace {

QByteArray sample()
{
    QFile file(QStringLiteral(LUMADEX_SOURCE_DIR "/tools/testersim/sample-results.txt"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The sample's record number in a row of the table.
int recordAt(QTableView *table, int row)
{
    return table->model()->index(row, 1).data().toInt();
}

} // namespace

void ResultTableViewTest::initTestCase()
{
    QVERIFY(
        english.load(QStringLiteral(LUMADEX_BINARY_DIR "/bin/Translations/raduzlumadex_en.qm")));
    QCoreApplication::installTranslator(&english);
    QVERIFY(!sample().isEmpty());
}

void ResultTableViewTest::init()
{
    view = new ResultTableView;
    view->resize(700, 500);
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view));
}

void ResultTableViewTest::cleanup()
{
    delete view;
    view = nullptr;
}

bool ResultTableViewTest::show(const QByteArray &data)
{
    view->showData(data);
    return QTest::qWaitFor([this] { return !view->isBuilding(); }, 10000);
}

QString ResultTableViewTest::summary() const
{
    return view->findChild<QLabel *>("tableSummaryLabel")->text();
}

QTableView *ResultTableViewTest::table() const
{
    return view->findChild<QTableView *>("resultTableView");
}

QLineEdit *ResultTableViewTest::filterEdit() const
{
    return view->findChild<QLineEdit *>("tableFilterEdit");
}

void ResultTableViewTest::dataWithoutTable_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("message");

    QTest::newRow("empty") << QByteArray() << "The data is empty.";
    // A picture's first bytes: with line ends and commas among them, they once made
    // "records" under a garbage header.
    QByteArray picture("\x89PNG\r\n\x1a\n\0\0\0\rIHDR,\0\0\x01\0\n\0\0\x01,\0\x08\x06\n", 30);
    for (int i = 0; i < 64; ++i)
        picture += QByteArray("\0\0\x02,\x10\0\n", 7);
    QTest::newRow("not text") << picture
                              << "The data is not text: it holds many NUL or control bytes.";
    QTest::newRow("text without a table")
        << QByteArray("one line\r\nanother line\r\n") << "The data has no table shape.";
}

void ResultTableViewTest::dataWithoutTable()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, message);

    QVERIFY(show(data));
    auto *label = view->findChild<QLabel *>("tableMessageLabel");
    QCOMPARE(label->text(), message);
    QVERIFY(label->isVisible());
    QVERIFY(!table()->isVisible());
    QCOMPARE(table()->model()->rowCount(), 0);
}

// Hundreds of notes above and below the table take a few lines each; the rest scroll.
void ResultTableViewTest::notesStayAFewLinesHigh()
{
    QVERIFY(show(sample()));
    const int sampleHeight = view->minimumSizeHint().height();

    QByteArray manyNotes;
    for (int i = 0; i < 300; ++i)
        manyNotes += "note line " + QByteArray::number(i) + "\r\n";
    QVERIFY(show(manyNotes + sample() + sample() + manyNotes));
    QCOMPARE(table()->model()->rowCount(), 197);
    auto *above = view->findChild<QLabel *>("notesAboveLabel");
    auto *below = view->findChild<QLabel *>("notesBelowLabel");
    QCOMPARE(above->text().split('\n').size(), 21);
    QCOMPARE(above->text().split('\n').last(), QString("… and 282 more lines"));
    QCOMPARE(below->text().split('\n').size(), 21);

    // The sample has two lines above and one below; three of each are in sight now.
    const int line = view->fontMetrics().lineSpacing();
    QVERIFY2(view->minimumSizeHint().height() <= sampleHeight + 3 * line + 4,
             qPrintable(
                 QString("%1 against %2").arg(view->minimumSizeHint().height()).arg(sampleHeight)));
    for (NotesArea *area : view->findChildren<NotesArea *>()) {
        QVERIFY(area->isVisible());
        QVERIFY(area->height() <= NotesArea::LinesInSight * line + 4);
        QVERIFY(area->verticalScrollBar()->maximum() > 0);
    }
}

// In a window as short as it can be, the notes shrink to a line each before the table shows
// fewer than four records.
void ResultTableViewTest::notesGiveWayToTheTable()
{
    QByteArray manyNotes;
    for (int i = 0; i < 300; ++i)
        manyNotes += "note line " + QByteArray::number(i) + "\r\n";
    QVERIFY(show(manyNotes + sample() + manyNotes));
    const int line = view->fontMetrics().lineSpacing();
    view->resize(700, 1000);
    QTRY_COMPARE(view->findChildren<NotesArea *>().first()->height(),
                 view->findChildren<NotesArea *>().first()->sizeHint().height());

    view->resize(700, view->minimumSizeHint().height());
    QTRY_COMPARE(view->height(), view->minimumSizeHint().height());
    QTRY_VERIFY(table()->viewport()->height() >= 4 * table()->rowHeight(0));
    for (NotesArea *area : view->findChildren<NotesArea *>())
        QVERIFY2(area->height() < 2 * line + 4, qPrintable(QString::number(area->height())));
}

void ResultTableViewTest::filterWaitsForAPauseInTyping()
{
    QVERIFY(show(sample()));
    // Typing does not filter key by key: 706,000 records take seconds to match.
    QTest::keyClicks(filterEdit(), "hof");
    QVERIFY(view->isWaitingForPause());
    QVERIFY(view->isFiltering());
    QCOMPARE(table()->model()->rowCount(), 197);
    QTRY_VERIFY_WITH_TIMEOUT(!view->isFiltering(), 10000);
    QCOMPARE(table()->model()->rowCount(), 25);

    // Enter does not wait for the pause.
    QTest::keyClicks(filterEdit(), "-nord");
    QVERIFY(view->isWaitingForPause());
    QTest::keyClick(filterEdit(), Qt::Key_Return);
    QVERIFY(!view->isWaitingForPause());
    QTRY_VERIFY_WITH_TIMEOUT(!view->isFiltering(), 10000);
    QCOMPARE(table()->model()->rowCount(), 25);

    // An emptied field shows every record at once.
    filterEdit()->clear();
    QVERIFY(!view->isFiltering());
    QCOMPARE(table()->model()->rowCount(), 197);
}

void ResultTableViewTest::shownCountWhileFiltered()
{
    QVERIFY(show(sample()));
    auto *shown = view->findChild<QLabel *>("tableShownLabel");
    QCOMPARE(shown->text(), QString());

    QTest::keyClicks(filterEdit(), "klaerwerk");
    QTRY_VERIFY_WITH_TIMEOUT(!view->isFiltering(), 10000);
    QCOMPARE(shown->text(), QString("25 of 197 shown"));
    view->findChild<QCheckBox *>("onlyFailedCheck")->click();
    QCOMPARE(shown->text(), QString("3 of 197 shown"));
    // The summary counts the whole table; the count beside the filter what it leaves.
    QCOMPARE(summary(), QString("197 records: 186 passed, 11 failed, 0 other"));
    filterEdit()->clear();
    QCOMPARE(shown->text(), QString("11 of 197 shown"));
    view->findChild<QCheckBox *>("onlyFailedCheck")->click();
    QCOMPARE(shown->text(), QString());
}

void ResultTableViewTest::newDataStartsUnfiltered()
{
    QVERIFY(show(sample()));
    auto *onlyFailed = view->findChild<QCheckBox *>("onlyFailedCheck");
    QTest::keyClicks(filterEdit(), "klaerwerk");
    onlyFailed->click();
    QTRY_VERIFY_WITH_TIMEOUT(!view->isFiltering(), 10000);
    QCOMPARE(table()->model()->rowCount(), 3);

    QVERIFY(show(sample()));
    QCOMPARE(filterEdit()->text(), QString());
    QVERIFY(!onlyFailed->isChecked());
    QCOMPARE(table()->model()->rowCount(), 197);
    QCOMPARE(view->findChild<QLabel *>("tableShownLabel")->text(), QString());

    // A filter still waiting for its pause is dropped as well.
    QTest::keyClicks(filterEdit(), "klaerwerk");
    QVERIFY(view->isFiltering());
    QVERIFY(show(sample()));
    QVERIFY(!view->isFiltering());
    QTest::qWait(2 * ResultTableView::FilterPauseMs);
    QCOMPARE(table()->model()->rowCount(), 197);
}

void ResultTableViewTest::onlyFailedKeepsTheRightRecordInSight_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("inSight");

    // Record 150 passed: once it is hidden, the first failed record is in sight.
    QTest::newRow("current record hidden") << 150 << 38;
    // Record 174 failed: the user stays on it.
    QTest::newRow("current record failed") << 174 << 174;
}

void ResultTableViewTest::onlyFailedKeepsTheRightRecordInSight()
{
    QFETCH(int, current);
    QFETCH(int, inSight);

    // A small window shows a few rows only.
    view->resize(700, 260);
    QVERIFY(show(sample()));
    QTableView *records = table();
    QTRY_VERIFY(records->viewport()->height() < 8 * records->rowHeight(0));
    const QModelIndex start = records->model()->index(current - 1, 3);
    records->setCurrentIndex(start);
    records->scrollTo(start);
    QTRY_VERIFY(records->verticalScrollBar()->value() > 0);

    QTest::mouseClick(view->findChild<QCheckBox *>("onlyFailedCheck"), Qt::LeftButton);
    QCOMPARE(records->model()->rowCount(), 11);
    int row = 0;
    while (row < 11 && recordAt(records, row) != inSight)
        ++row;
    QVERIFY(row < 11);
    const QRect shown = records->visualRect(records->model()->index(row, 1));
    QVERIFY2(records->viewport()->rect().contains(shown), qPrintable(QString::number(row)));
}

void ResultTableViewTest::dataEndIsSaid_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QString>("message");

    const QByteArray records("No,Result\r\n1,PASS\r\n2,FAIL\r\n3,PASS\r\n");
    const auto complete = int(ResultTableView::DataEnd::Complete);
    const auto cancelled = int(ResultTableView::DataEnd::Cancelled);
    const auto lost = int(ResultTableView::DataEnd::LineLost);
    QTest::newRow("complete") << records << complete << "3 records: 2 passed, 1 failed, 0 other"
                              << "";
    QTest::newRow("cancelled") << records << cancelled
                               << "3 records: 2 passed, 1 failed, 0 other, download cancelled"
                               << "";
    QTest::newRow("line lost") << records << lost
                               << "3 records: 2 passed, 1 failed, 0 other, connection lost "
                                  "during the download"
                               << "";
    QTest::newRow("cancelled before a table")
        << QByteArray("MEMORY DUMP\r\n") << cancelled << ""
        << "The data has no table shape.\nThe download was cancelled.";
    QTest::newRow("line lost before a table")
        << QByteArray("MEMORY DUMP\r\n") << lost << ""
        << "The data has no table shape.\nThe connection was lost during the download.";
}

void ResultTableViewTest::dataEndIsSaid()
{
    QFETCH(QByteArray, data);
    QFETCH(int, end);
    QFETCH(QString, summary);
    QFETCH(QString, message);

    auto *messageLabel = view->findChild<QLabel *>("tableMessageLabel");
    // Said at once, or while the table is still being read.
    for (const bool beforeShown : {false, true}) {
        view->showData(data);
        if (beforeShown)
            view->setDataEnd(ResultTableView::DataEnd(end));
        QTRY_VERIFY_WITH_TIMEOUT(!view->isBuilding(), 10000);
        if (!beforeShown)
            view->setDataEnd(ResultTableView::DataEnd(end));
        QCOMPARE(this->summary(), summary);
        if (!message.isEmpty())
            QCOMPARE(messageLabel->text(), message);
    }

    // New data starts as complete.
    QVERIFY(show(data));
    QVERIFY(!this->summary().contains("download"));
    QVERIFY(!messageLabel->text().contains("download"));
}

QTEST_MAIN(ResultTableViewTest)
#include "tst_resulttableview.moc"
