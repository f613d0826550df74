#include "tablefigure.h"

#include "figurenames.h"

#include "goaltable.h"
#include "resulttableview.h"
#include "sampleshape.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>

namespace TableFigure {

namespace {

constexpr qint64 ReplySize = 4 * 1024 * 1024;
constexpr double GoalMs = 500;

double msSince(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

RunRecord run()
{
    RunRecord record;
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
    return record;
}

void judge(const QList<RunRecord> &runs, GoalTable *table)
{
    const double tableMs = RunRecord::medianOf(runs, Figure::TableMs);
    const double readMs = RunRecord::medianOf(runs, Figure::ReadMs);
    const double rows = RunRecord::medianOf(runs, Figure::Rows);
    const auto ms = [](double value) {
        return value < 0 ? QStringLiteral("n/a") : QStringLiteral("%1 ms").arg(value, 0, 'f', 1);
    };
    table->addRow(QStringLiteral("7 Table 4 MiB: parsed and shown"), ms(tableMs),
                  QStringLiteral("reading the file %1; %2 records")
                      .arg(ms(readMs))
                      .arg(rows < 0 ? QStringLiteral("n/a") : QString::number(rows, 'f', 0)),
                  QStringLiteral("<= %1 ms").arg(GoalMs),
                  GoalTable::verdict(tableMs >= 0 && tableMs <= GoalMs));
}

} // namespace TableFigure
