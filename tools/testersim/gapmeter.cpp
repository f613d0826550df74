#include "gapmeter.h"

#include <algorithm>

void GapMeter::reset()
{
    *this = GapMeter();
}

void GapMeter::recordWrite(Clock::time_point allowedAt, Clock::time_point at, qint64 sentBefore)
{
    // Before the first byte the line carries no data, so a late start is no gap in a reply.
    if (m_hasPrevious) {
        const auto gap = at - std::max(m_previous, allowedAt);
        if (gap > m_longest) {
            m_longest = gap;
            m_longestAfter = sentBefore;
        }
    }
    m_hasPrevious = true;
    m_previous = at;
}

std::chrono::nanoseconds GapMeter::longestGap() const
{
    return m_longest;
}

qint64 GapMeter::longestGapAfter() const
{
    return m_longestAfter;
}
