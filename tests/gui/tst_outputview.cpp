// SPDX-License-Identifier: GPL-3.0-or-later
#include "outputview.h"
#include "paintcounter.h"
#include "stylerows.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

// The pane as the user meets it: selecting with the mouse, copying, Select All, scrolling with
// the keyboard, long lines scrolled sideways rather than wrapped, and following the end of a
// growing text until the user scrolls away, and repainting no more than itself while it grows.
class OutputViewTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void linesAndText();
    void selectWithMouseAndCopy();
    void dragSelects();
    void selectAllAndCopy();
    void keyboardScrolling_data();
    void keyboardScrolling();
    void followsEndUntilScrolledAway();
    void longLinesScrollSideways();
    void appendKeepsSelection();
    void growsWithoutRepaintingAround_data();
    void growsWithoutRepaintingAround();

private:
    // The middle of the character cell at `row` (in sight) and `column`.
    QPoint cell(int row, int column) const;
    static QByteArray numberedLines(int count);

    OutputView *view = nullptr;
};

// Where the text starts inside the view, as the view lays it out.
static constexpr int Margin = 4;

void OutputViewTest::init()
{
    view = new OutputView;
    view->resize(400, 300);
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view));
    QApplication::clipboard()->clear();
}

void OutputViewTest::cleanup()
{
    delete view;
    view = nullptr;
}

QPoint OutputViewTest::cell(int row, int column) const
{
    const QFontMetrics metrics(view->font());
    const int width = metrics.horizontalAdvance(QLatin1Char('0'));
    return QPoint(Margin + column * width + 1,
                  row * metrics.lineSpacing() + metrics.lineSpacing() / 2);
}

QByteArray OutputViewTest::numberedLines(int count)
{
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text += "line " + QByteArray::number(i) + "\n";
    return text;
}

void OutputViewTest::linesAndText()
{
    QVERIFY(view->isEmpty());
    QCOMPARE(view->lineCount(), 1);
    view->appendLatin1("ab\ncd");
    view->appendLatin1("e\n\xe4\n");
    QCOMPARE(view->toPlainText(), QString::fromLatin1("ab\ncde\n\xe4\n"));
    QCOMPARE(view->lineCount(), 4);
    view->clear();
    QVERIFY(view->isEmpty());
    QCOMPARE(view->toPlainText(), QString());
}

void OutputViewTest::selectWithMouseAndCopy()
{
    view->appendLatin1("first line\nsecond line\nthird line\n");
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell(0, 6));
    QVERIFY(!view->hasSelection());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ShiftModifier, cell(1, 6));
    QCOMPARE(view->selectedText(), QString("line\nsecond"));

    QTest::keySequence(view, QKeySequence::Copy);
    QCOMPARE(QApplication::clipboard()->text(), QString("line\nsecond"));

    // A click beyond the end of a line selects to its end.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ShiftModifier, cell(2, 40));
    QCOMPARE(view->selectedText(), QString("line\nsecond line\nthird line"));
}

