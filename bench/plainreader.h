// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>

// The simplest reader a serial line can have: a loop of poll and read into one buffer, with
// nothing else to do. What the program's whole path achieves is set against it.
namespace PlainReader {

using Clock = std::chrono::steady_clock;

struct Result
{
    QString error;
    qint64 bytes = 0;
    Clock::time_point lastByteAt;
};

// Opens the line raw, sends `commands`, and reads until `count` bytes have come, the line
// hangs up, or `timeoutMs` have passed.
Result read(const QString &path, const QByteArray &commands, qint64 count, int timeoutMs);

} // namespace PlainReader
