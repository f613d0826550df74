// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

// One line of delimited text, read the way spreadsheets write it: a field that starts with a
// double quote runs to the matching quote, so delimiters inside it do not split, and a doubled
// quote inside it stands for one. Works on bytes: delimiters and quotes are ASCII, so it is
// safe for Latin-1 and UTF-8 alike.
namespace DelimitedLine {

int countFields(QByteArrayView line, char delimiter);

// Appends where each field of line begins, as offsets into the line plus base.
void appendFieldStarts(QByteArrayView line, char delimiter, qsizetype base,
                       QList<qsizetype> &starts);

// The field's content: outer quotes removed and doubled quotes made single. A field without a
// leading quote comes back as it is.
QByteArray unquote(QByteArrayView field);

} // namespace DelimitedLine
