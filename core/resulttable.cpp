// SPDX-License-Identifier: GPL-3.0-or-later
#include "resulttable.h"

#include "delimitedline.h"
#include "tablenumber.h"

#include <QByteArrayView>

namespace {

// A line's byte offset and length within the data, its line end left out.
struct Line
{
    qsizetype start = 0;
    qsizetype length = 0;
};

// Lines end in CR LF, LF or CR; a line end at the very end opens no further line. At most
// `limit` lines when the limit is not negative.
QList<Line> splitLines(QByteArrayView data, qsizetype limit = -1)
{
    QList<Line> lines;
    const qsizetype size = data.size();
    const char *bytes = data.data();
    qsizetype start = 0;
    // A negative limit never equals the list's size, so then only the data's end stops the loop.
    for (qsizetype i = 0; i < size && lines.size() != limit; ++i) {
        const char c = bytes[i];
        if (c != '\n' && c != '\r')
            continue;
        lines.append({start, i - start});
        // CR LF counts as one line end, so "a\r\nb\n" gives the lines {0,1} and {3,1}, and no
        // empty line between.
        if (c == '\r' && i + 1 < size && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // A last line without a line end is still a line; after "b\n" start equals size, so nothing is
    // added.
    if (start < size && lines.size() != limit)
        lines.append({start, size - start});
    return lines;
}

// An index into the line list and a number of lines, not bytes.
struct Run
{
    qsizetype first = 0;
    qsizetype length = 0;
};

// The longest run of consecutive non-blank lines that split into the same number (at least
// two) of fields; the first such run when several are as long.
Run longestRun(const QByteArray &data, const QList<Line> &lines, char delimiter)
{
    Run best;
    Run current;
    int currentFields = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArrayView line(data.constData() + lines.at(i).start, lines.at(i).length);
        // Blank or space-only lines count as 0 fields, so they end a run like any line of one
        // field.
        const int fields =
            line.trimmed().isEmpty() ? 0 : DelimitedLine::countFields(line, delimiter);
        if (fields < 2) {
            current = Run();
            currentFields = 0;
            continue;
        }
        // A changed field count starts a new run at this line: counts 3,3,4,4,4 give the run
        // {2,3}.
        if (fields == currentFields) {
            ++current.length;
        } else {
            current = {i, 1};
            currentFields = fields;
        }
        // Only a strictly longer run replaces the best, which keeps the first of equally long
        // runs.
        if (current.length > best.length)
            best = current;
    }
    return best;
}

} // namespace

ResultTable ResultTable::parse(const QByteArray &data)
{
    ResultTable table;
    table.source = data;
    // Non-text data returns with delimiterChar 0, so hasTable() is false and there are no notes.
    table.kind = DataContents::classify(data);
    if (table.kind != DataContent::Text)
        return table;
    // This choice decodes every later string; bytes that are not valid UTF-8 are read as Latin-1.
    table.utf8 = QByteArrayView(data).isValidUtf8();

    const QList<Line> lines = splitLines(data);
    // On a tie the semicolon wins over the comma (a German file has decimal commas), and the
    // comma over the tab.
    Run run;
    for (const char delimiter : {';', ',', '\t'}) {
        const Run candidate = longestRun(data, lines, delimiter);
        // Strictly greater plus the delimiter order gives the tie rule described above.
        if (candidate.length > run.length) {
            run = candidate;
            table.delimiterChar = delimiter;
        }
    }
    // A run of one line is no table; the delimiter is reset so hasTable() is false and both notes
    // stay empty.
    if (run.length < 2) {
        table.delimiterChar = 0;
        return table;
    }

    // Both runs of notes end with a whole line, line end included.
    const qsizetype tableStart = lines.at(run.first).start;
    // One past the run's last line.
    const qsizetype end = run.first + run.length;
    const qsizetype belowStart = end < lines.size() ? lines.at(end).start : data.size();
    table.above = {{0, tableStart}, run.first};
    table.below = {{belowStart, data.size() - belowStart}, lines.size() - end};

    // The header must be read first: it fixes the column count that the reserve and rawField rely
    // on, and whether the run's first line is a record.
    table.readHeader({lines.at(run.first).start, lines.at(run.first).length});
    const qsizetype firstRecord = run.first + (table.headerPresent ? 1 : 0);
    table.lineSpans.reserve(end - firstRecord);
    table.fieldStarts.reserve((end - firstRecord) * table.names.size());
    for (qsizetype i = firstRecord; i < end; ++i) {
        const Span span{lines.at(i).start, lines.at(i).length};
        table.lineSpans.append(span);
        // The line's start is the base, so the stored starts are offsets into the whole source.
        DelimitedLine::appendFieldStarts(table.lineView(span), table.delimiterChar, span.start,
                                         table.fieldStarts);
    }

    // Order matters: the numeric and verdict checks read fields, and countVerdicts needs
    // verdictIndex.
    table.findNumericColumns();
    table.findVerdictColumn();
    table.countVerdicts();
    return table;
}

QByteArrayView ResultTable::lineView(const Span &span) const
{
    return QByteArrayView(source.constData() + span.start, span.length);
}

QStringList ResultTable::notes(const Notes &notes, qsizetype limit) const
{
    // The notes' offsets are relative to their own bytes, not to the source.
    const QByteArrayView bytes = lineView(notes.bytes);
    QStringList lines;
    for (const Line &line : splitLines(bytes, limit))
        lines.append(decode(bytes.sliced(line.start, line.length)));
    return lines;
}

QByteArrayView ResultTable::rawField(int row, int column) const
{
    // The starts are stored row after row: with 3 columns, row 2 column 1 is entry 7.
    const qsizetype index = qsizetype(row) * names.size() + column;
    const qsizetype start = fieldStarts.at(index);
    const Span &line = lineSpans.at(row);
    // A field ends at the delimiter before the next one's start, the last at the line's end.
    const qsizetype end =
        column + 1 < names.size() ? fieldStarts.at(index + 1) - 1 : line.start + line.length;
    return QByteArrayView(source.constData() + start, end - start);
}

QString ResultTable::decode(QByteArrayView bytes) const
{
    return utf8 ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
}

void ResultTable::readHeader(const Span &firstLine)
{
    const QByteArrayView line = lineView(firstLine);
    QList<qsizetype> starts;
    // Base 0, so these starts are relative to the line.
    DelimitedLine::appendFieldStarts(line, delimiterChar, 0, starts);

    QStringList fields;
    headerPresent = true;
    for (qsizetype i = 0; i < starts.size(); ++i) {
        const qsizetype end = i + 1 < starts.size() ? starts.at(i + 1) - 1 : line.size();
        const QByteArray field =
            DelimitedLine::unquote(line.sliced(starts.at(i), end - starts.at(i))).trimmed();
        // Any field that reads as a number makes the line a record: "L1;12.5;Pass" gives no header
        // and the names "1", "2" and "3".
        if (TableNumber::parse(field, decimalComma()))
            headerPresent = false;
        fields.append(decode(field));
    }

    if (headerPresent) {
        names = fields;
        return;
    }
    for (qsizetype i = 0; i < fields.size(); ++i)
        names.append(QString::number(i + 1));
}

QByteArray ResultTable::fieldBytes(int row, int column) const
{
    return DelimitedLine::unquote(rawField(row, column)).trimmed();
}

QString ResultTable::field(int row, int column) const
{
    const QByteArrayView raw = rawField(row, column);
    // Only quoted fields are unquoted; neither kind is trimmed, unlike fieldBytes.
    if (!raw.isEmpty() && raw.at(0) == '"')
        return decode(DelimitedLine::unquote(raw));
    return decode(raw);
}

QString ResultTable::recordLine(int row) const
{
    return decode(lineView(lineSpans.at(row)));
}

QByteArray ResultTable::recordLineBytes(int row) const
{
    return lineView(lineSpans.at(row)).toByteArray();
}

double ResultTable::number(int row, int column) const
{
    double value = 0;
    // An empty or non-numeric field sorts as 0.
    if (!TableNumber::parse(fieldBytes(row, column), decimalComma(), &value))
        return 0;
    return value;
}

Verdict ResultTable::verdict(int row) const
{
    // verdicts is filled only when a verdict column was found, so the check keeps the list from
    // being indexed while empty.
    return verdictIndex < 0 ? Verdict::Other : verdicts.at(row);
}

void ResultTable::findNumericColumns()
{
    numeric.fill(false, names.size());
    for (int column = 0; column < columnCount(); ++column) {
        bool anyNumber = false;
        bool allNumbers = true;
        for (int row = 0; row < rowCount() && allNumbers; ++row) {
            QByteArrayView raw = rawField(row, column);
            QByteArray unquoted;
            // The unquoted copy is kept in a variable so that raw, a view of it, stays valid.
            if (!raw.isEmpty() && raw.at(0) == '"') {
                unquoted = DelimitedLine::unquote(raw);
                raw = unquoted;
            }
            // Blank fields count neither way, but a column of only blanks is not numeric because
            // anyNumber stays false.
            if (raw.trimmed().isEmpty())
                continue;
            if (TableNumber::parse(raw, decimalComma()))
                anyNumber = true;
            else
                allNumbers = false;
        }
        numeric[column] = anyNumber && allNumbers;
    }
}

void ResultTable::findVerdictColumn()
{
    // A header name that reads as a verdict header wins, and the leftmost such column is taken.
    if (headerPresent) {
        for (int column = 0; column < columnCount(); ++column) {
            if (Verdicts::isVerdictHeader(names.at(column))) {
                verdictIndex = column;
                return;
            }
        }
    }
    // Otherwise the rightmost column in which no row reads as Verdict::Other is taken.
    for (int column = columnCount() - 1; column >= 0; --column) {
        bool allVerdicts = true;
        for (int row = 0; row < rowCount() && allVerdicts; ++row) {
            if (Verdicts::read(fieldBytes(row, column), decimalComma()) == Verdict::Other)
                allVerdicts = false;
        }
        // With no rows, allVerdicts would stay true for any column, hence the row check.
        if (allVerdicts && rowCount() > 0) {
            verdictIndex = column;
            return;
        }
    }
}

void ResultTable::countVerdicts()
{
    // The records are counted even without a verdict column; the other counts then stay 0.
    tally.records = rowCount();
    if (verdictIndex < 0)
        return;
    verdicts.reserve(rowCount());
    for (int row = 0; row < rowCount(); ++row) {
        // Each row's verdict is stored so verdict(row) needs no second parse.
        const Verdict verdict = Verdicts::read(fieldBytes(row, verdictIndex), decimalComma());
        verdicts.append(verdict);
        if (verdict == Verdict::Passed)
            ++tally.passed;
        else if (verdict == Verdict::Failed)
            ++tally.failed;
        else
            ++tally.other;
    }
}
