#include "tablefigure.h"

#include "goaltable.h"
#include "resulttableview.h"
#include "sampleresults.h"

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
        if (run.text(QStringLiteral("error")).isEmpty() && run.has(name))
            values.append(run.number(name));
    }
    return values;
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
        record.setText(QStringLiteral("error"), QStringLiteral("cannot write the reply file"));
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
        record.setText(QStringLiteral("error"), in.errorString());
        return record;
    }
    const QByteArray data = in.readAll();
    record.setNumber(QStringLiteral("readMs"), msSince(timer));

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
        record.setText(QStringLiteral("error"), QStringLiteral("the table was not shown"));
        return record;
    }
    QApplication::processEvents();
    view.repaint();
    record.setNumber(QStringLiteral("tableMs"), msSince(timer));

    const auto *table = view.findChild<QTableView *>(QStringLiteral("resultTableView"));
    record.setNumber(QStringLiteral("bytes"), double(data.size()));
    record.setNumber(QStringLiteral("rows"), table ? table->model()->rowCount() : -1);
    return record;
}

void judge(const QList<RunRecord> &runs, GoalTable *table)
{
    const double tableMs = median(valuesOf(runs, QStringLiteral("tableMs")));
    const double readMs = median(valuesOf(runs, QStringLiteral("readMs")));
    const double rows = median(valuesOf(runs, QStringLiteral("rows")));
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
