// SPDX-License-Identifier: GPL-3.0-or-later
#include "savefilename.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace SaveFileName {

// Takes the first pattern in the trailing brackets and keeps it only when it is "*." plus word
// characters: "Text (*.txt *.log)" gives "txt"; "(*.*)" and "(*)" give an empty string.
QString filterSuffix(const QString &filter)
{
    // The patterns sit in the last pair of brackets; translations change only the words.
    static const QRegularExpression patterns(QStringLiteral("\\(([^()]*)\\)\\s*$"));
    const QRegularExpressionMatch match = patterns.match(filter);
    if (!match.hasMatch())
        return QString();
    static const QRegularExpression plainSuffix(QStringLiteral("^\\*\\.(\\w+)$"));
    const QString first = match.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts).value(0);
    const QRegularExpressionMatch suffix = plainSuffix.match(first);
    return suffix.hasMatch() ? suffix.captured(1) : QString();
}

QString withFilterSuffix(const QString &path, const QString &filter)
{
    const QString suffix = filterSuffix(filter);
    // Only the file name is checked for a dot, so a dotted folder does not count: "out/data"
    // becomes "out/data.csv", while "data.txt" stays.
    if (suffix.isEmpty() || QFileInfo(path).fileName().contains(QLatin1Char('.')))
        return path;
    return path + QLatin1Char('.') + suffix;
}

QString firstSaveFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The location can be empty or not exist yet.
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

} // namespace SaveFileName
