// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

class ResultTable;

// The order of a table's records by one column: by value in a column of numbers (comparison
// signs ignored, so ">999" sits with 999), otherwise as text in natural order ("WR1.S2" before
// "WR1.S10"), ignoring case. The keys are made once, so sorting many records stays quick.
class TableOrder
{
public:
    TableOrder(const ResultTable &table, int column);

    bool lessThan(int rowA, int rowB) const;

    // Below zero when a comes before b in natural order: runs of digits compare by their
    // value, everything else character by character, ignoring case.
    static int compareNatural(QStringView a, QStringView b);

private:
    QList<double> numbers;
    QList<QString> texts;
};
