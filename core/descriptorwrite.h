#pragma once

#include <QtGlobal>

// Writes every byte to a file descriptor of the Unix layers: retries what a signal interrupted
// and continues after a short write, so that a pipe or a terminal gets everything. On failure
// returns false with the system's error number in errorNumber. A request to stop (Ctrl-C,
// SIGTERM, SIGHUP, as a StopSignalWatcher watches them) ends a wait for a reader who does not
// read: false with EINTR, which stands for nothing else here.
bool writeAllToDescriptor(int fd, const char *data, qint64 size, int *errorNumber);
