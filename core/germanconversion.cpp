// SPDX-License-Identifier: GPL-3.0-or-later
#include "germanconversion.h"

#include <QFileInfo>

namespace GermanConversion {

QByteArray convert(const QByteArray &data)
{
    QByteArray converted = data;
    // Commas become semicolons before full stops become commas, so the new decimal commas are
    // never turned into separators: "1.5,2" becomes "1.5;2", then "1,5;2".
    converted.replace(',', ';');
    converted.replace('.', ',');
    return converted;
}

bool isCsvFileName(const QString &path)
{
    return QFileInfo(path).suffix().compare(QLatin1String("csv"), Qt::CaseInsensitive) == 0;
}

} // namespace GermanConversion
