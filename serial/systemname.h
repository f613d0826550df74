// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// Names the system hands over as bytes (a tty's name, a path in sysfs) held as text without
// losing a byte. The bytes are read as UTF-8; a byte that is not part of valid UTF-8 becomes
// the lone code unit U+DC00 plus the byte (U+DC80 to U+DCFF, never valid text on its own), so
// that the name reaches the same file again and can be shown as \xHH.
namespace SystemName {

QString fromBytes(const QByteArray &bytes);
QByteArray toBytes(const QString &name);

// The byte that a lone code unit of fromBytes stands for, or -1 for any other character.
// previous is the code unit before it (0 at the start): after a high surrogate the unit is
// half of a pair, not a byte.
int escapedByte(QChar unit, QChar previous);

} // namespace SystemName
