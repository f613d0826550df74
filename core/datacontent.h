// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>

// What kind of bytes a reply or an opened file holds, before anyone looks for a table in it.
// A file that is not text (a picture, a program, a file of UTF-16) still splits into lines at
// its stray line-end bytes, and sometimes into "records" of garbage with garbage headers.
enum class DataContent : quint8 { Empty, Binary, Text };

namespace DataContents {

// Binary when more than one byte in twenty is a NUL or another control character that text
// does not use: random bytes have about one in ten, while a reply from the tester has only
// line ends and perhaps a stray byte of line noise.
DataContent classify(QByteArrayView data);

} // namespace DataContents
