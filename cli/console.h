// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "datafilewriter.h"

#include <QByteArray>
#include <QString>

// The program's standard streams, as far as the system has a say in them.
namespace Console {

// Puts /dev/null, unwritable, on standard input, output or error where the program was started
// with one closed. Call first thing in main: the toolkit would otherwise be handed the free
// number for a descriptor of its own, and the reply would go there.
void reserveClosedStandardStreams();

// Whether standard output takes data at all (open, and not for reading only). False, with the
// system's reason, when it was closed when the program started.
bool canWriteStandardOutput(QString *errorString);

// Whether a person watches standard error, so that a progress line redrawn in place makes
// sense there; a log file would only collect the redraws.
bool isStandardErrorTerminal();

// A reader that has gone away (a closed pipe) must make a write fail with an error the
// program reports, not end the program with SIGPIPE before it can say anything.
bool ignoreBrokenPipe();

// Writes every byte to standard output: Written, Failed with errorString set, or Stopped when a
// request to stop ended the wait for a reader that does not read (a stalled pipe).
DataFileWriter::Result writeStandardOutput(const QByteArray &data, QString *errorString);

// Text on standard output, in the encoding the system's terminal shows; what cannot be
// written is lost, as the exit status still speaks.
void writeStandardOutputText(const QString &text);

// Standard error, unbuffered: messages appear in order with the progress line.
void writeStandardError(const QString &text);

} // namespace Console
