// SPDX-License-Identifier: GPL-3.0-or-later
#include "sampleresults.h"

#include <QFile>

namespace SampleResults {

// A Qt resource path, so the sample is read from the built-in data rather than from the file
// system.
QString resourcePath()
{
    return QStringLiteral(":/testersim/sample-results.txt");
}

// Returns an empty array when the resource cannot be opened, which a caller cannot tell apart from
// an empty sample.
QByteArray load()
{
    QFile file(resourcePath());
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

} // namespace SampleResults
