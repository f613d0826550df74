// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

// Replies of the sample's shape for the figures that read large tables: the sample's header
// lines, its records again and again, its end line.
namespace SampleShape {

// About size bytes.
QByteArray ofSize(qint64 size);
// Exactly count records.
QByteArray ofRecords(int count);

} // namespace SampleShape
