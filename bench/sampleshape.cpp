// SPDX-License-Identifier: GPL-3.0-or-later
#include "sampleshape.h"

#include "sampleresults.h"

#include <QList>

namespace SampleShape {

namespace {

// Every member stays empty when the sample has fewer than five lines, and callers take an empty
// records list as an unusable sample.
struct Parts
{
    QByteArray head;
    QList<QByteArray> records;
    QByteArray end;
};

// The sample's three header lines, its records and its end line, each with its line end.
Parts parts()
{
    Parts parts;
    QList<QByteArray> lines = SampleResults::load().split('\n');
    // A final line end leaves one empty piece after the split; dropping it makes the last real
    // line the end line.
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    if (lines.size() < 5)
        return parts;
    for (int i = 0; i < 3; ++i)
        parts.head += lines.at(i) + '\n';
    for (int i = 3; i < lines.size() - 1; ++i)
        parts.records.append(lines.at(i) + '\n');
    parts.end = lines.constLast() + '\n';
    return parts;
}

} // namespace

QByteArray ofSize(qint64 size)
{
    const Parts sample = parts();
    if (sample.records.isEmpty())
        return QByteArray();
    const QByteArray records = sample.records.join();
    QByteArray reply = sample.head;
    reply.reserve(size + records.size());
    // Whole record blocks are added while the end line would still fit under size, so the result
    // can overshoot by up to one block: head 10, block 40, end 5 and size 100 give 10+40+40+40+5 =
    // 135 bytes.
    while (reply.size() + sample.end.size() < size)
        reply += records;
    return reply + sample.end;
}

QByteArray ofRecords(int count)
{
    const Parts sample = parts();
    if (sample.records.isEmpty())
        return QByteArray();
    QByteArray reply = sample.head;
    // Records repeat in the sample's order; a count of 0 or less gives the head and end line only.
    for (int i = 0; i < count; ++i)
        reply += sample.records.at(i % sample.records.size());
    return reply + sample.end;
}

} // namespace SampleShape
