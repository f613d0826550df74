// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// The German convention for comma-separated files: semicolons between fields, decimal commas.
namespace GermanConversion {

// Rewrites every comma as a semicolon, then every full stop as a comma. The order keeps
// decimal commas from turning into separators. Nothing else changes, line ends included.
QByteArray convert(const QByteArray &data);

// Whether a file name's suffix (after its last full stop) is "csv" in any case.
bool isCsvFileName(const QString &path);

} // namespace GermanConversion
