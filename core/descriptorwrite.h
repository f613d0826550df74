// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

// Writes every byte to a file descriptor (on Windows one of the C run-time library, written
// through its system handle): retries what a signal interrupted and continues after a short
// write, so that a pipe or a terminal gets everything. On failure returns false with the
// system's error number in errorNumber (errno on Unix, the error code on Windows), which
// DataFileWriter::systemErrorText() puts into words. On Unix a request to stop (Ctrl-C,
// SIGTERM, SIGHUP, as a StopSignalWatcher watches them) ends a wait for a reader who does not
// read: false with EINTR, which stands for nothing else here.
bool writeAllToDescriptor(int fd, const char *data, qint64 size, int *errorNumber);
