// SPDX-License-Identifier: GPL-3.0-or-later
#include "heartbeat.h"

// A precise timer keeps the ticks near the 5 ms interval, so a long gap means the loop was held
// up.
Heartbeat::Heartbeat(QObject *parent) : QObject(parent)
{
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(IntervalMs);
    connect(&timer, &QTimer::timeout, this, &Heartbeat::tick);
}

void Heartbeat::start()
{
    // Resetting lastTickNs to 0 as the clock restarts makes the first gap count from start().
    longestNs = 0;
    tickCount = 0;
    clock.start();
    lastTickNs = 0;
    timer.start();
}

void Heartbeat::stop()
{
    if (!timer.isActive())
        return;
    tick();
    timer.stop();
}

double Heartbeat::longestGapMs() const
{
    return double(longestNs) / 1e6;
}

void Heartbeat::tick()
{
    const qint64 now = clock.nsecsElapsed();
    // Each gap includes the interval itself, so a free loop shows about 5 ms.
    longestNs = qMax(longestNs, now - lastTickNs);
    lastTickNs = now;
    ++tickCount;
}
