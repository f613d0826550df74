// SPDX-License-Identifier: GPL-3.0-or-later
#include "transferschedule.h"

#include <algorithm>
#include <limits>

using std::chrono::nanoseconds;

// 10 bits per byte (start, 8 data, stop), in nanoseconds: a byte index times this, divided by
// the baud rate, is the byte's offset on the line.
static constexpr qint64 BitTimesPerByteNs = 10'000'000'000;

TransferSchedule::TransferSchedule(qint64 size, int baudRate, qint64 pauseAfter, nanoseconds pause,
                                   nanoseconds latencyTimer)
    : size(size), baudRate(baudRate), pauseAfter(pauseAfter), pause(pause),
      latencyTimer(latencyTimer)
{
}

nanoseconds TransferSchedule::byteTime(int baudRate)
{
    if (baudRate <= 0)
        return nanoseconds(0);
    return nanoseconds((BitTimesPerByteNs + baudRate - 1) / baudRate);
}

void TransferSchedule::start(Clock::time_point at)
{
    startedAt = at;
    resumed = false;
}

bool TransferSchedule::hasPause() const
{
    return pauseAfter >= 0 && pauseAfter < size;
}

bool TransferSchedule::isPauseDue(qint64 sent) const
{
    return hasPause() && !resumed && sent == pauseAfter;
}

void TransferSchedule::resumeAfterPause(Clock::time_point lastByteAt)
{
    resumeAt = lastByteAt + byteTime(baudRate) + pause;
    resumed = true;
}

qint64 TransferSchedule::segmentEnd(qint64 sent) const
{
    return hasPause() && sent < pauseAfter ? pauseAfter : size;
}

// Rounded up, so that a byte is never due before its exact time: a sender woken at dueAt()
// then always finds the byte due.
nanoseconds TransferSchedule::offsetOf(qint64 index) const
{
    if (baudRate <= 0 || index <= 0)
        return nanoseconds(0);
    const qint64 whole = index / baudRate;
    const qint64 rest = index % baudRate;
    return nanoseconds(whole * BitTimesPerByteNs +
                       (rest * BitTimesPerByteNs + baudRate - 1) / baudRate);
}

// How many offsets 0, 1, 2, ... lie within `elapsed`, without bound.
qint64 TransferSchedule::countWithin(nanoseconds elapsed) const
{
    if (elapsed.count() < 0)
        return 0;
    if (baudRate <= 0)
        return std::numeric_limits<qint64>::max();
    // Split so that the products stay far from overflow even after hours.
    const qint64 ns = elapsed.count();
    const qint64 whole = ns / BitTimesPerByteNs;
    const qint64 rest = ns % BitTimesPerByteNs;
    return whole * baudRate + rest * baudRate / BitTimesPerByteNs + 1;
}

qint64 TransferSchedule::dueBy(Clock::time_point now) const
{
    const qint64 onLine = onLineBy(now);
    if (latencyTimer.count() <= 0)
        return onLine;
    // Everything off the line by the last tick, and every packet filled since.
    const qint64 fullPackets = onLine / UsbPacketBytes * UsbPacketBytes;
    return std::max(onLineBy(tickBefore(now)), fullPackets);
}

TransferSchedule::Clock::time_point TransferSchedule::dueAt(qint64 index) const
{
    const Clock::time_point onLine = onLineAt(index);
    if (latencyTimer.count() <= 0 || onLine == Clock::time_point::max())
        return onLine;
    Clock::time_point at = tickAfter(onLine);
    const qint64 packetEnd = (index / UsbPacketBytes + 1) * UsbPacketBytes - 1;
    if (packetEnd < size)
        at = std::min(at, onLineAt(packetEnd));
    return at;
}

TransferSchedule::Clock::time_point TransferSchedule::tickBefore(Clock::time_point at) const
{
    if (at <= startedAt)
        return at;
    const auto since = at - startedAt;
    return startedAt + since / latencyTimer * latencyTimer;
}

TransferSchedule::Clock::time_point TransferSchedule::tickAfter(Clock::time_point at) const
{
    if (at <= startedAt)
        return startedAt;
    const auto since = at - startedAt;
    const auto ticks = (since + latencyTimer - nanoseconds(1)) / latencyTimer;
    return startedAt + ticks * latencyTimer;
}

qint64 TransferSchedule::onLineBy(Clock::time_point now) const
{
    const qint64 firstEnd = segmentEnd(0);
    const qint64 first = std::min(firstEnd, countWithin(now - startedAt));
    if (first < firstEnd || !hasPause() || !resumed)
        return first;
    return pauseAfter + std::min(size - pauseAfter, countWithin(now - resumeAt));
}

TransferSchedule::Clock::time_point TransferSchedule::onLineAt(qint64 index) const
{
    if (!hasPause() || index < pauseAfter)
        return startedAt + offsetOf(index);
    if (!resumed)
        return Clock::time_point::max();
    return resumeAt + offsetOf(index - pauseAfter);
}

nanoseconds TransferSchedule::plannedSpan(qint64 count) const
{
    if (count <= 1)
        return nanoseconds(0);
    const bool crossesPause = hasPause() && pauseAfter > 0 && count > pauseAfter;
    return offsetOf(count - 1) + (crossesPause ? pause : nanoseconds(0));
}
