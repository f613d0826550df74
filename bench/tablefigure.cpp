// SPDX-License-Identifier: GPL-3.0-or-later
#include "tablefigure.h"

#include "figurenames.h"

#include "goaltable.h"
#include "heartbeat.h"
#include "resulttableview.h"
#include "sampleshape.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>

namespace TableFigure {

namespace {

// 4,194,304 bytes asked for; ofSize may overshoot by up to one block of records.
constexpr qint64 ReplySize = 4 * 1024 * 1024;
// The figure passes when the median TableMs is at most this, 500.0 included.
constexpr double GoalMs = 500;
// A keystroke that holds the window up for longer is felt as a lag in typing.
constexpr double FilterGoalMs = 50;
// Typed key by key as fast as events come: it leaves the failed records, one in eighteen,
// scattered through the table.
const char FilterWord[] = "fail";

double msSince(const QElapsedTimer &timer)
{
    // Fractional milliseconds: 1,500,000 ns gives 1.5.
    return double(timer.nsecsElapsed()) / 1e6;
}

// Types the word into the filter field and waits for the filtered table, keeping the GUI
// loop's longest stall meanwhile.
void measureFilter(ResultTableView &view, RunRecord *record)
{
    // Both children are found by object name; without either, the filter figures stay unset and an
    // error is recorded.
    auto *edit = view.findChild<QLineEdit *>(QStringLiteral("tableFilterEdit"));
    const auto *table = view.findChild<QTableView *>(QStringLiteral("resultTableView"));
    if (!edit || !table) {
        record->setText(Figure::Error, QStringLiteral("no filter field"));
        return;
    }
    edit->setFocus();
    QEventLoop loop;
    // The signal can also come for the prefixes "f", "fa" and "fai"; only the whole word ends the
    // wait.
    QObject::connect(&view, &ResultTableView::filterApplied, &loop, [&loop, edit] {
        if (edit->text() == QLatin1String(FilterWord))
            loop.quit();
    });
    // Bounds the wait, so a filter that never finishes ends with the error below instead of
    // hanging the run.
    QTimer::singleShot(TimeoutMs, &loop, &QEventLoop::quit);

    Heartbeat heartbeat;
    QElapsedTimer timer;
    heartbeat.start();
    timer.start();
    for (const char *c = FilterWord; *c; ++c) {
        // The key code comes from the letter's offset: 'i' is 8 past 'a', so Key_A + 8 gives
        // Key_I. This holds only for lowercase ASCII letters, as in the word.
        const auto key = Qt::Key(Qt::Key_A + (*c - 'a'));
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(QLatin1Char(*c)));
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(QLatin1Char(*c)));
        QApplication::sendEvent(edit, &press);
        QApplication::sendEvent(edit, &release);
        // Lets the view react between keystrokes, so the work that each key starts falls inside
        // the heartbeat's watch.
        QApplication::processEvents();
    }
    // Runs the loop only while work is pending; a filterApplied for the whole word that came
    // during processEvents would not quit a loop started later.
    if (view.isFiltering() || edit->text() != QLatin1String(FilterWord))
        loop.exec();
    QApplication::processEvents();
    // A synchronous paint puts the cost of drawing the filtered rows into FilterMs.
    view.repaint();
    heartbeat.stop();
    if (view.isFiltering()) {
        record->setText(Figure::Error, QStringLiteral("the filter was not applied"));
        return;
    }
    // From the first key press to the painted, filtered table.
    record->setNumber(Figure::FilterMs, msSince(timer));
    record->setNumber(Figure::FilterStallMs, heartbeat.longestGapMs());
    record->setNumber(Figure::FilteredRows, table->model()->rowCount());
}

} // namespace

