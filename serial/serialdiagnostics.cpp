// SPDX-License-Identifier: GPL-3.0-or-later
#include "serialdiagnostics.h"

#include <QDebug>

#include <atomic>
#include <cstdio>

namespace SerialDiagnostics {

// Starts on until setEnabled(false). The atomic lets a worker thread read it while another thread
// switches it.
static std::atomic<bool> enabled{true};

void setEnabled(bool on)
{
    enabled = on;
}

bool isEnabled()
{
    return enabled;
}

void debugLine(const QString &line)
{
    if (enabled)
        qDebug("%s", qPrintable(line));
}

void failure(const QString &message)
{
    if (!enabled)
        return;
    // Converted with the local 8-bit codec and flushed at once.
    const QByteArray bytes = message.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
}

} // namespace SerialDiagnostics
