// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The serial layer's diagnostics, one path for all of them: a line on the toolkit's debug output
// at each open and close, and every failure written to standard error exactly as the device
// keeps it as its error string, without a line end. On unless a program turns them off, as the
// command line does for its users, whose standard error carries its own messages. Safe from
// any thread: the worker reports the failures of its reads and writes.
namespace SerialDiagnostics {

void setEnabled(bool enabled);
bool isEnabled();

// A line for the toolkit's debug output.
void debugLine(const QString &line);
// A failure, for standard error.
void failure(const QString &message);

} // namespace SerialDiagnostics
