// SPDX-License-Identifier: GPL-3.0-or-later
#include "goaltable.h"

#include <algorithm>

void GoalTable::addRow(const QString &figure, const QString &median, const QString &reference,
                       const QString &goal, Verdict verdict)
{
    rows.append({figure, median, reference, goal, verdict});
}

void GoalTable::addNote(const QString &note)
{
    notes.append(note);
}

// Only rows judged Met count here, so this is the numerator of the "goals met" line.
int GoalTable::goalsMet() const
{
    return int(std::count_if(rows.cbegin(), rows.cend(),
                             [](const Row &row) { return row.verdict == Verdict::Met; }));
}

// Rows added as NoGoal are left out of both counts, so three met, one missed and two without a
// goal print as "goals met: 3/4".
int GoalTable::goalCount() const
{
    return int(std::count_if(rows.cbegin(), rows.cend(),
                             [](const Row &row) { return row.verdict != Verdict::NoGoal; }));
}

// NoGoal reaches the shared return after the switch, and every unmatched value does too, giving
// "-"; a missed goal is spelt in capitals so it stands out.
static QString verdictText(GoalTable::Verdict verdict)
{
    switch (verdict) {
    case GoalTable::Verdict::Met:
        return QStringLiteral("yes");
    case GoalTable::Verdict::Missed:
        return QStringLiteral("NO");
    case GoalTable::Verdict::NoGoal:
        break;
    }
    return QStringLiteral("-");
}

void GoalTable::print(QTextStream &out) const
{
    const QStringList header = {QStringLiteral("Figure"), QStringLiteral("Median"),
                                QStringLiteral("Reference (same runs)"), QStringLiteral("Goal"),
                                QStringLiteral("Met")};
    QList<QStringList> lines = {header};
    for (const Row &row : rows)
        lines.append({row.figure, row.median, row.reference, row.goal, verdictText(row.verdict)});

    // Every line has as many cells as the header, since each row is appended with five, so widths
    // indexed by column covers them all; each width is the longest cell of its column, header
    // included.
    QList<int> widths(header.size(), 0);
    for (const QStringList &line : lines) {
        for (int i = 0; i < line.size(); ++i)
            widths[i] = std::max(widths.at(i), int(line.at(i).size()));
    }
    for (int n = 0; n < lines.size(); ++n) {
        QString text;
        for (int i = 0; i < lines.at(n).size(); ++i) {
            // Cells are padded to their column's width plus two spaces, for example a width of 6
            // gives 8 characters; the last cell is not padded, so no line ends in spaces.
            const bool last = i == lines.at(n).size() - 1;
            text += last ? lines.at(n).at(i) : lines.at(n).at(i).leftJustified(widths.at(i) + 2);
        }
        out << text << '\n';
        // The rule under the header is as long as the header line's padded text.
        if (n == 0)
            out << QString(text.size(), QLatin1Char('-')) << '\n';
    }
    // The blank line before the notes is written only when there are notes.
    if (!notes.isEmpty())
        out << '\n';
    for (const QString &note : notes)
        out << note << '\n';
    out << '\n' << QStringLiteral("goals met: %1/%2").arg(goalsMet()).arg(goalCount()) << '\n';
    out.flush();
}
