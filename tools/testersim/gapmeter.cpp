// SPDX-License-Identifier: GPL-3.0-or-later
#include "gapmeter.h"

#include <algorithm>

void GapMeter::reset()
{
    *this = GapMeter();
}

void GapMeter::recordWrite(Clock::time_point allowedAt, Clock::time_point at, qint64 sentBefore)
{
    // Before the first byte the line carries no data, so a late start is no gap in a reply.
    if (hasPrevious) {
        const auto gap = at - std::max(previous, allowedAt);
        if (gap > longest) {
            longest = gap;
            longestAfter = sentBefore;
        }
    }
    hasPrevious = true;
    previous = at;
}

std::chrono::nanoseconds GapMeter::longestGap() const
{
    return longest;
}

qint64 GapMeter::longestGapAfter() const
{
    return longestAfter;
}
