// SPDX-License-Identifier: GPL-3.0-or-later
#include "runrecord.h"

#include "figurenames.h"

#include <QStringList>
#include <QUrl>

#include <algorithm>

// fromLine rejects any line whose first word is not this, so other text the run's process prints
// is not taken for a record.
static const char Prefix[] = "result";

void RunRecord::setNumber(const QString &name, double value)
{
    // Twelve significant digits keep the figures through the text round trip, for example
    // 12.345678 stays 12.345678.
    values.insert(name, QString::number(value, 'g', 12));
}

void RunRecord::setText(const QString &name, const QString &value)
{
    values.insert(name, value);
}

void RunRecord::setFlag(const QString &name, bool value)
{
    values.insert(name, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool RunRecord::has(const QString &name) const
{
    return values.contains(name);
}

// Missing and non-numeric values both give the fallback, -1 unless the caller passes another.
double RunRecord::number(const QString &name, double fallback) const
{
    bool ok = false;
    const double value = values.value(name).toDouble(&ok);
    return ok ? value : fallback;
}

QString RunRecord::text(const QString &name) const
{
    return values.value(name);
}

bool RunRecord::flag(const QString &name) const
{
    // Only the text "1" counts as true, so a flag never set reads as false.
    return values.value(name) == QLatin1String("1");
}

QString RunRecord::toLine() const
{
    QString line = QLatin1String(Prefix);
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        // Percent-encoding turns spaces in values into %20, as in "cannot%20write", so fromLine
        // can split the line on spaces; keys are written unencoded.
        line += QLatin1Char(' ') + it.key() + QLatin1Char('=') +
                QString::fromLatin1(QUrl::toPercentEncoding(it.value()));
    }
    return line;
}

bool RunRecord::fromLine(const QString &line, RunRecord *record)
{
    // Trimming drops the line end, and skipping empty parts tolerates repeated spaces between
    // pairs.
    const QStringList parts = line.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.value(0) != QLatin1String(Prefix))
        return false;
    RunRecord parsed;
    for (int i = 1; i < parts.size(); ++i) {
        const int equals = parts.at(i).indexOf(QLatin1Char('='));
        // A pair with no '=' or an empty name rejects the whole line; *record is assigned only
        // after every pair has parsed, so a rejected line leaves it unchanged.
        if (equals <= 0)
            return false;
        parsed.values.insert(parts.at(i).left(equals),
                             QUrl::fromPercentEncoding(parts.at(i).mid(equals + 1).toLatin1()));
    }
    *record = parsed;
    return true;
}

bool RunRecord::usable() const
{
    return !flag(Figure::Void) && text(Figure::Error).isEmpty();
}

QList<double> RunRecord::valuesOf(const QList<RunRecord> &runs, const QString &name)
{
    QList<double> values;
    for (const RunRecord &run : runs) {
        // Runs without the figure are skipped rather than counted as -1.
        if (run.usable() && run.has(name))
            values.append(run.number(name));
    }
    return values;
}

double RunRecord::median(QList<double> values)
{
    if (values.isEmpty())
        return -1;
    std::sort(values.begin(), values.end());
    const qsizetype middle = values.size() / 2;
    // The list is taken by value, so sorting leaves the caller's list alone; an even count
    // averages the two middle values, so 4, 1, 3, 2 sorts to 1, 2, 3, 4 and gives (2 + 3) / 2 =
    // 2.5.
    return values.size() % 2 ? values.at(middle) : (values.at(middle - 1) + values.at(middle)) / 2;
}

double RunRecord::medianOf(const QList<RunRecord> &runs, const QString &name)
{
    return median(valuesOf(runs, name));
}
