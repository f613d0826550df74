// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "datacontent.h"
#include "verdict.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The table inside a reply or a saved file: a second view of the bytes, which stay unchanged.
// The longest run of lines with the same number of fields (at least two lines of at least two
// fields) is the table; lines before and after it are notes. Records keep their place in the
// bytes, and a field is read from them only when asked for, so a reply of several megabytes
// costs little more than the bytes themselves.
class ResultTable
{
public:
    struct Counts
    {
        int records = 0;
        int passed = 0;
        int failed = 0;
        int other = 0;
    };

    // Data that is empty or not text has no table.
    static ResultTable parse(const QByteArray &data);

    DataContent content() const { return kind; }
    bool hasTable() const { return delimiterChar != 0; }
    // ';', ',' or '\t'; 0 without a table.
    char delimiter() const { return delimiterChar; }
    // Lines before and after the table. They are read from the bytes when asked for: a reply
    // of repeated blocks has one block's table and thousands of notes around it.
    qsizetype noteCountAbove() const { return above.count; }
    qsizetype noteCountBelow() const { return below.count; }
    // The first `limit` notes, or all of them when the limit is negative.
    QStringList notesAbove(qsizetype limit = -1) const { return notes(above, limit); }
    QStringList notesBelow(qsizetype limit = -1) const { return notes(below, limit); }

    bool hasHeader() const { return headerPresent; }
    int columnCount() const { return int(names.size()); }
    int rowCount() const { return int(lineSpans.size()); }
    // The header's field, or the column's number counted from 1 without a header.
    QString columnName(int column) const { return names.at(column); }
    QString field(int row, int column) const;
    // The field's bytes without quotes and surrounding spaces.
    QByteArray fieldBytes(int row, int column) const;
    // The record's line as it stands in the data, without its line end.
    QString recordLine(int row) const;
    QByteArray recordLineBytes(int row) const;

    bool isNumericColumn(int column) const { return numeric.at(column); }
    // The field as a number for sorting, its comparison sign ignored; 0 when it is none.
    double number(int row, int column) const;
    bool decimalComma() const { return delimiterChar == ';'; }

    bool hasVerdicts() const { return verdictIndex >= 0; }
    int verdictColumn() const { return verdictIndex; }
    Verdict verdict(int row) const;
    Counts counts() const { return tally; }

private:
    struct Span
    {
        qsizetype start = 0;
        qsizetype length = 0;
    };

    // Whole lines of the data, and how many.
    struct Notes
    {
        Span bytes;
        qsizetype count = 0;
    };

    QByteArrayView lineView(const Span &span) const;
    QStringList notes(const Notes &notes, qsizetype limit) const;
    QByteArrayView rawField(int row, int column) const;
    QString decode(QByteArrayView bytes) const;
    void readHeader(const Span &firstLine);
    void findNumericColumns();
    void findVerdictColumn();
    void countVerdicts();

    QByteArray source;
    DataContent kind = DataContent::Empty;
    bool utf8 = false;
    char delimiterChar = 0;
    Notes above;
    Notes below;
    bool headerPresent = false;
    QStringList names;
    QList<Span> lineSpans;
    // Where each field begins: columnCount() entries per record.
    QList<qsizetype> fieldStarts;
    QList<bool> numeric;
    int verdictIndex = -1;
    QList<Verdict> verdicts;
    Counts tally;
};
