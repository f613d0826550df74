#pragma once

#include <QByteArray>
#include <QString>

// The program's standard streams, as far as the system has a say in them.
namespace Console {

// Whether a person watches standard error, so that a progress line redrawn in place makes
// sense there; a log file would only collect the redraws.
bool isStandardErrorTerminal();

// A reader that has gone away (a closed pipe) must make a write fail with an error the
// program reports, not end the program with SIGPIPE before it can say anything.
bool ignoreBrokenPipe();

// Writes every byte to standard output. False, with errorString set, when that failed.
bool writeStandardOutput(const QByteArray &data, QString *errorString);

// Standard error, unbuffered: messages appear in order with the progress line.
void writeStandardError(const QString &text);

} // namespace Console