RunRecord run()
{
    RunRecord record;
    // The directory is removed, with the file, when run returns.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("results.csv"));
    const QByteArray reply = SampleShape::ofSize(ReplySize);
    QFile out(path);
    if (!dir.isValid() || reply.isEmpty() || !out.open(QIODevice::WriteOnly) ||
        out.write(reply) != reply.size()) {
        record.setText(Figure::Error, QStringLiteral("cannot write the reply file"));
        return record;
    }
    out.close();

    ResultTableView view;
    view.resize(900, 600);
    view.show();
    // Lets the window finish showing before any timing starts.
    QApplication::processEvents();

    // Read as File > Open reads it; the file is in the page cache, as a just-saved file is.
    QElapsedTimer timer;
    timer.start();
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        record.setText(Figure::Error, in.errorString());
        return record;
    }
    const QByteArray data = in.readAll();
    // Covers opening and readAll only, which is the part that File > Open shares.
    record.setNumber(Figure::ReadMs, msSince(timer));

    // Read on its thread, laid out and painted: what the user waits for before the table is
    // there.
    QEventLoop loop;
    QObject::connect(&view, &ResultTableView::tableShown, &loop, &QEventLoop::quit);
    QTimer::singleShot(TimeoutMs, &loop, &QEventLoop::quit);
    timer.restart();
    view.showData(data);
    // Still building after showData means the table will come later. If it is already done, the
    // loop is skipped, since it would only end at the timeout.
    if (view.isBuilding())
        loop.exec();
    // Still building here means the timeout, not tableShown, ended the loop.
    if (view.isBuilding()) {
        record.setText(Figure::Error, QStringLiteral("the table was not shown"));
        return record;
    }
    QApplication::processEvents();
    view.repaint();
    record.setNumber(Figure::TableMs, msSince(timer));

    const auto *table = view.findChild<QTableView *>(QStringLiteral("resultTableView"));
    record.setNumber(Figure::Bytes, double(data.size()));
    // -1 marks a missing table view; judge prints n/a for negative values.
    record.setNumber(Figure::Rows, table ? table->model()->rowCount() : -1);
    measureFilter(view, &record);
    return record;
}

void judge(const QList<RunRecord> &runs, GoalTable *table)
{
    const double tableMs = RunRecord::medianOf(runs, Figure::TableMs);
    const double readMs = RunRecord::medianOf(runs, Figure::ReadMs);
    const double rows = RunRecord::medianOf(runs, Figure::Rows);
    // Negative values print as n/a, one decimal otherwise: 412.37 gives "412.4 ms".
    const auto ms = [](double value) {
        return value < 0 ? QStringLiteral("n/a") : QStringLiteral("%1 ms").arg(value, 0, 'f', 1);
    };
    table->addRow(QStringLiteral("7 Table 4 MiB: parsed and shown"), ms(tableMs),
                  QStringLiteral("reading the file %1; %2 records")
                      .arg(ms(readMs))
                      .arg(rows < 0 ? QStringLiteral("n/a") : QString::number(rows, 'f', 0)),
                  QStringLiteral("<= %1 ms").arg(GoalMs),
                  GoalTable::verdict(tableMs >= 0 && tableMs <= GoalMs));

    const double stallMs = RunRecord::medianOf(runs, Figure::FilterStallMs);
    const QString rowsText =
        rows < 0 ? QStringLiteral("n/a") : QStringLiteral("%L1").arg(rows, 0, 'f', 0);
    table->addRow(
        QStringLiteral("7b Table: filter keystroke on %1 rows").arg(rowsText), ms(stallMs),
        QStringLiteral("longest GUI stall while \"%1\" is typed; filtered after %2, "
                       "%3 rows shown")
            .arg(QLatin1String(FilterWord), ms(RunRecord::medianOf(runs, Figure::FilterMs)))
            .arg(RunRecord::medianOf(runs, Figure::FilteredRows), 0, 'f', 0),
        QStringLiteral("< %1 ms").arg(FilterGoalMs),
        GoalTable::verdict(stallMs >= 0 && stallMs < FilterGoalMs));
}

} // namespace TableFigure
