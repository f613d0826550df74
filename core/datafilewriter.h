#pragma once

#include <QByteArray>
#include <QString>

// Saves downloaded data so that a file is only ever replaced by a complete copy.
namespace DataFileWriter {

// Writes data to path through a temporary file that replaces the target only when every
// byte is on disk. On failure an existing file stays untouched, errorString (when given)
// says why, and false is returned.
bool write(const QString &path, const QByteArray &data, QString *errorString = nullptr);

} // namespace DataFileWriter
