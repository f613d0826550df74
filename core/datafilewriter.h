// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// Saves downloaded data so that a file is only ever replaced by a complete copy, and says in
// the system's own words why a save failed ("No space left on device").
//
// A regular file, or a name that does not exist yet, is written to a temporary file beside it
// that takes the name only once every byte is on disk; a replaced file keeps its mode (its
// attributes on Windows). What is not a regular file (a FIFO, a terminal, a character device,
// /dev/stdout and the like; on Windows a device such as NUL, or a pipe) is opened and written
// directly: replacing it would cut off whoever reads it.
namespace DataFileWriter {

enum class Existing {
    Replace, // a complete download replaces what is there
    Keep,    // an incomplete one never does: an existing file is left alone
};

enum class Result {
    Written,
    LeftExisting, // Existing::Keep met a file of that name; nothing was written
    Failed,
    // A request to stop (Ctrl-C, SIGTERM, SIGHUP) ended the wait for a reader that did not
    // come or did not read: a FIFO, a pipe or a terminal got none or only part of the data.
    Stopped,
};

Result write(const QString &path, const QByteArray &data, Existing existing,
             QString *errorString = nullptr);

// Writes data to path, replacing an existing file. On failure an existing file stays
// untouched, errorString (when given) says why, and false is returned.
bool write(const QString &path, const QByteArray &data, QString *errorString = nullptr);

// What can be told before anything is written: false, with the system's reason, for a folder,
// a missing folder, a folder or file that may not be written, a read-only file system, or a
// name for one of the program's own descriptors that is not open for writing (/dev/stdout
// when standard output was closed).
bool canWrite(const QString &path, QString *errorString = nullptr);

// Creates folder and the folders above it that are missing.
bool makeFolder(const QString &folder, QString *errorString = nullptr);

// The system's text for an error number, such as "Permission denied": an errno value on Unix,
// an error code on Windows, told there in the interface language where the system has it.
QString systemErrorText(int errorNumber);

} // namespace DataFileWriter
