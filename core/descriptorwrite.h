#pragma once

#include <QtGlobal>

// Writes every byte to a file descriptor of the Unix layers: retries what a signal interrupted
// and continues after a short write, so that a pipe or a terminal gets everything. On failure
// returns false with the system's error number in errorNumber.
bool writeAllToDescriptor(int fd, const char *data, qint64 size, int *errorNumber);
