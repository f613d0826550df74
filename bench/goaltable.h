// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QTextStream>

// The benchmark's result: one row per figure, its median beside the reference measured in the
// same runs, the goal and whether it was met; the last line counts the goals met.
class GoalTable
{
public:
    enum class Verdict { Met, Missed, NoGoal };

    void addRow(const QString &figure, const QString &median, const QString &reference,
                const QString &goal, Verdict verdict);
    void addNote(const QString &note);

    int goalsMet() const;
    int goalCount() const;
    void print(QTextStream &out) const;

    static Verdict verdict(bool met) { return met ? Verdict::Met : Verdict::Missed; }

private:
    struct Row
    {
        QString figure;
        QString median;
        QString reference;
        QString goal;
        Verdict verdict;
    };

    QList<Row> rows;
    QStringList notes;
};
