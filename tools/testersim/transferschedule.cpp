#include "transferschedule.h"

#include <algorithm>
#include <limits>

using std::chrono::nanoseconds;

// 10 bits per byte (start, 8 data, stop), in nanoseconds: a byte index times this, divided by
// the baud rate, is the byte's offset on the line.
static constexpr qint64 BitTimesPerByteNs = 10'000'000'000;

TransferSchedule::TransferSchedule(qint64 size, int baudRate, qint64 pauseAfter, nanoseconds pause,
                                   nanoseconds latencyTimer)
    : m_size(size), m_baudRate(baudRate), m_pauseAfter(pauseAfter), m_pause(pause),
      m_latencyTimer(latencyTimer)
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
    m_start = at;
    m_resumed = false;
}

bool TransferSchedule::hasPause() const
{
    return m_pauseAfter >= 0 && m_pauseAfter < m_size;
}

bool TransferSchedule::isPauseDue(qint64 sent) const
{
    return hasPause() && !m_resumed && sent == m_pauseAfter;
}

void TransferSchedule::resumeAfterPause(Clock::time_point lastByteAt)
{
    m_resume = lastByteAt + byteTime(m_baudRate) + m_pause;
    m_resumed = true;
}

qint64 TransferSchedule::segmentEnd(qint64 sent) const
{
    return hasPause() && sent < m_pauseAfter ? m_pauseAfter : m_size;
}

// Rounded up, so that a byte is never due before its exact time: a sender woken at dueAt()
// then always finds the byte due.
nanoseconds TransferSchedule::offsetOf(qint64 index) const
{
    if (m_baudRate <= 0 || index <= 0)
        return nanoseconds(0);
    const qint64 whole = index / m_baudRate;
    const qint64 rest = index % m_baudRate;
    return nanoseconds(whole * BitTimesPerByteNs +
                       (rest * BitTimesPerByteNs + m_baudRate - 1) / m_baudRate);
}

// How many offsets 0, 1, 2, ... lie within `elapsed`, without bound.
qint64 TransferSchedule::countWithin(nanoseconds elapsed) const
{
    if (elapsed.count() < 0)
        return 0;
    if (m_baudRate <= 0)
        return std::numeric_limits<qint64>::max();
    // Split so that the products stay far from overflow even after hours.
    const qint64 ns = elapsed.count();
    const qint64 whole = ns / BitTimesPerByteNs;
    const qint64 rest = ns % BitTimesPerByteNs;
    return whole * m_baudRate + rest * m_baudRate / BitTimesPerByteNs + 1;
}

qint64 TransferSchedule::dueBy(Clock::time_point now) const
{
    const qint64 onLine = onLineBy(now);
    if (m_latencyTimer.count() <= 0)
        return onLine;
    // Everything off the line by the last tick, and every packet filled since.
    const qint64 fullPackets = onLine / UsbPacketBytes * UsbPacketBytes;
    return std::max(onLineBy(tickBefore(now)), fullPackets);
}

TransferSchedule::Clock::time_point TransferSchedule::dueAt(qint64 index) const
{
    const Clock::time_point onLine = onLineAt(index);
    if (m_latencyTimer.count() <= 0 || onLine == Clock::time_point::max())
        return onLine;
    Clock::time_point at = tickAfter(onLine);
    const qint64 packetEnd = (index / UsbPacketBytes + 1) * UsbPacketBytes - 1;
    if (packetEnd < m_size)
        at = std::min(at, onLineAt(packetEnd));
    return at;
}

TransferSchedule::Clock::time_point TransferSchedule::tickBefore(Clock::time_point at) const
{
    if (at <= m_start)
        return at;
    const auto since = at - m_start;
    return m_start + since / m_latencyTimer * m_latencyTimer;
}

TransferSchedule::Clock::time_point TransferSchedule::tickAfter(Clock::time_point at) const
{
    if (at <= m_start)
        return m_start;
    const auto since = at - m_start;
    const auto ticks = (since + m_latencyTimer - nanoseconds(1)) / m_latencyTimer;
    return m_start + ticks * m_latencyTimer;
}

qint64 TransferSchedule::onLineBy(Clock::time_point now) const
{
    const qint64 firstEnd = segmentEnd(0);
    const qint64 first = std::min(firstEnd, countWithin(now - m_start));
    if (first < firstEnd || !hasPause() || !m_resumed)
        return first;
    return m_pauseAfter + std::min(m_size - m_pauseAfter, countWithin(now - m_resume));
}

TransferSchedule::Clock::time_point TransferSchedule::onLineAt(qint64 index) const
{
    if (!hasPause() || index < m_pauseAfter)
        return m_start + offsetOf(index);
    if (!m_resumed)
        return Clock::time_point::max();
    return m_resume + offsetOf(index - m_pauseAfter);
}

nanoseconds TransferSchedule::plannedSpan(qint64 count) const
{
    if (count <= 1)
        return nanoseconds(0);
    const bool crossesPause = hasPause() && m_pauseAfter > 0 && count > m_pauseAfter;
    return offsetOf(count - 1) + (crossesPause ? m_pause : nanoseconds(0));
}
