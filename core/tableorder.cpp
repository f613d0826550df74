// SPDX-License-Identifier: GPL-3.0-or-later
#include "tableorder.h"

#include "resulttable.h"

namespace {

// Only ASCII 0 to 9 count, so other Unicode digits compare as ordinary characters.
bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// One past the run of digits that starts at from; from itself when there is no digit there.
qsizetype digitsEnd(QStringView text, qsizetype from)
{
    while (from < text.size() && isDigit(text.at(from)))
        ++from;
    return from;
}

// Skips leading zeros but never past end, so an all-zero run like "000" leaves no significant
// digits, the same as "0".
qsizetype zerosEnd(QStringView text, qsizetype from, qsizetype end)
{
    while (from < end && text.at(from) == QLatin1Char('0'))
        ++from;
    return from;
}

} // namespace

TableOrder::TableOrder(const ResultTable &table, int column)
{
    const int rows = table.rowCount();
    // A numeric column fills only numbers and a text column only texts; lessThan tells them apart
    // by which list holds keys.
    if (table.isNumericColumn(column)) {
        numbers.reserve(rows);
        for (int row = 0; row < rows; ++row)
            numbers.append(table.number(row, column));
        return;
    }
    texts.reserve(rows);
    for (int row = 0; row < rows; ++row)
        texts.append(table.field(row, column).trimmed().toCaseFolded());
}

bool TableOrder::lessThan(int rowA, int rowB) const
{
    if (!numbers.isEmpty())
        return numbers.at(rowA) < numbers.at(rowB);
    return compareNatural(texts.at(rowA), texts.at(rowB)) < 0;
}

int TableOrder::compareNatural(QStringView a, QStringView b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a.at(i)) && isDigit(b.at(j))) {
            const qsizetype endA = digitsEnd(a, i);
            const qsizetype endB = digitsEnd(b, j);
            const qsizetype significantA = zerosEnd(a, i, endA);
            const qsizetype significantB = zerosEnd(b, j, endB);
            // More significant digits is the larger value; as many compare digit by digit.
            const qsizetype lengthA = endA - significantA;
            const qsizetype lengthB = endB - significantB;
            // For "S2" against "S10" the runs "2" and "10" have one and two digits, so S2 comes
            // first; "007" and "7" both have one and go on to the next character.
            if (lengthA != lengthB)
                return lengthA < lengthB ? -1 : 1;
            const int digits =
                a.sliced(significantA, lengthA).compare(b.sliced(significantB, lengthB));
            if (digits != 0)
                return digits;
            i = endA;
            j = endB;
            continue;
        }
        const QChar x = a.at(i).toCaseFolded();
        const QChar y = b.at(j).toCaseFolded();
        if (x != y)
            return x < y ? -1 : 1;
        ++i;
        ++j;
    }
    const qsizetype restA = a.size() - i;
    const qsizetype restB = b.size() - j;
    return restA == restB ? 0 : (restA < restB ? -1 : 1);
}
