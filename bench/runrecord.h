// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QMap>
#include <QString>

// The figures of one measured run, passed from a run's process to the benchmark as one line
// of text: "result" followed by name=value pairs, values percent-encoded.
class RunRecord
{
public:
    void setNumber(const QString &name, double value);
    void setText(const QString &name, const QString &value);
    void setFlag(const QString &name, bool value);

    bool has(const QString &name) const;
    double number(const QString &name, double fallback = -1) const;
    QString text(const QString &name) const;
    bool flag(const QString &name) const;

    // Neither failed nor void: its figures count.
    bool usable() const;

    QString toLine() const;
    // False when the line is not a record.
    static bool fromLine(const QString &line, RunRecord *record);

    // The named figure of every usable run.
    static QList<double> valuesOf(const QList<RunRecord> &runs, const QString &name);
    // The median; -1 when there is no value at all.
    static double median(QList<double> values);
    static double medianOf(const QList<RunRecord> &runs, const QString &name);

private:
    QMap<QString, QString> values;
};
