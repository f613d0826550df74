// SPDX-License-Identifier: GPL-3.0-or-later
#include "delimitedline.h"

namespace DelimitedLine {

namespace {

// Calls atDelimiter(offset) for every delimiter that separates two fields.
template <typename Callback> void scan(QByteArrayView line, char delimiter, Callback atDelimiter)
{
    const qsizetype size = line.size();
    bool atFieldStart = true;
    qsizetype i = 0;
    while (i < size) {
        const char c = line.at(i);
        if (atFieldStart && c == '"') {
            // An unclosed quote runs to the end of the line: a broken line stays one line.
            for (++i; i < size; ++i) {
                if (line.at(i) != '"')
                    continue;
                if (i + 1 < size && line.at(i + 1) == '"') {
                    ++i;
                    continue;
                }
                ++i;
                break;
            }
            atFieldStart = false;
            continue;
        }
        if (c == delimiter) {
            atDelimiter(i);
            atFieldStart = true;
        } else {
            atFieldStart = false;
        }
        ++i;
    }
}

} // namespace

int countFields(QByteArrayView line, char delimiter)
{
    int count = 1;
    scan(line, delimiter, [&count](qsizetype) { ++count; });
    return count;
}

void appendFieldStarts(QByteArrayView line, char delimiter, qsizetype base,
                       QList<qsizetype> &starts)
{
    starts.append(base);
    scan(line, delimiter, [&](qsizetype offset) { starts.append(base + offset + 1); });
}

QByteArray unquote(QByteArrayView field)
{
    if (field.isEmpty() || field.at(0) != '"')
        return field.toByteArray();

    QByteArray content;
    content.reserve(field.size());
    qsizetype i = 1;
    for (; i < field.size(); ++i) {
        const char c = field.at(i);
        if (c == '"') {
            if (i + 1 < field.size() && field.at(i + 1) == '"') {
                content += '"';
                ++i;
                continue;
            }
            ++i;
            break;
        }
        content += c;
    }
    // Whatever follows the closing quote before the delimiter still belongs to the field.
    content.append(field.sliced(qMin(i, field.size())));
    return content;
}

} // namespace DelimitedLine