void OutputViewTest::dragSelects()
{
    view->appendLatin1("0123456789\nabcdefghij\n");
    QWidget *area = view->viewport();
    QTest::mousePress(area, Qt::LeftButton, {}, cell(0, 2));
    QMouseEvent move(QEvent::MouseMove, cell(1, 4), area->mapToGlobal(cell(1, 4)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(area, &move);
    QTest::mouseRelease(area, Qt::LeftButton, {}, cell(1, 4));
    QCOMPARE(view->selectedText(), QString("23456789\nabcd"));
}

void OutputViewTest::selectAllAndCopy()
{
    const QByteArray text = numberedLines(500);
    view->appendLatin1(text);
    QTest::keySequence(view, QKeySequence::SelectAll);
    QCOMPARE(view->selectedText(), QString::fromLatin1(text));
    QTest::keySequence(view, QKeySequence::Copy);
    QCOMPARE(QApplication::clipboard()->text(), QString::fromLatin1(text));
}

void OutputViewTest::keyboardScrolling_data()
{
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<int>("start");
    // -1: the last row in sight; -2: one page from the start.
    QTest::addColumn<int>("expected");

    QTest::newRow("Down") << QKeySequence(Qt::Key_Down) << 10 << 11;
    QTest::newRow("Up") << QKeySequence(Qt::Key_Up) << 10 << 9;
    QTest::newRow("Page Down") << QKeySequence(Qt::Key_PageDown) << 10 << -2;
    QTest::newRow("End of text") << QKeySequence(QKeySequence::MoveToEndOfDocument) << 10 << -1;
    QTest::newRow("Start of text") << QKeySequence(QKeySequence::MoveToStartOfDocument) << 10 << 0;
}

void OutputViewTest::keyboardScrolling()
{
    QFETCH(QKeySequence, keys);
    QFETCH(int, start);
    QFETCH(int, expected);
    view->appendLatin1(numberedLines(300));
    QScrollBar *bar = view->verticalScrollBar();
    bar->setValue(start);
    QCOMPARE(view->firstVisibleRow(), start);
    QTest::keySequence(view, keys);
    if (expected == -1)
        QVERIFY(view->isAtEnd());
    else if (expected == -2)
        QCOMPARE(view->firstVisibleRow(), start + bar->pageStep());
    else
        QCOMPARE(view->firstVisibleRow(), expected);
    QVERIFY(bar->pageStep() > 1);
}

void OutputViewTest::followsEndUntilScrolledAway()
{
    view->appendLatin1(numberedLines(10));
    QVERIFY(view->isAtEnd());
    view->appendLatin1(numberedLines(300));
    QVERIFY(view->firstVisibleRow() > 0);
    QVERIFY(view->isAtEnd());

    // Scrolled away, the view stays where the user put it.
    QTest::keyClick(view, Qt::Key_PageUp);
    const int kept = view->firstVisibleRow();
    QVERIFY(!view->isAtEnd());
    view->appendLatin1(numberedLines(50));
    QCOMPARE(view->firstVisibleRow(), kept);
    QVERIFY(!view->isAtEnd());

    // Back at the end, it follows again, also a line that grows piece by piece.
    QTest::keySequence(view, QKeySequence::MoveToEndOfDocument);
    view->appendLatin1("partial");
    view->appendLatin1(" line\nand more\n");
    QVERIFY(view->isAtEnd());
    QVERIFY(view->firstVisibleRow() > kept);
}

void OutputViewTest::longLinesScrollSideways()
{
    const int columns = view->visibleColumns();
    QVERIFY(columns > 10);
    QByteArray longLine;
    for (int i = 0; i < 2 * columns + 3; ++i)
        longLine += char('a' + i % 26);
    view->appendLatin1(longLine + "\nshort\n");
    // The long line stays one row, "short" is the second; the rest is a scroll away.
    QCOMPARE(view->longestLine(), longLine.size());
    QScrollBar *sideways = view->horizontalScrollBar();
    QTRY_VERIFY_WITH_TIMEOUT(sideways->isVisible(), 5000);
    QCOMPARE(sideways->maximum(), int(longLine.size()) - view->visibleColumns());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell(0, 1));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ShiftModifier, cell(1, 3));
    QCOMPARE(view->selectedText(), QString::fromLatin1(longLine.mid(1) + "\nsho"));

    // Scrolled sideways, a click finds the character under it.
    QTest::keyClick(view, Qt::Key_Right);
    QCOMPARE(view->firstVisibleColumn(), 1);
    sideways->setValue(columns);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell(0, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ShiftModifier, cell(0, 2));
    QCOMPARE(view->selectedText(), QString::fromLatin1(longLine.mid(columns, 2)));
    // Beyond the end of the short line, the selection ends at its end.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ShiftModifier, cell(1, 0));
    QCOMPARE(view->selectedText(), QString::fromLatin1(longLine.mid(columns) + "\nshort"));

    // A narrower view breaks nothing: the rows and the text stay as they are.
    view->resize(200, 300);
    QTRY_VERIFY_WITH_TIMEOUT(view->visibleColumns() < columns, 5000);
    QCOMPARE(view->lineCount(), 3);
    QCOMPARE(view->toPlainText(), QString::fromLatin1(longLine + "\nshort\n"));
    QCOMPARE(sideways->maximum(), int(longLine.size()) - view->visibleColumns());
}

// New text goes to the end whatever the user has selected, and the selection stays.
void OutputViewTest::appendKeepsSelection()
{
    view->appendLatin1("alpha\nbeta\n");
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell(0, 1));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ShiftModifier, cell(1, 2));
    QCOMPARE(view->selectedText(), QString("lpha\nbe"));
    view->appendLatin1("gamma\n");
    QCOMPARE(view->selectedText(), QString("lpha\nbe"));
    QCOMPARE(view->toPlainText(), QString("alpha\nbeta\ngamma\n"));
}

void OutputViewTest::growsWithoutRepaintingAround_data()
{
    StyleRows::add();
}

// A slow download adds a row to the pane several times a second, and each new row moves the
// scroll bar. Repainting the frames and the group box behind it every time cost more than
// the rest of the download together.
void OutputViewTest::growsWithoutRepaintingAround()
{
    QFETCH(QString, style);
    StyleRows::apply(style);

    QGroupBox box("Output");
    auto *grown = new OutputView(&box);
    auto *layout = new QVBoxLayout(&box);
    layout->addWidget(grown);
    box.resize(400, 300);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    grown->appendLatin1(numberedLines(100));
    QTRY_VERIFY_WITH_TIMEOUT(grown->verticalScrollBar()->isVisible(), 5000);
    // What showing the box and its first text still has to paint is painted before counting.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();

    PaintCounter boxPaints(&box);
    PaintCounter framePaints(grown);
    PaintCounter barPaints(grown->verticalScrollBar());
    PaintCounter textPaints(grown->viewport());
    for (int i = 0; i < 5; ++i) {
        grown->appendLatin1("one more line\n");
        QTRY_VERIFY_WITH_TIMEOUT(barPaints.paints > i, 5000);
    }
    QVERIFY(textPaints.paints > 0);
    QCOMPARE(boxPaints.paints, 0);
    QCOMPARE(framePaints.paints, 0);
}

QTEST_MAIN(OutputViewTest)
#include "tst_outputview.moc"
