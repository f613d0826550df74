#include "tablefigure.h"

#include "figurenames.h"

#include "goaltable.h"
#include "heartbeat.h"
#include "resulttableview.h"
#include "sampleresults.h"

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

constexpr qint64 ReplySize = 4 * 1024 * 1024;
constexpr double GoalMs = 500;
// A keystroke that holds the window up for longer is felt as a lag in typing.
constexpr double FilterGoalMs = 50;
// Typed key by key as fast as events come: it leaves the failed records, one in eighteen,
// scattered through the table.
const char FilterWord[] = "fail";

// The sample's header lines, its records again and again up to about size, its end marker.
QByteArray sampleShaped(qint64 size)
{
    const QByteArray sample = SampleResults::load();
    QList<QByteArray> lines = sample.split('\n');
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    if (lines.size() < 5)
        return QByteArray();
    QByteArray head;
    for (int i = 0; i < 3; ++i)
        head += lines.at(i) + '\n';
    QByteArray records;
    for (int i = 3; i < lines.size() - 1; ++i)
        records += lines.at(i) + '\n';
    const QByteArray end = lines.constLast() + '\n';

    QByteArray reply = head;
    reply.reserve(size + records.size());
    while (reply.size() + end.size() < size)
        reply += records;
    return reply + end;
}

double msSince(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

double median(QList<double> values)
{
    if (values.isEmpty())
        return -1;
    std::sort(values.begin(), values.end());
    const qsizetype middle = values.size() / 2;
    return values.size() % 2 ? values.at(middle) : (values.at(middle - 1) + values.at(middle)) / 2;
}

QList<double> valuesOf(const QList<RunRecord> &runs, const QString &name)
{
    QList<double> values;
    for (const RunRecord &run : runs) {
        if (run.text(Figure::Error).isEmpty() && run.has(name))
            values.append(run.number(name));
    }
    return values;
}

// Types the word into the filter field and waits for the filtered table, keeping the GUI
// loop's longest stall meanwhile.
void measureFilter(ResultTableView &view, RunRecord *record)
{
    auto *edit = view.findChild<QLineEdit *>(QStringLiteral("tableFilterEdit"));
    const auto *table = view.findChild<QTableView *>(QStringLiteral("resultTableView"));
    if (!edit || !table) {
        record->setText(Figure::Error, QStringLiteral("no filter field"));
        return;
    }
    edit->setFocus();
    QEventLoop loop;
    QObject::connect(&view, &ResultTableView::filterApplied, &loop, [&loop, edit] {
        if (edit->text() == QLatin1String(FilterWord))
            loop.quit();
    });
    QTimer::singleShot(TimeoutMs, &loop, &QEventLoop::quit);

    Heartbeat heartbeat;
    QElapsedTimer timer;
    heartbeat.start();
    timer.start();
    for (const char *c = FilterWord; *c; ++c) {
        const auto key = Qt::Key(Qt::Key_A + (*c - 'a'));
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(QLatin1Char(*c)));
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(QLatin1Char(*c)));
        QApplication::sendEvent(edit, &press);
        QApplication::sendEvent(edit, &release);
        QApplication::processEvents();
    }
    if (view.isFiltering() || edit->text() != QLatin1String(FilterWord))
        loop.exec();
    QApplication::processEvents();
    view.repaint();
    heartbeat.stop();
    if (view.isFiltering()) {
        record->setText(Figure::Error, QStringLiteral("the filter was not applied"));
        return;
    }
    record->setNumber(Figure::FilterMs, msSince(timer));
    record->setNumber(Figure::FilterStallMs, heartbeat.longestGapMs());
    record->setNumber(Figure::FilteredRows, table->model()->rowCount());
}

} // namespace

RunRecord run()
{
    RunRecord record;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("results.csv"));
    const QByteArray reply = sampleShaped(ReplySize);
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
    record.setNumber(Figure::ReadMs, msSince(timer));

    // Read on its thread, laid out and painted: what the user waits for before the table is
    // there.
    QEventLoop loop;
    QObject::connect(&view, &ResultTableView::tableShown, &loop, &QEventLoop::quit);
    QTimer::singleShot(TimeoutMs, &loop, &QEventLoop::quit);
    timer.restart();
    view.showData(data);
    if (view.isBuilding())
        loop.exec();
    if (view.isBuilding()) {
        record.setText(Figure::Error, QStringLiteral("the table was not shown"));
        return record;
    }
    QApplication::processEvents();
    view.repaint();
    record.setNumber(Figure::TableMs, msSince(timer));

    const auto *table = view.findChild<QTableView *>(QStringLiteral("resultTableView"));
    record.setNumber(Figure::Bytes, double(data.size()));
    record.setNumber(Figure::Rows, table ? table->model()->rowCount() : -1);
    measureFilter(view, &record);
    return record;
}

void judge(const QList<RunRecord> &runs, GoalTable *table)
{
    const double tableMs = median(valuesOf(runs, Figure::TableMs));
    const double readMs = median(valuesOf(runs, Figure::ReadMs));
    const double rows = median(valuesOf(runs, Figure::Rows));
    const auto ms = [](double value) {
        return value < 0 ? QStringLiteral("n/a") : QStringLiteral("%1 ms").arg(value, 0, 'f', 1);
    };
    table->addRow(QStringLiteral("7 Table 4 MiB: parsed and shown"), ms(tableMs),
                  QStringLiteral("reading the file %1; %2 records")
                      .arg(ms(readMs))
                      .arg(rows < 0 ? QStringLiteral("n/a") : QString::number(rows, 'f', 0)),
                  QStringLiteral("<= %1 ms").arg(GoalMs),
                  GoalTable::verdict(tableMs >= 0 && tableMs <= GoalMs));

    const double stallMs = median(valuesOf(runs, Figure::FilterStallMs));
    const QString rowsText =
        rows < 0 ? QStringLiteral("n/a") : QStringLiteral("%L1").arg(rows, 0, 'f', 0);
    table->addRow(QStringLiteral("7b Table: filter keystroke on %1 rows").arg(rowsText),
                  ms(stallMs),
                  QStringLiteral("longest GUI stall while \"%1\" is typed; filtered after %2, "
                                 "%3 rows shown")
                      .arg(QLatin1String(FilterWord), ms(median(valuesOf(runs, Figure::FilterMs))))
                      .arg(median(valuesOf(runs, Figure::FilteredRows)), 0, 'f', 0),
                  QStringLiteral("< %1 ms").arg(FilterGoalMs),
                  GoalTable::verdict(stallMs >= 0 && stallMs < FilterGoalMs));
}

} // namespace TableFigure
